// The bottom-row message that waits for Enter: what it shows, the keys it
// ignores, and the screen given back unchanged.
#include "frame/wait_message.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/screen_recorder.h"
#include "ui/keys.h"

namespace quillery {
namespace {

using test::FillScreenWithPattern;
using test::RecordingScope;
using test::Snapshot;
using ui::CharKey;

TEST(WaitMessage, OnlyEnterEndsItAndTheScreenComesBackAsItWas) {
    RecordingScope scope{ui::kbEsc, CharKey('y'), ui::kbF1, ui::kbF3, ui::kbSpace, ui::kbEnter};
    scope.terminal().TypeAhead(ui::kbEnter);  // typed before the message: dropped
    FillScreenWithPattern();
    const auto before = Snapshot(ui::TheScreen());
    const ui::Screen original = ui::TheScreen();

    WaitMessage("Failed to init printer. Status = 2");

    EXPECT_TRUE(scope.terminal().ScriptDone());
    EXPECT_EQ(Snapshot(ui::TheScreen()), before);
    EXPECT_EQ(scope.terminal().Bells(), 1);
    // Each ignored key found the message still up, rows 1-23 untouched: nothing scrolled.
    ASSERT_EQ(scope.terminal().waits.size(), 6u);
    for (const ui::Screen& shown : scope.terminal().waits) {
        const std::string text = "Failed to init printer. Status = 2";
        EXPECT_EQ(shown.RowText(25), text + std::string(80 - text.size(), ' '));
        EXPECT_EQ(shown.RowText(24), std::string(80, ' '));
        EXPECT_EQ(shown.At(25, 1).attr, 0x1F);
        EXPECT_EQ(shown.At(24, 1).attr, 0x1E);  // blanked in the current text attribute
        EXPECT_EQ(shown.CursorRow(), 25);
        EXPECT_EQ(shown.CursorCol(), static_cast<int>(text.size()) + 1);
        EXPECT_EQ(shown.GetCursorShape(), ui::CursorShape::Normal);
        EXPECT_EQ(shown.Save(1, 1, 23, 80).cells, original.Save(1, 1, 23, 80).cells);
    }
}

TEST(WaitMessage, LongTextIsCutSoTheCursorStaysOnTheRow) {
    RecordingScope scope{ui::kbEnter};
    WaitMessage(std::string(100, 'x'));
    const ui::Screen& shown = scope.Shown();
    EXPECT_EQ(shown.RowText(25), std::string(79, 'x') + " ");
    EXPECT_EQ(shown.CursorCol(), 80);
}

TEST(WaitMessage, MonochromeScreenWritesTheMonochromeForm) {
    RecordingScope scope{ui::kbEnter};
    ui::TheScreen().SetMono(true);
    WaitMessage("Failed to init printer. Status = 1");
    ui::TheScreen().SetMono(false);
    EXPECT_EQ(scope.Shown().At(25, 1).attr, 0x0F);
}

}  // namespace
}  // namespace quillery
