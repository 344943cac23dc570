// The viewer's moves through macros of 10, 24, 30 and more lines, whose body
// starts at 0, 1 or further in: after every move the window shows whole
// consecutive lines from row 1 on, none twice and none skipped, and its marks
// stay inside the body.
#include "listing/viewer_pager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "listing/viewer_marks.h"
#include "support/macro_builder.h"
#include "ui/fake_terminal.h"
#include "ui/window.h"

namespace quillery::test {
namespace {

enum class Move : uint8_t { Up, Down, PgUp, PgDn };

std::string LineText(int line) {
    const std::string digits = std::to_string(line);
    return "L" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// A body of `lines` lines "L001", "L002" ... each ending in a line feed, as
// the loader leaves every body, behind bodyStart bytes of prefix.
MacroImage ImageOfLines(int lines, uint16_t bodyStart) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += LineText(i) + "\n";
    MacroImage image;
    const std::string bytes = std::string(bodyStart, '\xFF') + WordBytes(Text(text));
    image.bytes.assign(bytes.begin(), bytes.end());
    image.bodyStart = image.position = bodyStart;
    return image;
}

// What the window should show, in lines: the first line at the top (from 1)
// and the lines of the macro.
struct Expected {
    int lines;
    int top = 1;

    int Shown() const { return std::min(kViewerRows, lines - top + 1); }
    bool LineBelow() const { return top + Shown() - 1 < lines; }
    void Apply(Move move) {
        switch (move) {
            case Move::Up: top = std::max(1, top - 1); break;
            case Move::Down: if (LineBelow()) ++top; break;
            case Move::PgUp: top = std::max(1, top - kViewerRows); break;
            case Move::PgDn: if (LineBelow()) top += kViewerRows; break;
        }
    }
};

class ViewerPagerTest : public ::testing::Test {
protected:
    void SetUp() override { window_.Open(); }

    void View(int lines, uint16_t bodyStart) {
        image_ = ImageOfLines(lines, bodyStart);
        expected_ = Expected{lines};
        pager_.emplace(image_, window_, DecodeOptions{});
        pager_->FirstPage();
    }
    void Do(Move move) {
        switch (move) {
            case Move::Up: pager_->LineUp(); break;
            case Move::Down: pager_->LineDown(); break;
            case Move::PgUp: pager_->PageUp(); break;
            case Move::PgDn: pager_->PageDown(); break;
        }
        expected_.Apply(move);
    }
    // The window's rows as text without trailing blanks.
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int r = 2; r <= ui::kScreenRows; ++r) {
            std::string text = ui::TheScreen().RowText(r);
            text.erase(text.find_last_not_of(' ') + 1);
            rows.push_back(text);
        }
        return rows;
    }
    std::vector<std::string> ExpectedRows() const {
        std::vector<std::string> rows(kViewerRows);
        for (int i = 0; i < expected_.Shown(); ++i) rows[i] = LineText(expected_.top + i);
        return rows;
    }
    // The screen and the marks agree with the expected window.
    void Check(const std::string& after) {
        ASSERT_EQ(Rows(), ExpectedRows()) << after;
        ASSERT_EQ(pager_->RowsShown(), expected_.Shown()) << after;
        ASSERT_GE(pager_->ViewTop(), image_.bodyStart) << after;
        ASSERT_LE(pager_->ViewBottom(), BodyEnd(image_)) << after;
    }

    ui::FakeTerminalScope scope_;
    ui::Window window_{2, 1, ui::kScreenRows, ui::kScreenCols, ui::FrameStyle::None, 0x17, 0x17};
    MacroImage image_;
    Expected expected_{0};
    std::optional<ViewerPager> pager_;
};

const char* Name(Move move) {
    switch (move) {
        case Move::Up: return "Up";
        case Move::Down: return "Down";
        case Move::PgUp: return "PgUp";
        case Move::PgDn: return "PgDn";
    }
    return "";
}

