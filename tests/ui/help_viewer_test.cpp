/*
 * Drives a help window with scripted keys and mouse events and checks what it returns and what it
 * leaves on the screen. Process takes the topic to show, handles keys until one ends the turn, and
 * returns a command; when a cross-reference is followed, the same variable comes back holding its
 * target. Going to that topic is left to the caller, who calls Process again. The terminal scope
 * is set up before the window, so the window is destroyed first. The screen is shared, so its
 * cells can still be read after Process returns.
 */
#include "ui/help_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/sandbox.h"
#include "ui/fake_terminal.h"
#include "ui/recording_terminal.h"
#include "frame/help_file_read.h"

using namespace quillery::ui;
using quillery::ReadHelpFile;
using quillery::ui_test::RecordingScope;
using quillery::test::Sandbox;

namespace {

// Attributes for text, frame and chosen cross-reference. A reference that is not chosen is drawn
// as kText | 0x08, which is 0x1F, the same value as the frame.
constexpr uint8_t kText = 0x17, kFrame = 0x1F, kBar = 0x70;
// An extended key: the character is 0 and the scan code tells it apart from a plain Tab.
constexpr Key kbShiftTab{0, 0x0F};

std::string LongTopic() {
    std::string text = "@@topic 3 Long\n";
    for (int i = 1; i <= 40; ++i)
        text += i == 30 ? "line 30 {1:to the first}\n" : "line " + std::to_string(i) + "\n";
    return text;
}

// A help file in a sandbox and a help window over it where ShowHelp puts it
// (rows 2-24, columns 2-79: text from row 3, column 4, 21 rows).
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.WriteFile("H.HLP",
                      "QUILLERY HELP 1\n"
                      "@@topic 0 Topic Index\n"
                      "Intro line.\n"
                      "@@topic 1 First\n"
                      "See {2:the second} or {3:the long one}.\n"
                      "@@topic 2 Second\n"
                      "Text of two.\n" +
                          LongTopic() +
                          "@@topic 4 Dangling\n"
                          "{77:nowhere}\n");
    }
    std::unique_ptr<HelpWindow> Open(const std::string& name = "H.HLP") {
        // Starts at -1 so that the check for 0 shows that Create has set it.
        int status = -1;
        auto w = HelpWindow::Create(box.Host(name), ReadHelpFile(box.Host(name)), 2, 2, 24, 79, kText, kFrame, kBar, status);
        EXPECT_EQ(status, 0);
        return w;
    }
    // Rows and columns count from 1 as on the screen, while substr counts from 0, hence col - 1.
    static std::string Text(int row, int col, size_t len) { return TheScreen().RowText(row).substr(col - 1, len); }

    Sandbox box;
};

}  // namespace

TEST_F(HelpViewerTest, IndexListsTheTopicsAndEnterFollowsTheChosenOne) {
    // The first reference is chosen at the start, so Down moves to "Second" and Enter returns its
    // topic, 2. Row 4 is the blank line between the text of topic 0 and the list.
    FakeTerminalScope scope{kbDown, kbEnter};
    auto help = Open();
    uint16_t topic = 0;
    EXPECT_EQ(help->Process(topic), HelpCommand::Topic);
    EXPECT_EQ(topic, 2);
    EXPECT_EQ(Text(3, 4, 11), "Intro line.");
    EXPECT_EQ(Text(5, 4, 7), "  First");
    EXPECT_EQ(Text(6, 4, 8), "  Second");
    EXPECT_EQ(Text(7, 4, 6), "  Long");
    EXPECT_EQ(TheScreen().At(5, 6).attr, kText | 0x08);  // a cross-reference not chosen
    EXPECT_EQ(TheScreen().At(6, 6).attr, kBar);          // the chosen one
    // The title is centred in the 78 columns of the window: 13 characters leave 65, half of that
    // is 32, and 2 + 32 gives column 34.
    EXPECT_EQ(Text(2, 34, 13), " Topic Index ");
    EXPECT_EQ(Text(24, 69, 9), " F7-Exit ");
    EXPECT_EQ(TheScreen().At(24, 4).ch, 0xCD);  // everything fits: no "more" indicator
}

