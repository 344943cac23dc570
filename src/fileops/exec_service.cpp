// Running a child program with the screen hook, and the status messages.
#include "fileops/exec_service.h"

#include "dos/dos.h"

namespace quillery {
namespace {

// The common course of a run: the hook before, the child, the hook after.
template <typename Start>
int RunWithHook(bool interactive, ExecHook hook, Start start) {
    // The hook gets its stages in ascending order, and the child starts only after the screen has
    // been handed over.
    hook(kExecBeforeChild, 0);
    if (interactive) hook(kExecInteractive, dos::AvailableMemoryK());
    int exitStatus = 0;
    const uint16_t error = start(exitStatus);
    // An interactive session that started skips this stage. One that could not start still gets
    // it, and so does any run with a command line or program.
    if (!interactive || error != dos::kOk) hook(kExecAfterCommand, 0);
    hook(kExecEnd, 0);
    // Only the DOS error goes back. A child that ran and ended with exit status 1 still gives 0,
    // which is kExecRan.
    return error;
}

}  // namespace

int ExecCommandLine(const std::string& commandLine, ExecHook hook) {
    return RunWithHook(false, hook, [&](int& status) { return dos::ExecCommand(commandLine, {}, status); });
}

int ExecInteractive(const std::string& prompt, ExecHook hook) {
    // The empty command line is what makes this call interactive.
    return RunWithHook(true, hook, [&](int& status) { return dos::ExecCommand({}, prompt, status); });
}

int ExecDirect(const std::string& program, const std::vector<std::string>& args, ExecHook hook) {
    return RunWithHook(false, hook, [&](int& status) { return dos::ExecProgram(program, args, status); });
}

std::string ExecStatusMessage(int status) {
    switch (status) {
        case kExecRan: return {};
        case -1: return "Insufficient memory to store free list";
        case -2: return "DOS setblock error before calling Exec";
        case -3: return "DOS setblock error after calling Exec";
        case -4: return "Insufficient memory to run DOS command";
        case -5: return "Can't read current environment";
        case -6: return "Insufficient heap space for new environment";
        case -7: return "Space calculation error";
        // DOS errors come from a uint16_t, so they never meet the negative cases. Error 2 reads
        // "DOS error: 2".
        default: return "DOS error: " + std::to_string(status);
    }
}

}  // namespace quillery
