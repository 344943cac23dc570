// The program's end paths: normal end with a message, and fatal errors.
#include "frame/program_end.h"

#include <cstdio>
#include <cstdlib>

#include "dos/fatal.h"

namespace quillery {
namespace {

std::function<void()>& Closer() {
    static std::function<void()> closer;
    return closer;
}

ProgramExit& ExitHook() {
    static ProgramExit hook;
    return hook;
}

}  // namespace

void SetTerminalCloser(std::function<void()> closer) { Closer() = std::move(closer); }

void CloseTerminal() {
    std::function<void()> closer = std::move(Closer());
    Closer() = nullptr;
    if (closer) closer();
}

void EndProgram(int status, const std::string& message) {
    if (ExitHook()) ExitHook()(status, message);
    CloseTerminal();
    if (!message.empty()) std::fputs(message.c_str(), stdout);
    std::fflush(stdout);
    std::exit(status);
}

ProgramExit SetProgramExit(ProgramExit exitHook) {
    ProgramExit previous = std::move(ExitHook());
    ExitHook() = std::move(exitHook);
    return previous;
}

void ThrowProgramEnded(int status, const std::string& message) { throw ProgramEnded{status, message}; }

void InstallFatalHandler() {
    dos::SetFatalHandler([](const std::string& report) {
        CloseTerminal();
        std::fprintf(stderr, "quillery: %s\n", report.c_str());
        std::exit(1);
    });
}

}  // namespace quillery
