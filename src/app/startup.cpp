// The startup sequence and the common exit routine.
#include "app/startup.h"

#include <cstdlib>

#include "app/main_loop.h"
#include "dos/dos.h"
#include "app/config_location.h"
#include "frame/program_end.h"
#include "frame/program_texts.h"
#include "frame/run_date.h"
#include "frame/save_areas.h"
#include "frame/shell.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery {

// Brings the program up in a fixed order and takes it down again once. Startup sets the
// program-wide texts, loads the settings and paints the screen before RunMainLoop takes control.
// The settings live in Startup and go to the loop by reference, so what commands change there is
// what ExitRoutine saves.
std::string StartDirectory;
std::string TitleText;

namespace {

// A static inside a function is built at first use, so registering works whatever order the files'
// globals are initialised in.
std::function<void()>& MainListCleanup() {
    static std::function<void()> cleanup;
    return cleanup;
}

bool exitRoutineDone = false;

void ShowBanner() {
    ui::Screen& screen = ui::TheScreen();
    // Keeps the background half and makes the foreground 7: 0x1E becomes 0x17.
    screen.SetTextAttr(static_cast<uint8_t>((screen.TextAttr() & 0xF0) | 0x07));
    screen.WriteConsole("\r\nQuillery, Version 1.5\r\n\r\n"
                        "Written by the Quillery developers for WordPerfect 5.x macro writers\r\n\r\n"
                        "Loading.  Please wait...");
    ui::UpdateScreen();
}

void PaintMainScreen() {
    ui::Screen& screen = ui::TheScreen();
    screen.SetCursor(25, 1);
    screen.FillCells(1, 1, 2 * ui::kScreenCols, ' ', 0x70);
    screen.FillCells(3, 1, 23 * ui::kScreenCols, ' ', screen.Mono() ? 0x0F : 0x1F);
    const std::tm now = ProgramNow();
    screen.WriteText(1, 1, HeaderDateText(now), 0x70);
    screen.WriteText(1, 11, HeaderTimeText(now), 0x70);
}

}  // namespace

std::string BuildShellPromptText(const char* prompt) {
    std::string text = std::string("Enter 'EXIT' to return to Vellumark\r\n") + (prompt ? prompt : "");
    if (text.size() > 255) text.resize(255);
    return text;
}

// "C:\MAC" becomes "C:\MAC\". A host path that cannot be expanded stays as typed.
std::string BuildStartDirectory(const std::string& argument) {
    if (argument.empty()) return {};
    std::string dir = argument;
    if (argument[0] == '/') {
        std::string dosForm;
        if (dos::ExpandPath(argument, dosForm) == dos::kOk) dir = dosForm;
    }
    if (dir.back() != '\\') dir += '\\';
    if (dir.size() > 255) dir.resize(255);
    return dir;
}

void SetMainListCleanup(std::function<void()> cleanup) { MainListCleanup() = std::move(cleanup); }

void ArmExitRoutine() { exitRoutineDone = false; }

void Startup(const std::string& directoryArgument) {
    ArmExitRoutine();
    ShowBanner();

    CommandLinesArea.reset();
    PromptLinesArea.reset();
    QuestionLinesArea.reset();

    HelpFileName = "QUILLERY.HLP";
    ShellPromptText = BuildShellPromptText(std::getenv("PROMPT"));
    const std::string runDate = BuildRunDateText(ProgramNow());
    StartDirectory = BuildStartDirectory(directoryArgument);
    ConfigRecord settings = LoadProgramConfig();

    ShellDetect();
    // Clipboard output needs the Shell, so the probe comes first. The fallback changes the
    // settings themselves, so it is also what gets saved.
    if (!ShellPresent() && IsClipboardMode(settings.outputMode)) settings.outputMode = OutputMode::WPDoc;

    PaintMainScreen();
    TitleText = "Vellumark 1.5";

    RunMainLoop(settings, runDate);  // leaves through ExitRoutine
}

void ExitRoutine(const ConfigRecord& settings) {
    if (exitRoutineDone) return;
    // Set before the work starts, so a call made during the cleanup returns at once.
    exitRoutineDone = true;
    ui::Screen& screen = ui::TheScreen();

    std::function<void()> cleanup = std::move(MainListCleanup());
    // A moved-from function has no specified content, so the registration is emptied explicitly.
    MainListCleanup() = nullptr;
    if (cleanup) cleanup();

    screen.Clear();
    SaveProgramConfig(settings);
    screen.SetCursorShape(ui::CursorShape::Normal);
    screen.SetTextAttr(0x07);
    screen.Clear();
    ui::UpdateScreen();

    // Comes last because EndProgram may end the program here; the settings are already written and
    // the screen restored.
    if (ShellPresent() && ShellLeave() != 0) EndProgram(0);
}

}  // namespace quillery
