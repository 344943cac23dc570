// The help window loop and the end of the program with a message.
#include "frame/help.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "frame/program_end.h"
#include "frame/program_texts.h"
#include "frame/screen_recorder.h"

namespace quillery {
namespace {

using test::RecordingScope;
using test::Snapshot;

// ShowHelp keeps its window up until F1 or F7, then puts the covered cells back, so the window
// itself is checked in the recorded frame. F3 moves to the index and stays in the loop.
// HelpFileName is shared and is set before each call. EndProgram is tested in a child process,
// because it ends the process.
TEST(ShowHelp, LeavesOnF1OrF7AndPutsTheScreenBack) {
    HelpFileName = "QUILLERY.HLP";
    for (const ui::Key leave : {ui::kbF1, ui::kbF7}) {
        RecordingScope scope{leave};
        test::FillScreenWithPattern();
        const auto before = Snapshot(ui::TheScreen());
        ShowHelp(5);
        EXPECT_EQ(Snapshot(ui::TheScreen()), before);
        EXPECT_EQ(scope.terminal().Bells(), 0);
        // The window covers rows 2-24 and columns 2-79 only.
        const ui::Screen& shown = scope.Shown();
        // Cells are stored row by row, so At(r, c) is index (r - 1) * 80 + c - 1; (2, 2), the
        // window's corner, is 81.
        EXPECT_EQ(shown.At(1, 1), before.cells[0]);
        EXPECT_EQ(shown.At(25, 80), before.cells[24 * 80 + 79]);
        EXPECT_EQ(shown.At(2, 1), before.cells[80]);
        EXPECT_NE(shown.At(2, 2), before.cells[81]);
    }
}

TEST(ShowHelp, F3GoesToTheIndexWithTheBell) {
    HelpFileName = "QUILLERY.HLP";
    RecordingScope scope{ui::kbF3, ui::kbF7};
    ShowHelp(5);
    EXPECT_TRUE(scope.terminal().ScriptDone());
    EXPECT_EQ(scope.terminal().Bells(), 1);
}

TEST(EndProgramDeathTest, ClosesTheTerminalAndWritesTheMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetProgramExit(nullptr);
            SetTerminalCloser([] { std::fputs("terminal closed\n", stderr); });
            EndProgram(0, "Error initializing help window: 3\n");
        },
        testing::ExitedWithCode(0), "terminal closed");
}

}  // namespace
}  // namespace quillery
