// Startup and the exit routine: the program-wide texts, the main screen, the
// clipboard-mode correction and the end under the Shell.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "dos/dos.h"
#include "settings/config_record.h"
#include "frame/program_end.h"
#include "frame/program_texts.h"
#include "frame/run_date.h"
#include "frame/screen_recorder.h"
#include "frame/shell.h"
#include "support/sandbox.h"
#include "ui/keys.h"

namespace quillery {
namespace {

using test::Cols;
using test::RecordingScope;
using ui::CharKey;

// The value of PROMPT is appended as it stands: $p$g is not expanded, and a null pointer, as
// getenv returns for an unset variable, adds nothing.
TEST(ShellPromptText, EndsWithTheValueOfPrompt) {
    EXPECT_EQ(BuildShellPromptText(nullptr), "Enter 'EXIT' to return to Vellumark\r\n");
    EXPECT_EQ(BuildShellPromptText("$p$g"), "Enter 'EXIT' to return to Vellumark\r\n$p$g");
    // The whole text is limited to 255 characters. The fixed part takes 37 with its line end, so
    // 37 + 300 = 337 is cut to 255.
    EXPECT_EQ(BuildShellPromptText(std::string(300, 'x').c_str()).size(), 255u);
}

TEST(StartDirectory, BackslashAddedOnceAndHostPathsInDosForm) {
    unsetenv("QUILLERY_DRIVES");
    dos::InitDrives();
    struct Case {
        const char* argument;
        const char* start;
    };
    // An empty argument stays empty instead of turning into a root, and a backslash already at the
    // end is not doubled. A host path gains the drive and keeps the case of its letters, so /tmp
    // becomes C:\tmp\.
    const Case cases[] = {
        {"", ""},
        {"C:\\MACROS", "C:\\MACROS\\"},
        {"C:\\MACROS\\", "C:\\MACROS\\"},
        {"SUB", "SUB\\"},
        {"/tmp", "C:\\tmp\\"},
        {"/tmp/", "C:\\tmp\\"},
        {"/", "C:\\"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.argument);
        EXPECT_EQ(BuildStartDirectory(k.argument), k.start);
    }
}

// The tests share process-wide state: environment variables, the exit handler, the armed exit
// routine and the detected Shell. SetUp puts each of them in a known state and TearDown undoes it,
// so the tests do not depend on their order. Configuration and macro files live in the sandbox
// box.
class ExitAndStartup : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("QUILLERY_CONFIG", box.Host("QUILLERY.CFG").c_str(), 1);
        setenv("SOURCE_DATE_EPOCH", "755082300", 1);  // Sunday, December 5, 1993, 9:05 UTC
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ for certain only through tzset. The clock test
        // needs UTC to read 09:05a.
        tzset();
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        unsetenv("QUILLERY_SHELL_LEAVE");
        unsetenv("QUILLERY_DRIVES");
        unsetenv("PROMPT");
        // Ending the program would end the test run too, so the handler throws ProgramEnded
        // instead, which a test can catch.
        previousExit = SetProgramExit(ThrowProgramEnded);
        // ExitRoutine does its work once for each arming, so without this call a test could
        // inherit a spent routine from the one before.
        ArmExitRoutine();
    }
    void TearDown() override {
        SetProgramExit(previousExit);
        unsetenv("QUILLERY_CONFIG");
        unsetenv("SOURCE_DATE_EPOCH");
        unsetenv("TZ");
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        unsetenv("QUILLERY_SHELL_LEAVE");
        tzset();
        // Detection runs again after the variables are gone. Otherwise the Shell found through
        // UnderShell would still count as present in the next test.
        ShellDetect();
    }
    // Both variables must be set before ShellDetect. The leave answer decides how ExitRoutine
    // finishes: "0" lets it return, while a nonzero answer ends the program through the installed
    // handler.
    void UnderShell(const char* leaveAnswer) {
        setenv("QUILLERY_SHELL_CLIPBOARD", box.Host("CLIP").c_str(), 1);
        setenv("QUILLERY_SHELL_LEAVE", leaveAnswer, 1);
        ShellDetect();
    }

