// The command line of the program: the full-screen program or one of the
// headless commands, chosen from the arguments.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/terminal.h"

namespace quillery {

enum class CliAction { FullScreen, List, Describe, Dir, Compile, Edit, Publish, Help, Version, UsageError };

struct CliRequest {
    CliAction action = CliAction::FullScreen;
    bool mono = false;                     // full screen: --mono
    bool noMouse = false;                  // full screen: --no-mouse
    std::string directory;                 // full screen: the start directory, or empty
    std::vector<std::string> commandArgs;  // the headless commands: the arguments after the word
    std::string error;                     // usage error: what was wrong
};

// Reads the arguments (without the program name). The command words list,
// describe, dir, compile, edit and publish count only as the first argument; "--" ends the options
// of the full-screen form.
CliRequest ParseCommandLine(const std::vector<std::string>& args);

// The usage text shown by --help and after a usage error.
std::string UsageText();

// How the full-screen program gets its terminal (null when none can be had)
// and gives it back.
struct TerminalAccess {
    std::function<std::unique_ptr<ui::Terminal>(bool mono, bool mouse)> open;
    std::function<void()> close;
};

// Runs what the arguments ask for; returns the exit status (0 done, 1 failed,
// 2 bad usage; the headless commands give their own).
int CliMain(const std::vector<std::string>& args, const TerminalAccess& terminal);

}  // namespace quillery
