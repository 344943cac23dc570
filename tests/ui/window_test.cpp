/*
 * Checks that a Window draws within its rectangle and gives back what it covered when it closes. A
 * FakeTerminalScope is set up first in each test, the window draws on the screen that TheScreen()
 * returns, and cells are read back from there. Where the old contents matter, the screen is filled
 * with a pattern and copied before the window opens, then compared with a second copy at the end.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/fake_terminal.h"

using namespace quillery::ui;

namespace {

// Within a row or a column no two cells are alike, since the attribute r * 3 + c differs, so
// contents put back one place off show up in the comparison. The largest attribute, 25 * 3 + 80 =
// 155, still fits a byte.
void FillScreenWithPattern() {
    Screen& screen = TheScreen();
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenCols; ++c)
            screen.At(r, c) = Cell{static_cast<uint8_t>('a' + (r + c) % 26),
                                   static_cast<uint8_t>(r * 3 + c)};
}

std::vector<Cell> Snapshot() {
    std::vector<Cell> cells;
    for (int r = 1; r <= kScreenRows; ++r)
        for (int c = 1; c <= kScreenCols; ++c) cells.push_back(TheScreen().At(r, c));
    return cells;
}

}  // namespace

TEST(Window, FrameAndInsideThenTheScreenComesBack) {
    FakeTerminalScope scope;
    FillScreenWithPattern();
    const auto before = Snapshot();
    {
        Window w(3, 10, 7, 20, FrameStyle::Double, 0x1F, 0x17);
        w.Open();
        Screen& s = TheScreen();
        EXPECT_EQ(s.At(3, 10).ch, 0xC9);
        EXPECT_EQ(s.At(3, 20).ch, 0xBB);
        EXPECT_EQ(s.At(7, 10).ch, 0xC8);
        EXPECT_EQ(s.At(7, 20).ch, 0xBC);
        EXPECT_EQ(s.At(3, 15).ch, 0xCD);
        EXPECT_EQ(s.At(5, 10).ch, 0xBA);
        EXPECT_EQ(s.At(5, 10).attr, 0x1F);
        EXPECT_EQ(s.At(4, 11), (Cell{' ', 0x17}));
        EXPECT_EQ(s.At(6, 19), (Cell{' ', 0x17}));
        // Snapshot() copies row by row, so (5, 21) is at index (5 - 1) * 80 + (21 - 1) = 340.
        EXPECT_EQ(s.At(5, 21), before[4 * 80 + 20]);  // outside is untouched
        EXPECT_EQ(w.Rows(), 3);
        EXPECT_EQ(w.Cols(), 9);
        // Writes stay inside the frame.
        w.WriteText(1, 5, "clipped text", 0x1E);
        // Inner column 5 is screen column 15, which leaves five cells before the frame at column
        // 20.
        EXPECT_EQ(s.RowText(4).substr(14, 6), "clipp\xBA");
    }  // closing by destruction
    EXPECT_EQ(Snapshot(), before);
}

TEST(Window, SingleFrameTextsSitBetweenTheCornersAndAreCut) {
    FakeTerminalScope scope;
    Window w(1, 1, 5, 30, FrameStyle::Single, 0x70, 0x07);
    w.Open();
    w.SetFrameText(FrameEdge::Top, FrameAlign::Center, " Title ");
    w.SetFrameText(FrameEdge::Bottom, FrameAlign::Left, " more ");
    w.SetFrameText(FrameEdge::Bottom, FrameAlign::Right, " F7-Exit ");
    const Screen& s = TheScreen();
    const auto line = [](int n) { return std::string(static_cast<size_t>(n), '\xC4'); };
    // Of the 28 cells between the corners the title takes 7; the odd one of the 21 left goes to
    // the right.
    EXPECT_EQ(s.RowText(1).substr(0, 30), "\xDA" + line(10) + " Title " + line(11) + "\xBF");
    EXPECT_EQ(s.RowText(5).substr(0, 30), "\xC0" + line(1) + " more " + line(11) + " F7-Exit " +
                                              line(1) + "\xD9");
    // Removing a text redraws the frame line; a text too long is cut.
    w.SetFrameText(FrameEdge::Bottom, FrameAlign::Left, "");
    EXPECT_EQ(s.RowText(5).substr(0, 19), "\xC0" + line(18));
    w.SetFrameText(FrameEdge::Top, FrameAlign::Center, "");
    w.SetFrameText(FrameEdge::Top, FrameAlign::Left, std::string(40, 'x'));
    EXPECT_EQ(s.RowText(1).substr(0, 30), "\xDA" + line(1) + std::string(26, 'x') + line(1) + "\xBF");
}

TEST(Window, ScrollingMovesTheInsideOnly) {
    FakeTerminalScope scope;
    Window w(1, 1, 6, 10, FrameStyle::Single, 0x1F, 0x17);
    w.Open();
    for (int r = 1; r <= w.Rows(); ++r) w.WriteText(r, 1, std::string(1, static_cast<char>('0' + r)), 0x17);
    w.ScrollUp();
    const Screen& s = TheScreen();
    EXPECT_EQ(s.At(2, 2).ch, '2');
    EXPECT_EQ(s.At(4, 2).ch, '4');
    EXPECT_EQ(s.At(5, 2).ch, ' ');
    EXPECT_EQ(s.At(6, 2).ch, 0xC4);  // the frame stays
    // The inside now holds 2, 3, 4, blank; moving it two rows down leaves blank, blank, 2, 3, and
    // the 4 is lost.
    w.ScrollDown(2);
    EXPECT_EQ(s.At(2, 2).ch, ' ');
    EXPECT_EQ(s.At(3, 2).ch, ' ');
    EXPECT_EQ(s.At(4, 2).ch, '2');
    EXPECT_EQ(s.At(5, 2).ch, '3');
}

TEST(Window, UnframedWindowCoversItsWholeRectangle) {
    FakeTerminalScope scope;
    FillScreenWithPattern();
    const auto before = Snapshot();
    Window w(1, 1, 25, 80, FrameStyle::None, 0, 0x17);
    w.Open();
    EXPECT_EQ(TheScreen().At(1, 1), (Cell{' ', 0x17}));
    EXPECT_EQ(TheScreen().At(25, 80), (Cell{' ', 0x17}));
    w.Close();
    EXPECT_EQ(Snapshot(), before);
}

TEST(Window, RectangleOffTheScreenIsNeverDrawn) {
    FakeTerminalScope scope;
    FillScreenWithPattern();
    const auto before = Snapshot();
    struct Rect {
        int top, left, bottom, right;
    };
    // One ends below the last row, one starts above the first, and one is a single column wide,
    // with no room for both side lines of a frame.
    for (const Rect r : {Rect{20, 70, 26, 80}, Rect{0, 1, 5, 5}, Rect{5, 5, 6, 5}}) {
        Window w(r.top, r.left, r.bottom, r.right, FrameStyle::Single, 0x1F, 0x17);
        EXPECT_FALSE(w.Valid());
        w.Open();
        w.Clear();
        EXPECT_FALSE(w.IsOpen());
    }
    EXPECT_EQ(Snapshot(), before);
}
