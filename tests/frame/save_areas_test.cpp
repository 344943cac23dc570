// Keeping and restoring the two bottom rows around a command.
#include "frame/save_areas.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/screen_recorder.h"

namespace quillery {
namespace {

using test::RecordingScope;

// Runs the same keep, overwrite and restore cycle through both save areas in turn, on one screen.
// The second pass starts from what the first one restored, so any damage left by the first would
// show there too. A keep fills its area and blanks rows 24 and 25, and a restore empties the area
// again.
TEST(SaveCommandLines, TwoKeepsInARowLeaveTheMenuLinesIntact) {
    RecordingScope scope;
    ui::Screen& screen = ui::TheScreen();
    screen.WriteText(24, 1, "Short/Long Display; Other Dir", 0x17);
    screen.WriteText(25, 1, "Name Search; Edit", 0x1F);
    // Differs from the attributes of both menu lines, so the check of cell 25,80 proves that
    // blanking uses the current text attribute.
    screen.SetTextAttr(0x1E);
    const std::string row24 = screen.RowText(24), row25 = screen.RowText(25);
    // RowText gives characters only, so one whole cell is kept to check that the colour comes back
    // as well.
    const ui::Cell first24 = screen.At(24, 1);

    for (SaveArea* area : {&CommandLinesArea, &PromptLinesArea}) {
        SaveCommandLines(*area);
        ASSERT_TRUE(area->has_value());
        EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
        EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
        EXPECT_EQ(screen.At(25, 80).attr, 0x1E);
        screen.WriteText(25, 1, "something else", 0x4F);
        RestoreCommandLines(*area);
        EXPECT_FALSE(area->has_value());
        EXPECT_EQ(screen.RowText(24), row24);
        EXPECT_EQ(screen.RowText(25), row25);
        EXPECT_EQ(screen.At(24, 1), first24);
    }
    RestoreCommandLines(CommandLinesArea);  // nothing kept: nothing happens
    EXPECT_EQ(screen.RowText(25), row25);
}

}  // namespace
}  // namespace quillery