    test::Sandbox box;
    ProgramExit previousExit;
};

// Seventeen lines, each ended by CR LF, the same as ConfigWith returns for an empty map. The two
// must be changed together.
const std::string kDefaultFile =
    "60\r\n\r\nED.EXE\r\n\r\n\r\n2\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n3\r\n1\r\n1\r\n";

TEST_F(ExitAndStartup, ExitRoutineDestroysTheListSavesAndClearsOnce) {
    RecordingScope scope;
    ui::Screen& screen = ui::TheScreen();
    // 2000 cells are the whole 80 x 25 screen. With every cell, the cursor shape and the text
    // attribute set to something else, the checks below can only pass if the exit routine resets
    // them.
    screen.FillCells(1, 1, 2000, 'x', 0x1F);
    screen.SetCursorShape(ui::CursorShape::Hidden);
    screen.SetTextAttr(0x1E);
    int cleanups = 0;
    SetMainListCleanup([&] { ++cleanups; });

    ExitRoutine(ConfigRecord{});
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), kDefaultFile);
    EXPECT_EQ(screen.At(13, 40), (ui::Cell{' ', 0x07}));
    EXPECT_EQ(screen.At(25, 80), (ui::Cell{' ', 0x07}));
    EXPECT_EQ(screen.TextAttr(), 0x07);
    EXPECT_EQ(screen.GetCursorShape(), ui::CursorShape::Normal);

    // A second call (a Shell end request after the loop's) does nothing.
    std::filesystem::remove(box.Host("QUILLERY.CFG"));
    // The file was removed just before, so its absence afterwards proves that nothing was saved
    // again, and the count of 1 that the cleanup did not run twice.
    ExitRoutine(ConfigRecord{});
    EXPECT_EQ(cleanups, 1);
    EXPECT_FALSE(std::filesystem::exists(box.Host("QUILLERY.CFG")));
}

TEST_F(ExitAndStartup, NonzeroLeaveAnswerOfTheShellEndsAtOnceAfterSaving) {
    UnderShell("1");
    RecordingScope scope;
    try {
        // The handler from SetUp throws out of this call. Reaching the next line means that the
        // routine returned, which is the failure here.
        ExitRoutine(ConfigRecord{});
        FAIL() << "the program did not end";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    // Control never comes back to the exit routine after the handler, so the file can only be
    // right if saving came first.
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), kDefaultFile);
}

TEST_F(ExitAndStartup, ZeroLeaveAnswerOfTheShellReturns) {
    UnderShell("0");
    RecordingScope scope;
    EXPECT_NO_THROW(ExitRoutine(ConfigRecord{}));
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), kDefaultFile);
}

// The default file with some lines (1-based) changed.
std::string ConfigWith(const std::map<int, std::string>& changes) {
    const char* lines[] = {"60", "", "ED.EXE", "", "", "2", "2", "1", "1", "1", "1", "1", "1", "0", "3", "1", "1"};
    std::string out;
    for (int i = 1; i <= 17; ++i) {
        // Keys are line numbers from 1 to 17, and the array counts from 0. With {7, "5"} the
        // seventh line, lines[6], becomes 5. Keys outside the range are ignored.
        const auto it = changes.find(i);
        out += (it != changes.end() ? it->second : std::string(lines[i - 1])) + "\r\n";
    }
    return out;
}

