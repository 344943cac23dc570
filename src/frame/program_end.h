// Ending the program from anywhere: the terminal is given back first, then a
// final message is written and the process exits. Tests replace the exit.
#pragma once

#include <functional>
#include <string>

namespace quillery {

// Gives the terminal back to the line discipline; set by the program entry.
void SetTerminalCloser(std::function<void()> closer);
// Runs the terminal closer once (nothing when none is set or it already ran).
void CloseTerminal();

// Closes the terminal, writes message (if any) to standard output and exits
// with status. The exit can be replaced (tests throw ProgramEnded).
[[noreturn]] void EndProgram(int status, const std::string& message = {});

using ProgramExit = std::function<void(int status, const std::string& message)>;
// Installs a replacement for the process exit; returns the previous one.
ProgramExit SetProgramExit(ProgramExit exitHook);

// Thrown by the exit that tests install.
struct ProgramEnded {
    int status;
    std::string message;
};
void ThrowProgramEnded(int status, const std::string& message);

}  // namespace quillery
