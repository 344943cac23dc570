// Removing the temporaries of writes in progress on SIGINT, SIGTERM, SIGHUP.
// The handler only reads prepared paths and calls unlink, which is safe in a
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
#include <unistd.h>

namespace quillery::dos::detail {
namespace {

// More writes than this at once are not made by any command.
constexpr int kSlots = 8;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct Slot {
    std::atomic<bool> ready{false};  // path holds a name to remove
    std::atomic<bool> taken{false};  // the slot belongs to a write
    char path[PATH_MAX] = {};
};
Slot slots[kSlots];
struct sigaction previous[std::size(kSignals)];
std::once_flag installed;

void RemoveTemporaries(int signal) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.ready.load()) unlink(slot.path);
    }
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] != signal) continue;
        const struct sigaction& before = previous[i];
        const bool handler = (before.sa_flags & SA_SIGINFO) ? before.sa_sigaction != nullptr
                                                             : before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN;
        if (handler && !(before.sa_flags & SA_SIGINFO)) {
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

void Install() {
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = RemoveTemporaries;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals) sigaddset(&action.sa_mask, other);
        sigaction(kSignals[i], nullptr, &previous[i]);
        // A signal the program ignores (a command run with nohup) stays ignored.
        if (!(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN) continue;
        sigaction(kSignals[i], &action, nullptr);
    }
}

}  // namespace

int KeepForSignals(const std::string& hostPath) {
    std::call_once(installed, Install);
    if (hostPath.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!slots[i].taken.compare_exchange_strong(expected, true)) continue;
        std::memcpy(slots[i].path, hostPath.c_str(), hostPath.size() + 1);
        slots[i].ready.store(true);
        return i;
    }
    return -1;
}

void ReleaseFromSignals(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    slots[slot].ready.store(false);
    slots[slot].taken.store(false);
}

}  // namespace quillery::dos::detail
