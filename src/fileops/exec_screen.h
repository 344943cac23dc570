// The program's screen around a child program: kept and cleared before the
// child, the terminal handed to the child, an optional "Press any key..."
// after it, and everything put back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

// The hook of every run (stages of fileops/exec_service.h).
void ExecScreenHook(int stage, uint64_t freeKilobytes);

// Runs one command line through the command processor; with pause,
// "Press any key..." waits for a key after it. A failure to start is shown
// with the bell.
void RunDosCommand(const std::string& commandLine, bool pause);
// The same for a program started directly with its arguments.
void RunProgram(const std::string& program, const std::vector<std::string>& args, bool pause);
// The interactive command processor, its prompt set to ShellPromptText.
void GoToDos();

}  // namespace quillery