TEST_F(HelpViewerTest, TabAndArrowsMoveAmongCrossReferences) {
    struct Case {
        std::vector<Key> keys;
        uint16_t topic;
    };
    const Case cases[] = {
        {{kbEnter}, 2},                   // the first one is chosen at the start
        {{kbTab, kbEnter}, 3},
        {{kbTab, kbTab, kbEnter}, 2},     // round to the first again
        {{kbShiftTab, kbEnter}, 3},       // back from the first to the last
        {{kbRight, kbEnter}, 3},
        {{kbRight, kbLeft, kbEnter}, 2},
    };
    // Each case opens a new window, so the choice starts on the first of topic 1's two references
    // again.
    for (const Case& c : cases) {
        FakeTerminalScope scope;
        for (Key k : c.keys) scope.terminal().Script(k);
        auto help = Open();
        uint16_t topic = 1;
        EXPECT_EQ(help->Process(topic), HelpCommand::Topic);
        EXPECT_EQ(topic, c.topic);
    }
}

TEST_F(HelpViewerTest, LeaveAndIndexKeys) {
    const std::pair<Key, HelpCommand> cases[] = {
        {kbF1, HelpCommand::Leave}, {kbF7, HelpCommand::Leave}, {kbEsc, HelpCommand::Leave},
        {kbF3, HelpCommand::Index},
    };
    for (const auto& [key, command] : cases) {
        FakeTerminalScope scope{key};
        auto help = Open();
        uint16_t topic = 2;
        EXPECT_EQ(help->Process(topic), command);
        // Leave and Index do not touch the topic variable; it still names the topic shown.
        EXPECT_EQ(topic, 2);
        EXPECT_EQ(Text(2, 37, 8), " Second ");
    }
}

TEST_F(HelpViewerTest, LongTopicScrollsAndShowsTheMoreIndicator) {
    RecordingScope scope{kbEnter, kbDown, kbPgDn, kbUp, kbHome, kbEnd, kbEnter};
    auto help = Open();
    uint16_t topic = 3;
    EXPECT_EQ(help->Process(topic), HelpCommand::Topic);
    EXPECT_EQ(topic, 1);
    // A frame is taken at each wait for a key, so f[i] shows the screen before key i and f[i + 1]
    // shows what key i did. Seven keys give seven frames.
    const auto& f = scope.terminal.frames;
    ASSERT_EQ(f.size(), 7u);
    auto first = [&](size_t i) { return f[i].Row(3).substr(3, 8); };
    EXPECT_EQ(first(0), "line 1  ");
    EXPECT_EQ(f[0].Row(23).substr(3, 8), "line 21 ");
    EXPECT_EQ(f[0].Row(24).substr(3, 20), " PgUp/PgDn for more ");
    EXPECT_EQ(first(1), "line 1  ");  // Enter: no cross-reference in view
    EXPECT_EQ(first(2), "line 2  ");  // Down scrolls while none is near
    EXPECT_EQ(first(3), "line 20 ");  // PgDn: the last page
    EXPECT_EQ(f[3].Attr(13, 12), kBar);  // "to the first" on line 30 is now chosen
    EXPECT_EQ(first(4), "line 19 ");     // Up: no cross-reference above, so it scrolls
    EXPECT_EQ(first(5), "line 1  ");     // Home
    EXPECT_EQ(first(6), "line 20 ");     // End
    EXPECT_EQ(f[6].Row(24).substr(3, 20), " PgUp/PgDn for more ");
}

