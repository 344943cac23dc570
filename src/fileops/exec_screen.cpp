// The screen hook of child programs and the runs that use it.
#include "fileops/exec_screen.h"

#include <optional>

#include "fileops/exec_service.h"
#include "frame/dialogs.h"
#include "frame/program_texts.h"
#include "ui/screen.h"
#include "ui/terminal.h"

namespace quillery {
namespace {

// The whole screen, kept for the length of one run.
std::optional<ui::ScreenArea> runArea;
// What the screen's state was before the run.
struct KeptState {
    int row = 1, col = 1;
    ui::CursorShape shape = ui::CursorShape::Normal;
    uint8_t textAttr = 0x07;
};
KeptState kept;
// Set while a run that waits for a key after its child is going on.
bool pauseAfterChild = false;

void ShowStatus(int status) {
    const std::string message = ExecStatusMessage(status);
    if (!message.empty()) PressAnyKey(message, true);
}

template <typename Run>
void RunPausing(bool pause, Run run) {
    pauseAfterChild = pause;
    runArea.emplace();
    const int status = run();
    runArea.reset();
    ShowStatus(status);
    pauseAfterChild = false;
}

}  // namespace

void ExecScreenHook(int stage, uint64_t freeKilobytes) {
    ui::Screen& screen = ui::TheScreen();
    ui::Terminal* terminal = ui::CurrentTerminal();
    switch (stage) {
        case kExecBeforeChild:
            if (runArea) *runArea = screen.Save(1, 1, ui::kScreenRows, ui::kScreenCols);
            kept = {screen.CursorRow(), screen.CursorCol(), screen.GetCursorShape(), screen.TextAttr()};
            if (terminal) {
                terminal->Suspend();
                terminal->ClearConsole();
            }
            screen.SetTextAttr(0x07);
            screen.SetCursorShape(ui::CursorShape::Normal);
            screen.Clear();
            break;
        case kExecInteractive:
            if (terminal)
                terminal->WriteConsole("Approximately " + std::to_string(freeKilobytes) + "K bytes available\r\n");
            break;
        case kExecAfterCommand:
            if (!pauseAfterChild) break;
            if (terminal) {
                terminal->WriteConsole("Press any key...");
                terminal->ReadRawKey();
            }
            screen.SetTextAttr(0x17);
            break;
        case kExecEnd:
            // The text attribute goes back to what it was, so later dialogues
            // blank their rows exactly as they did before the run.
            screen.SetTextAttr(kept.textAttr);
            if (runArea && !runArea->cells.empty()) screen.Restore(*runArea);
            screen.SetCursor(kept.row, kept.col);
            screen.SetCursorShape(kept.shape);
            if (terminal) terminal->Resume();
            break;
        default: break;
    }
}

void RunDosCommand(const std::string& commandLine, bool pause) {
    RunPausing(pause, [&] { return ExecCommandLine(commandLine, ExecScreenHook); });
}

void RunProgram(const std::string& program, const std::vector<std::string>& args, bool pause) {
    RunPausing(pause, [&] { return ExecDirect(program, args, ExecScreenHook); });
}

// The screen hook sets the text attribute to 0x07 for the child and gives
// the program's own back afterwards.
void GoToDos() {
    RunPausing(false, [] { return ExecInteractive(ShellPromptText, ExecScreenHook); });
}

}  // namespace quillery
