/*
 * Checks where a Screen puts characters and attributes when it writes, fills, saves and restores.
 * Each test works on a new Screen of its own.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

using namespace quillery::ui;

TEST(ScreenFlexibleWrite, MarkersNestAndTakeNoCell) {
    Screen screen;
    const FlexAttrs attrs{0x17, 0x1F, 0x4F, 0x17};
    // The literal is split because a hex escape runs on through hex digits: "\x01A" would be the
    // single byte 0x1A.
    const int n = screen.WriteFlexible(1, 1, "\x01" "A\x02" "B\x02" "C\x01" "D", attrs);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(screen.RowText(1).substr(0, 4), "ABCD");
    EXPECT_EQ(screen.At(1, 1).attr, 0x1F);
    EXPECT_EQ(screen.At(1, 2).attr, 0x4F);
    EXPECT_EQ(screen.At(1, 3).attr, 0x1F);
    EXPECT_EQ(screen.At(1, 4).attr, 0x17);
}

TEST(ScreenFlexibleWrite, ZeroAndHighBytesAreCharacters) {
    Screen screen;
    screen.WriteFlexible(2, 79, std::string("\x00\x04\x1b", 3), FlexAttrs{});
    EXPECT_EQ(screen.At(2, 79).ch, 0x00);
    EXPECT_EQ(screen.At(2, 80).ch, 0x04);  // the third byte falls off the row
    EXPECT_EQ(screen.At(3, 1).ch, ' ');
}

TEST(ScreenSaveRestore, AreaComesBackExactly) {
    Screen screen;
    screen.WriteText(24, 1, "menu line", 0x17);
    const ScreenArea kept = screen.Save(24, 1, 25, 80);
    EXPECT_EQ(kept.cells.size(), 160u);
    screen.FillCells(24, 1, 160, ' ', 0x1F);
    screen.Restore(kept);
    EXPECT_EQ(screen.RowText(24).substr(0, 9), "menu line");
    EXPECT_EQ(screen.At(24, 1).attr, 0x17);
}

// Two rows of 80 make 160 cells, so (2, 80) is the last one filled and (3, 1) keeps the attribute
// of a new screen.
TEST(ScreenFill, WrapsToTheNextRowsLikeVideoMemory) {
    Screen screen;
    screen.FillCells(1, 1, 160, ' ', 0x70);
    EXPECT_EQ(screen.At(2, 80).attr, 0x70);
    EXPECT_EQ(screen.At(3, 1).attr, 0x07);
}