TEST_F(HelpViewerTest, MissingDamagedAndUnknownAreMessagesNotFailures) {
    box.WriteFile("BAD.HLP", "not a help file\n");
    struct Case {
        std::string file;
        uint16_t topic;
        std::string firstLine;
        std::string secondLine;
    };
    const Case cases[] = {
        {"NONE.HLP", 5, "Help file NONE.HLP not found.", ""},
        {"BAD.HLP", 0, "Help file BAD.HLP is damaged.", "Line 1: "},
        {"H.HLP", 99, "Help topic 99 is not in H.HLP.", ""},
    };
    for (const Case& c : cases) {
        FakeTerminalScope scope{kbF3, kbEsc};
        // A window is made even when the file is missing or damaged, and its message takes the
        // place of the topic. F3 and Esc go on working there, so the same window serves both calls
        // of Process.
        auto help = Open(c.file);
        ASSERT_TRUE(help);
        uint16_t topic = c.topic;
        EXPECT_EQ(help->Process(topic), HelpCommand::Index);
        EXPECT_EQ(Text(3, 4, c.firstLine.size()), c.firstLine);
        EXPECT_EQ(Text(4, 4, c.secondLine.size()), c.secondLine);
        EXPECT_EQ(help->Process(topic), HelpCommand::Leave);
    }
}

TEST_F(HelpViewerTest, CrossReferenceToAMissingTopicShowsTheMessage) {
    FakeTerminalScope scope{kbEnter, kbEsc};
    auto help = Open();
    uint16_t topic = 4;
    ASSERT_EQ(help->Process(topic), HelpCommand::Topic);
    EXPECT_EQ(topic, 77);
    // The topic is now 77, as the first call left it. A missing target is found out when it is to
    // be shown, not when its reference is followed.
    EXPECT_EQ(help->Process(topic), HelpCommand::Leave);
    EXPECT_EQ(Text(3, 4, 30), "Help topic 77 is not in H.HLP.");
}

TEST_F(HelpViewerTest, ClosingPutsBackTheScreenAndTheCursor) {
    FakeTerminalScope scope{kbEsc};
    Screen& screen = TheScreen();
    // Each row gets its own character and attribute, so a row put back in the wrong place or left
    // out would show up in the comparison.
    for (int r = 1; r <= kScreenRows; ++r) screen.FillCells(r, 1, kScreenCols, static_cast<uint8_t>('A' + r), static_cast<uint8_t>(r));
    screen.SetCursor(25, 7);
    screen.SetCursorShape(CursorShape::Normal);
    const ScreenArea before = screen.Save(1, 1, 25, 80);
    auto help = Open();
    EXPECT_EQ(screen.GetCursorShape(), CursorShape::Hidden);
    uint16_t topic = 0;
    help->Process(topic);
    // Destroying the window is what restores the cells, the cursor position and its shape; the end
    // of Process does not close it.
    help.reset();
    EXPECT_EQ(screen.Save(1, 1, 25, 80).cells, before.cells);
    EXPECT_EQ(screen.CursorRow(), 25);
    EXPECT_EQ(screen.CursorCol(), 7);
    EXPECT_EQ(screen.GetCursorShape(), CursorShape::Normal);
}

TEST_F(HelpViewerTest, LongLinesBreakAtBlanksOutsideCrossReferences) {
    box.WriteFile("W.HLP", "QUILLERY HELP 1\n@@topic 1 W\n  alpha beta gamma {1:delta epsilon} zeta\n");
    FakeTerminalScope scope{kbEsc};
    int status = -1;
    // Inside 18 columns: text 16 wide from column 3, rows 2-5.
    auto help = HelpWindow::Create(box.Host("W.HLP"), ReadHelpFile(box.Host("W.HLP")), 1, 1, 6, 20, kText, kFrame, kBar, status);
    ASSERT_TRUE(help);
    uint16_t topic = 1;
    help->Process(topic);
    // "  alpha beta gamma" is 18 characters and the width is 16, so the line breaks before gamma.
    // "  gamma delta" would fit, but a reference is kept whole, so delta epsilon moves down
    // together. Each continued row repeats the indent of two blanks.
    EXPECT_EQ(Text(2, 3, 16), "  alpha beta    ");
    EXPECT_EQ(Text(3, 3, 16), "  gamma         ");
    EXPECT_EQ(Text(4, 3, 16), "  delta epsilon ");
    EXPECT_EQ(Text(5, 3, 16), "  zeta          ");
    // The reference starts behind the indent at column 5 and is 13 characters long, so column 17
    // is its last cell.
    EXPECT_EQ(TheScreen().At(4, 5).attr, kBar);
    EXPECT_EQ(TheScreen().At(4, 17).attr, kBar);
}

