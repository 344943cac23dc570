// The printer device over a file, a device or a command's standard input.
#include "frame/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include "dos/dos.h"
#include "dos/fault_injection.h"
#include "dos/host_calls.h"
#include "dos/signal_cleanup.h"
#include "ui/cp437.h"

extern char** environ;

namespace quillery {
namespace {

namespace ps = printer_status;

bool ExecutableOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string_view dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string_view::npos) end = dirs.size();
        // An empty entry of PATH means the working directory.
        std::string candidate(end > start ? dirs.substr(start, end - start) : std::string_view("."));
        candidate += '/';
        candidate += name;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

int waitLimitMs = 5000;

// Waits until fd takes bytes again; false when it took none within the limit.
bool WaitWritable(int fd) {
    pollfd p{fd, POLLOUT, 0};
    int n;
    while ((n = poll(&p, 1, waitLimitMs)) < 0 && errno == EINTR) {}
    return n > 0 && (p.revents & POLLOUT);
}

// Writes everything, with SIGPIPE held back so that a command that stops
// reading gives a failed write instead of killing the program. A FIFO or
// device that is full is waited for, up to the limit (timedOut then set).
bool WriteAll(int fd, const char* data, size_t size, bool& timedOut) {
    sigset_t pipeSet, previous;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSet, &previous);
    bool ok = true;
    bool brokenPipe = false;
    while (size > 0) {
        // A write the DOS layer's fault injection fails is a failed write.
        if (dos::detail::TakeFault(dos::FaultCall::Write) != dos::kOk) {
            ok = false;
            break;
        }
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (WaitWritable(fd)) continue;
            timedOut = true;
            ok = false;
            break;
        }
        if (n <= 0) {
            brokenPipe = n < 0 && errno == EPIPE;
            ok = false;
            break;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    if (brokenPipe && !sigismember(&previous, SIGPIPE)) {
        // Take the pending signal so that unblocking does not deliver it.
        const timespec zero{0, 0};
        while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {}
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

}  // namespace

PrinterDevice::~PrinterDevice() { Close(); }

uint16_t PrinterDevice::Open() {
    if (IsOpen()) return ps::kOk;
    const char* configured = std::getenv("QUILLERY_PRN");
    std::string target = configured ? configured : "";
    if (target.empty()) {
        if (!ExecutableOnPath("lp")) return ps::kNoPrinter;
        target = "|lp";
    }

    if (target[0] != '|') return OpenPath(target);

    // The command comes from the user's own environment: running it is the point.
    const std::string command = target.substr(1);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return ps::kCannotStart;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The command reads the pipe; what it prints would land on our screen.
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return ps::kCannotStart;
    }
    fd_ = fds[1];
    pid_ = pid;
    utf8_ = true;
    failed_ = false;
    return ps::kOk;
}

// A file is appended to; a FIFO or device is opened without blocking, so
// that one nobody reads is refused at once instead of holding the program.
uint16_t PrinterDevice::OpenPath(const std::string& path) {
    struct stat st {};
    path_ = path;
    created_ = stat(path.c_str(), &st) != 0 && errno == ENOENT;
    const int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | (created_ ? O_CREAT | O_EXCL : 0);
    errno = 0;  // an injected failure leaves it so: the file cannot be opened
    if (dos::detail::HostOpen(AT_FDCWD, path.c_str(), flags, 0666, fd_) != dos::kOk)
        return errno == ENXIO || errno == EAGAIN || errno == EBUSY ? ps::kNotReady : ps::kCannotOpen;
    if (fstat(fd_, &st) != 0) {
        dos::detail::HostClose(std::exchange(fd_, -1));
        return ps::kCannotOpen;
    }
    regular_ = S_ISREG(st.st_mode);
    oldLength_ = regular_ ? st.st_size : 0;
    if (regular_)
        signalSlot_ = created_ ? dos::detail::KeepForSignals(path_) : dos::detail::KeepLengthForSignals(fd_, oldLength_);
    utf8_ = false;
    failed_ = false;
    notReady_ = false;
    return ps::kOk;
}

bool PrinterDevice::IsOpen() const { return fd_ >= 0; }

bool PrinterDevice::OpenOn(dev_t& device, ino_t& inode) const {
    struct stat st {};
    if (fd_ < 0 || pid_ > 0 || fstat(fd_, &st) != 0) return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

bool PrinterDevice::Write(const char* data, size_t size) {
    // A printer that took nothing for the whole wait is not waited for again.
    if (notReady_) return false;
    bool timedOut = false;
    const bool ok = WriteAll(fd_, data, size, timedOut);
    if (!ok) failed_ = true;
    if (timedOut) notReady_ = true;
    return ok;
}

bool PrinterDevice::WriteText(std::string_view text) {
    if (!IsOpen()) return false;
    if (utf8_) {
        const std::string converted = ui::Cp437ToUtf8(text, ui::ControlBytes::KeepLayout);
        return Write(converted.data(), converted.size());
    }
    return Write(text.data(), text.size());
}

bool PrinterDevice::NewPage() { return WriteText("\f"); }

uint16_t PrinterDevice::Close() {
    if (!IsOpen()) return ps::kOk;
    uint16_t status = notReady_ ? ps::kNotReady : failed_ ? ps::kWriteFailed : ps::kOk;
    // A printer file that did not take the whole output is left as it was.
    if (status != ps::kOk && regular_) {
        struct stat mine {}, named {};
        // The name may have been given to another file meanwhile: only this one goes.
        if (created_ && fstat(fd_, &mine) == 0 && stat(path_.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
            mine.st_ino == named.st_ino) {
            unlink(path_.c_str());
        } else if (!created_) {
            while (ftruncate(fd_, oldLength_) != 0 && errno == EINTR) {}
        }
    }
    dos::detail::ReleaseFromSignals(std::exchange(signalSlot_, -1));
    if (dos::detail::HostClose(std::exchange(fd_, -1)) != dos::kOk) status = ps::kWriteFailed;
    regular_ = false;
    created_ = false;
    notReady_ = false;
    if (pid_ > 0) {
        int wstatus = 0;
        pid_t r;
        while ((r = waitpid(pid_, &wstatus, 0)) < 0 && errno == EINTR) {}
        if (r == pid_) {
            if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) != 0)
                status = static_cast<uint16_t>(ps::kCommandExit + WEXITSTATUS(wstatus));
            else if (WIFSIGNALED(wstatus))
                status = static_cast<uint16_t>(ps::kCommandSignal + (WTERMSIG(wstatus) & 0xFF));
        }
        pid_ = -1;
    }
    utf8_ = false;
    failed_ = false;
    return status;
}

void PrinterDevice::SetWaitLimit(int milliseconds) { waitLimitMs = milliseconds; }

std::string PrinterDevice::StatusText(uint16_t status) {
    switch (status) {
        case ps::kOk: return "Printer ready";
        case ps::kNoPrinter:
            return "No printer: set QUILLERY_PRN to a file or to |command, or install lp";
        case ps::kCannotOpen: return "The printer file named by QUILLERY_PRN cannot be opened";
        case ps::kCannotStart: return "The printer command cannot be started";
        case ps::kWriteFailed: return "Printer output could not be written";
        case ps::kNotReady: return "Nobody reads the printer FIFO or device named by QUILLERY_PRN";
        default: break;
    }
    if (status > ps::kCommandExit && status < ps::kCommandSignal)
        return "The printer command failed with exit status " +
               std::to_string(status - ps::kCommandExit);
    if (status > ps::kCommandSignal && status <= ps::kCommandSignal + 0xFF)
        return "The printer command was stopped by signal " +
               std::to_string(status - ps::kCommandSignal);
    return "Printer error " + std::to_string(status);
}

}  // namespace quillery
