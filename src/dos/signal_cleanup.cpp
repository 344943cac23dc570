// Undoing the writes in progress on SIGINT, SIGTERM, SIGHUP. The handler only
// reads prepared slots and calls unlink and ftruncate, which are safe in a
// signal handler; then the signal goes on to what handled it before (the
// terminal's restore, say) or, by default, ends the program with its status.
#include "dos/signal_cleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace quillery::dos::detail {
namespace {

// More writes than this at once are not made by any command.
constexpr int kSlots = 8;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Slot {
    std::atomic<bool> ready{false};  // path or fd is set
    std::atomic<bool> taken{false};  // the slot belongs to a write
    char path[PATH_MAX] = {};        // a temporary to remove, when not empty
    int fd = -1;                     // else a file to cut back to length
    off_t length = 0;
};
Slot slots[kSlots];
struct sigaction previous[std::size(kSignals)];

void UndoWritesInProgress(int signal) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (!slot.ready.load()) continue;
        if (slot.path[0] != '\0')
            unlink(slot.path);
        else
            (void)!ftruncate(slot.fd, slot.length);  // nothing more can be done in the handler
    }
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] != signal) continue;
        const struct sigaction& before = previous[i];
        // A handler that wants the signal's details has none to get here: it
        // is passed over for the default.
        const bool plainHandler =
            !(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN;
        if (plainHandler) {
            errno = savedErrno;
            before.sa_handler(signal);
            return;
        }
        // Back to the default, and the signal raised again: it ends the
        // program with the signal's own status once this handler returns.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
    }
    errno = savedErrno;
}

// Puts the handler in place for each signal where it is not (the first time,
// or after another part of the program set a handler of its own and then put
// back the one it found, which drops this one); the handler found is the one
// the signal goes on to. A signal the program ignores (a command run with
// nohup) stays ignored. The signals wait while the handlers change.
void EnsureInstalled() {
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    sigset_t these, before;
    sigemptyset(&these);
    for (const int signal : kSignals) sigaddset(&these, signal);
    pthread_sigmask(SIG_BLOCK, &these, &before);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        sigaction(kSignals[i], nullptr, &current);
        const bool plain = !(current.sa_flags & SA_SIGINFO);
        if (plain && (current.sa_handler == UndoWritesInProgress || current.sa_handler == SIG_IGN)) continue;
        previous[i] = current;
        struct sigaction action {};
        action.sa_handler = UndoWritesInProgress;
        action.sa_mask = these;
        sigaction(kSignals[i], &action, nullptr);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// A free slot, taken; -1 when there is none.
int TakeSlot() {
    EnsureInstalled();
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (slots[i].taken.compare_exchange_strong(expected, true)) return i;
    }
    return -1;
}

}  // namespace

int KeepForSignals(const std::string& hostPath) {
    if (hostPath.empty() || hostPath.size() >= PATH_MAX) return -1;
    const int i = TakeSlot();
    if (i < 0) return -1;
    std::memcpy(slots[i].path, hostPath.c_str(), hostPath.size() + 1);
    slots[i].ready.store(true);
    return i;
}

int KeepLengthForSignals(int fd, off_t length) {
    const int i = TakeSlot();
    if (i < 0) return -1;
    slots[i].path[0] = '\0';
    slots[i].fd = fd;
    slots[i].length = length;
    slots[i].ready.store(true);
    return i;
}

void ReleaseFromSignals(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    slots[slot].ready.store(false);
    slots[slot].path[0] = '\0';
    slots[slot].fd = -1;
    slots[slot].taken.store(false);
}

}  // namespace quillery::dos::detail