// A cross-reference of blanks at the end of a broken line keeps its cells.
TEST_F(HelpViewerTest, ABlankCrossReferenceEndingABrokenLineStaysOnIt) {
    box.WriteFile("B.HLP", "QUILLERY HELP 1\n@@topic 1 B\n  alpha {1:      } beta\n");
    FakeTerminalScope scope{kbEsc};
    int status = -1;
    auto help = HelpWindow::Create(box.Host("B.HLP"), ReadHelpFile(box.Host("B.HLP")), 1, 1, 6, 20, kText, kFrame, kBar, status);
    ASSERT_TRUE(help);
    uint16_t topic = 1;
    help->Process(topic);
    EXPECT_EQ(Text(2, 3, 16), "  alpha         ");
    EXPECT_EQ(Text(3, 3, 16), "  beta          ");
    // "  alpha " takes 8 cells from column 3, so the six blanks of the reference lie in columns 11
    // to 16. Adding " beta" would make 19 characters, so the line breaks there. Dropping trailing
    // blanks at the break would take the reference with them.
    for (int col = 11; col <= 16; ++col) EXPECT_EQ(TheScreen().At(2, col).attr, kBar) << col;
    EXPECT_EQ(TheScreen().At(2, 17).attr, kText);
}

TEST_F(HelpViewerTest, RectangleTooSmallIsRefused) {
    FakeTerminalScope scope;
    int status = 0;
    // Rows 2 and 3 hold just the two frame lines, with no row left for text. The second call asks
    // for row 26 on a screen of 25 rows. A refusal gives a null pointer, and here status changes
    // from 0 as well.
    EXPECT_EQ(HelpWindow::Create(box.Host("H.HLP"), ReadHelpFile(box.Host("H.HLP")), 2, 2, 3, 79, kText, kFrame, kBar, status), nullptr);
    EXPECT_NE(status, 0);
    EXPECT_EQ(HelpWindow::Create(box.Host("H.HLP"), ReadHelpFile(box.Host("H.HLP")), 2, 2, 26, 79, kText, kFrame, kBar, status), nullptr);
}

// The wheel scrolls the help three lines a step.
TEST_F(HelpViewerTest, TheWheelScrollsThreeLines) {
    RecordingScope scope;
    scope.terminal.ScriptMouse(MouseEvent::Kind::WheelDown, 10, 10);
    scope.terminal.ScriptMouse(MouseEvent::Kind::WheelDown, 10, 10);
    scope.terminal.ScriptMouse(MouseEvent::Kind::WheelUp, 10, 10);
    scope.terminal.Script(kbEsc);
    auto help = Open();
    uint16_t topic = 3;
    EXPECT_EQ(help->Process(topic), HelpCommand::Leave);
    const auto& f = scope.terminal.frames;
    ASSERT_GE(f.size(), 3u);
    std::vector<std::string> tops;
    for (const auto& frame : f) tops.push_back(frame.Row(3).substr(3, 8));
    // A frame at every wait for a key: after each of the three Downs of a step.
    EXPECT_NE(std::find(tops.begin(), tops.end(), "line 4  "), tops.end());
    EXPECT_NE(std::find(tops.begin(), tops.end(), "line 7  "), tops.end());
    EXPECT_EQ(tops.back(), "line 4  ");
}