TEST_F(ExitAndStartup, StartupShowsTheBannerThenTheMainScreenAndLeavesWithF7) {
    box.WriteFile("QUILLERY.CFG", ConfigWith({{8, "0"}}));  // no exit question
    box.WriteFile("macros/A.WPM", "not really a macro");
    RecordingScope scope{ui::kbF7};
    dos::InitDrives();
    Startup(box.Host("macros"));

    const auto& frames = scope.terminal().frames;
    // This must be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_GE(frames.size(), 2u);
    const ui::Screen& banner = frames.front();
    EXPECT_EQ(Cols(banner, 2, 1, 21), "Quillery, Version 1.5");
    EXPECT_EQ(banner.At(2, 1).attr, 0x07);
    EXPECT_EQ(Cols(banner, 6, 1, 24), "Loading.  Please wait...");
    EXPECT_EQ(banner.RowText(1), std::string(80, ' '));

    const ui::Screen& main = scope.Shown();
    EXPECT_EQ(Cols(main, 1, 1, 8), "12/05/93");
    EXPECT_EQ(Cols(main, 1, 11, 16), "09:05a");
    for (int c : {1, 11, 80}) EXPECT_EQ(main.At(1, c).attr, 0x70);
    EXPECT_EQ(main.At(2, 1).attr, 0x70);
    EXPECT_EQ(main.At(3, 1), (ui::Cell{' ', 0x1F}));
    EXPECT_NE(main.RowText(2).find("Vellumark 1.5"), std::string::npos);

    EXPECT_EQ(HelpFileName, "QUILLERY.HLP");
    EXPECT_EQ(ShellPromptText, "Enter 'EXIT' to return to Vellumark\r\n");
    // The sandbox lies at a varying host path, so only the two ends of the converted directory can
    // be checked.
    EXPECT_EQ(StartDirectory.back(), '\\');
    EXPECT_EQ(StartDirectory.substr(0, 3), "C:\\");
    EXPECT_EQ(TitleText, "Vellumark 1.5");
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), ConfigWith({{8, "0"}}));
    EXPECT_TRUE(scope.terminal().ScriptDone());
}

TEST_F(ExitAndStartup, ExitQuestionKeepsTheProgramUnlessAnsweredYes) {
    box.WriteFile("macros/A.WPM", "x");
    // F7 appears once, yet Startup returns only after the final y. The Enter, Esc, n and F1 before
    // it are therefore consumed without ending the program.
    RecordingScope scope{ui::kbF7, ui::kbEnter, ui::kbEsc, CharKey('n'), ui::kbF1, CharKey('y')};
    dos::InitDrives();
    Startup(box.Host("macros"));
    EXPECT_TRUE(scope.terminal().ScriptDone());
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), kDefaultFile);
}

TEST_F(ExitAndStartup, ClipboardModeWithoutTheShellBecomesWPDocAndIsStored) {
    for (const char* mode : {"4", "5"}) {
        SCOPED_TRACE(mode);
        box.WriteFile("QUILLERY.CFG", ConfigWith({{7, mode}, {8, "0"}}));
        box.WriteFile("macros/A.WPM", "x");
        RecordingScope scope{ui::kbF7};
        dos::InitDrives();
        Startup(box.Host("macros"));
        EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), ConfigWith({{7, "2"}, {8, "0"}}));
    }
}

TEST_F(ExitAndStartup, ClipboardModeUnderTheShellIsKept) {
    // The answer "0" matters: with a nonzero one the exit routine would throw ProgramEnded out of
    // Startup before the file is compared.
    UnderShell("0");
    box.WriteFile("QUILLERY.CFG", ConfigWith({{7, "5"}, {8, "0"}}));
    box.WriteFile("macros/A.WPM", "x");
    RecordingScope scope{ui::kbF7};
    dos::InitDrives();
    Startup(box.Host("macros"));
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), ConfigWith({{7, "5"}, {8, "0"}}));
}

TEST_F(ExitAndStartup, MonochromeMainScreen) {
    box.WriteFile("QUILLERY.CFG", ConfigWith({{8, "0"}}));
    box.WriteFile("macros/A.WPM", "x");
    RecordingScope scope{ui::kbF7};
    ui::TheScreen().SetMono(true);
    dos::InitDrives();
    Startup(box.Host("macros"));
    // The screen object is shared by the whole program, so mono mode must be switched off again
    // for the tests that follow.
    ui::TheScreen().SetMono(false);
    const ui::Screen& main = scope.Shown();
    // In mono the list area changes from 0x1F to 0x0F, while the top bar keeps 0x70.
    EXPECT_EQ(main.At(3, 1).attr, 0x0F);
    EXPECT_EQ(main.At(1, 1).attr, 0x70);
}

}  // namespace
}  // namespace quillery
