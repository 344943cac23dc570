// Ending the program: the terminal closer, the replaceable exit and the end with a message.
#include "frame/program_end.h"

#include <cstdio>
#include <cstdlib>

namespace quillery {
namespace {

// Holds the terminal closer and the exit hook in function-local statics, built on first use;
// ending the program tries the hook, then closes the terminal, prints and exits.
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
    // A moved-from std::function has an unspecified value; clearing it before the call also makes
    // a nested CloseTerminal do nothing.
    Closer() = nullptr;
    if (closer) closer();
}

void EndProgram(int status, const std::string& message) {
    // A hook that throws skips everything below; one that returns falls through to the real exit.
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

}  // namespace quillery
