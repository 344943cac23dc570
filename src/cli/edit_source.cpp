// The temporary source of "quillery edit" and its removal on signals.
#include "cli/edit_source.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/quoted_name.h"

namespace quillery {
namespace {

// Keeps the temporary source on disk and settles what becomes of it, both in normal running and
// when a signal ends the program. Create makes the file, fills one process-wide state and installs
// the handler, so only one source can be live at a time. While armed, the handler removes a file
// that still holds just its original text, and otherwise leaves it and prints where it is. Keep,
// Remove and the destructor disarm it with the signals blocked.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What the handler works from, set only while the signals are blocked.
struct HandlerState {
    volatile sig_atomic_t armed = 0;
    char path[4096] = {};
    char keptMessage[4200] = {};
    size_t keptLength = 0;
    const char* text = nullptr;  // the text the file was made with
    size_t textLength = 0;
    struct sigaction old[kSignalCount] = {};
};
HandlerState state;

// Runs fn with the three signals blocked, so the handler never sees half a change.
template <typename Fn>
void Blocked(Fn fn) {
    sigset_t block, previous;
    ::sigemptyset(&block);
    for (const int sig : kSignals) ::sigaddset(&block, sig);
    ::sigprocmask(SIG_BLOCK, &block, &previous);
    fn();
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// True when the file at the handler's path holds nothing but its text (or is
// no regular file to keep). Only async-signal-safe calls.
bool HoldsOnlyItsText() {
    // O_NONBLOCK keeps the open from hanging if a FIFO now stands at the path, and O_NOFOLLOW
    // refuses a symbolic link there.
    const int fd = ::open(state.path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat st;
    bool same = ::fstat(fd, &st) == 0 && (!S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) == state.textLength);
    if (same && S_ISREG(st.st_mode)) {
        // Static, to keep 8 KB off the stack the signal arrived on; the handler's mask holds back
        // the other two signals, so two runs never share it.
        static char block[8192];
        size_t at = 0;
        ssize_t n = 0;
        while (same && (n = ::read(fd, block, sizeof block)) > 0) {
            const size_t got = static_cast<size_t>(n);
            same = at + got <= state.textLength && std::memcmp(block, state.text + at, got) == 0;
            at += got;
        }
        // A read error or a file shorter than the text counts as a difference, so in doubt the
        // file is kept.
        same = same && n == 0 && at == state.textLength;
    }
    ::close(fd);
    return same;
}

void OnSignal(int sig) {
    const int savedErrno = errno;
    if (state.armed) {
        state.armed = 0;
        if (HoldsOnlyItsText()) {
            ::unlink(state.path);
        } else {
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, state.keptMessage, state.keptLength);
        }
    }
    // The signal ends the program as it would have without this handler:
    // raised again with the default action, delivered when the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(sig, &fallback, nullptr);
    ::raise(sig);
    errno = savedErrno;
}

}  // namespace

bool EditSource::Create(const std::string& macroName, const std::string& text) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/quillery-" + macroName + "-XXXXXX.txt";
    const std::string kept = "\nquillery edit: stopped; the edited source is kept in " + QuotedName(pattern) + "\n";
    // Checked on the pattern before the file exists, so a path that is too long leaves nothing
    // behind. The path needs room for its closing NUL, hence >=; the message is written by its
    // length and may fill its array.
    if (pattern.size() >= sizeof state.path || kept.size() > sizeof state.keptMessage) return false;
    // The 4 is the length of ".txt", the suffix after the X's.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) return false;
    path_ = pattern;
    text_ = text;
    Blocked([&] {
        std::memcpy(state.path, path_.c_str(), path_.size() + 1);
        // The same length as the pattern's: only the X's have changed.
        const std::string message = "\nquillery edit: stopped; the edited source is kept in " + QuotedName(path_) + "\n";
        std::memcpy(state.keptMessage, message.data(), message.size());
        state.keptLength = message.size();
        // The handler reads text_ through this pointer, so text_ must stay unchanged and in place
        // for as long as the state is armed.
        state.text = text_.data();
        state.textLength = text_.size();
        struct sigaction handler {};
        handler.sa_handler = OnSignal;
        ::sigemptyset(&handler.sa_mask);
        for (const int sig : kSignals) ::sigaddset(&handler.sa_mask, sig);
        for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &handler, &state.old[i]);
        state.armed = 1;
    });
    armed_ = true;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // path_ and armed_ are set by now, so after this failure the destructor still removes the
        // partial file and puts the old handlers back.
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

// armed_ tells that the handlers were installed, not that the state is still armed: after Keep or
// Remove the old ones still have to be put back.
EditSource::~EditSource() {
    if (!kept_) Remove();
    if (!armed_) return;
    Blocked([] {
        state.armed = 0;
        for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &state.old[i], nullptr);
    });
}

// From here neither the destructor nor the handler removes the file. The handler stays installed,
// but disarmed it only lets the signal end the program.
void EditSource::Keep() {
    kept_ = true;
    Blocked([] { state.armed = 0; });
}

void EditSource::Remove() {
    if (path_.empty()) return;
    Blocked([&] {
        state.armed = 0;
        ::unlink(path_.c_str());
    });
    path_.clear();
}

// Does not block the signals itself: the caller must hold them blocked from before the fork until
// this returns. Only the child's copy of the state is disarmed; the parent's handler still guards
// the file.
void EditSource::RestoreHandlersInChild() {
    state.armed = 0;
    for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &state.old[i], nullptr);
}

EditSource::ReadBack EditSource::Read(size_t limit, std::string& text, std::string& why) const {
    // Opened afresh by name, since an editor may save by putting a new file in place of the old
    // one.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = fd < 0 && errno == ENOENT ? "it is gone" : "it is no longer a regular file";
        if (fd >= 0) ::close(fd);
        return ReadBack::NotRegular;
    }
    text.clear();
    // Reading stops with the first block that passes the limit, so a huge file is never loaded
    // whole: with a limit of 100,000, a second full block makes 131,072 bytes and the result is
    // Failed.
    char block[65536];
    ssize_t n = 0;
    while (text.size() <= limit && (n = ::read(fd, block, sizeof block)) > 0) text.append(block, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0) why = "reading failed";
    if (text.size() > limit) why = "too long to compile: more than " + std::to_string(limit) + " bytes";
    return n >= 0 && text.size() <= limit ? ReadBack::Done : ReadBack::Failed;
}

}  // namespace quillery