TEST_F(ViewerPagerTest, TheEdgeCasesOfShortAndExactMacros) {
    struct Case {
        int lines;
        std::vector<Move> moves;
    };
    const Case cases[] = {
        // Ten lines: rows 1-10; Down and PgDn do nothing, PgUp redraws them, Up does nothing.
        {10, {Move::Down, Move::PgDn, Move::PgUp, Move::Up}},
        // Exactly a window: Down and PgDn do nothing.
        {24, {Move::Down, Move::PgDn, Move::Up, Move::PgUp}},
        // Up after Downs shows the line before at the top; PgDn after an Up
        // goes on with the line after the last row.
        {30, {Move::Down, Move::Down, Move::Down, Move::Up, Move::PgDn, Move::PgUp}},
        // PgDn to a part page, then Up and Down: the last line is not shown twice.
        {30, {Move::PgDn, Move::Up, Move::Down, Move::Up, Move::Up, Move::Down, Move::PgUp, Move::PgDn}},
        {49, {Move::PgDn, Move::PgDn, Move::Up, Move::Down, Move::PgDn, Move::PgUp, Move::PgUp, Move::Up}},
    };
    for (const Case& c : cases) {
        for (const uint16_t bodyStart : std::initializer_list<uint16_t>{0, 1, 57}) {
            View(c.lines, bodyStart);
            std::string trail = std::to_string(c.lines) + " lines from " + std::to_string(bodyStart) + ":";
            Check(trail);
            for (const Move move : c.moves) {
                Do(move);
                trail += std::string(" ") + Name(move);
                Check(trail);
            }
        }
    }
}

TEST_F(ViewerPagerTest, LongWalksNeitherRepeatNorSkipALine) {
    for (const int lines : {10, 24, 25, 30, 48, 100}) {
        for (const uint16_t bodyStart : std::initializer_list<uint16_t>{0, 1, 16, 57}) {
            View(lines, bodyStart);
            std::string trail = std::to_string(lines) + " lines from " + std::to_string(bodyStart) + ":";
            uint32_t seed = static_cast<uint32_t>(lines * 131 + bodyStart);
            for (int step = 0; step < 400; ++step) {
                seed = seed * 1103515245u + 12345u;
                // Downs and Ups more often than pages, so walks reach both ends by lines too.
                const uint32_t pick = (seed >> 16) % 10;
                const Move move = pick < 4 ? Move::Down : pick < 7 ? Move::Up : pick < 9 ? Move::PgDn : Move::PgUp;
                Do(move);
                trail += std::string(" ") + Name(move);
                Check(trail);
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST_F(ViewerPagerTest, AnEmptyBodyShowsNothingAndNoMoveStepsOutOfIt) {
    for (const uint16_t bodyStart : std::initializer_list<uint16_t>{0, 1, 40}) {
        MacroImage image;
        image.bytes.assign(bodyStart, 0x0A);  // line feeds of the prefix are no lines
        image.bodyStart = image.position = bodyStart;
        pager_.emplace(image, window_, DecodeOptions{});
        pager_->FirstPage();
        for (const Move move : {Move::Up, Move::PgUp, Move::Down, Move::PgDn}) {
            Do(move);
            EXPECT_EQ(Rows(), std::vector<std::string>(kViewerRows)) << bodyStart << " " << Name(move);
            EXPECT_EQ(pager_->ViewTop(), bodyStart);
            EXPECT_EQ(pager_->ViewBottom(), bodyStart);
        }
    }
}

TEST(ViewerMarks, StepBackNeverWrapsBeforeABodyStartOf0Or1) {
    for (const uint16_t bodyStart : std::initializer_list<uint16_t>{0, 1}) {
        // Line feeds only: "", "", "" - every word ends a line.
        MacroImage image;
        const std::string bytes = std::string(bodyStart, '\x0A') + WordBytes(Text("\n\n\n"));
        image.bytes.assign(bytes.begin(), bytes.end());
        image.bodyStart = image.position = bodyStart;
        const uint16_t second = bodyStart + 2, end = bodyStart + 6;
        EXPECT_EQ(MarkBack(image, bodyStart, 2, AtBodyStart::Start), bodyStart);
        EXPECT_EQ(MarkBack(image, bodyStart, 25, AtBodyStart::End), end);
        EXPECT_EQ(MarkBack(image, second, 2, AtBodyStart::Start), bodyStart);
        EXPECT_EQ(MarkBack(image, end, 2, AtBodyStart::Start), bodyStart + 4);
        EXPECT_EQ(NextLineStart(image, bodyStart), second);
        EXPECT_EQ(NextLineStart(image, end), end);
    }
}

}  // namespace
}  // namespace quillery::test
