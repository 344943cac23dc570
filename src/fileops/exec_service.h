// Running a child program around the program's screen: a hook is called at
// fixed stages of the run so the screen can be kept, handed over and put back,
// and the outcome is a status with a message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillery {

// The stages at which the hook is called.
enum ExecStage : int {
    kExecBeforeChild = 0,   // always, before the child starts
    kExecInteractive = 1,   // an interactive command processor only, before it starts
    kExecAfterCommand = 2,  // after a child with a command line, or when it could not start
    kExecEnd = 3,           // always, last
};

// The hook; freeKilobytes is given at the interactive stage (0 at the others).
using ExecHook = void (*)(int stage, uint64_t freeKilobytes);

// Statuses: 0 the child ran; -1 to -7 the failures of preparing a run (kept
// for their messages; this system has none of them); any other value the DOS
// error that kept the child from starting.
constexpr int kExecRan = 0;

// Runs commandLine (not empty) through the command processor (COMSPEC, else
// SHELL, else /bin/sh, with -c). The child's own exit status is not looked at.
int ExecCommandLine(const std::string& commandLine, ExecHook hook);
// Runs the command processor interactively with PROMPT and PS1 set to prompt.
int ExecInteractive(const std::string& prompt, ExecHook hook);
// Runs program (a DOS or host path) directly, no command processor, with the
// arguments exactly as given.
int ExecDirect(const std::string& program, const std::vector<std::string>& args, ExecHook hook);

// The message of a status, empty for kExecRan.
std::string ExecStatusMessage(int status);

}  // namespace quillery
