// The DOS command menu: the WordPerfect Shell or an interactive DOS shell, or
// one DOS command line.
#include "fileops/dos_command.h"

#include <string>
#include <string_view>

#include "fileops/exec_screen.h"
#include "frame/dialogs.h"
#include "frame/shell.h"
#include "ui/cp437.h"
#include "ui/screen.h"

namespace quillery {
namespace {

// Highlighted: "1 G", "2", "C" and the final "0".
constexpr std::string_view kMenuWithShell = "\x01" "1 G\x01o to Shell; \x01" "2\x01 DOS \x01" "C\x01ommand: \x01" "0\x01";
constexpr std::string_view kMenuWithoutShell = "\x01" "1 G\x01o to DOS; \x01" "2\x01 DOS \x01" "C\x01ommand: \x01" "0\x01";
// F3 in the menu opens the topic index, which leads on to the DOS menu's topic.
constexpr uint16_t kDosMenuHelpTopic = 0;
constexpr int kCommandLineLength = 40;

// The Shell's answers to a switch.
constexpr uint8_t kShellRefused = 1;
constexpr uint8_t kShellEndsProgram = 2;
constexpr uint8_t kShellEndsProgramToo = 3;

// Switches to the WordPerfect Shell with the screen kept; true when the
// Shell asks the program to end.
bool GoToShell() {
    ui::Screen& screen = ui::TheScreen();
    const ui::ScreenArea kept = screen.Save(1, 1, ui::kScreenRows, ui::kScreenCols);
    const uint8_t answer = ShellGo();
    screen.Restore(kept);
    if (answer == kShellRefused) PressAnyKey("Unable to go to Shell", true);
    return answer == kShellEndsProgram || answer == kShellEndsProgramToo;
}

void DosCommandLine() {
    std::string commandLine;
    if (!ReadPromptLine("DOS Command: ", false, true, kCommandLineLength, commandLine)) return;
    // Typed in code page 437; the host's programs read UTF-8.
    if (!commandLine.empty()) RunDosCommand(ui::Cp437ToUtf8(commandLine), true);
}

}  // namespace

bool DosCommandMenu() {
    const bool underShell = ShellPresent();
    switch (MenuChoice(underShell ? kMenuWithShell : kMenuWithoutShell, kDosMenuHelpTopic)) {
        case '1':
        case 'G':
            if (underShell) return GoToShell();
            GoToDos();
            break;
        case '2':
        case 'C': DosCommandLine(); break;
        default: break;
    }
    return false;
}

}  // namespace quillery
