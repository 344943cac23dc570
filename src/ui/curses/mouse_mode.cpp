// Switching the terminal's mouse reporting on and off.
#include "ui/curses/mouse_mode.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace quillery::ui {
namespace {

// Button presses and releases (1000) with the wheel, reported in the SGR form (1006).
constexpr char kOn[] = "\033[?1000h\033[?1006h";
constexpr char kOff[] = "\033[?1006l\033[?1000l";

volatile sig_atomic_t g_fd = -1;
volatile sig_atomic_t g_on = 0;

void WriteAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, text, size);
        if (done <= 0) return;
        text += done;
        size -= static_cast<size_t>(done);
    }
}

// A fatal signal leaves the terminal without mouse reporting, then ends the
// program as the signal would have (the handler is reset when it runs).
void OffOnSignal(int sig) {
    if (g_on && g_fd >= 0) WriteAll(g_fd, kOff, sizeof kOff - 1);
    g_on = 0;
    ::raise(sig);
}

void InstallSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
        struct sigaction action {};
        action.sa_handler = OffOnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
        sigaction(sig, &action, nullptr);
    }
}

}  // namespace

void MouseReportingOn(int fd) {
    if (g_on) return;
    InstallSignalHandlers();
    g_fd = fd;
    WriteAll(fd, kOn, sizeof kOn - 1);
    g_on = 1;
}

void MouseReportingOff() {
    if (!g_on) return;
    g_on = 0;
    WriteAll(g_fd, kOff, sizeof kOff - 1);
}

bool MouseReportingIsOn() { return g_on != 0; }

}  // namespace quillery::ui
