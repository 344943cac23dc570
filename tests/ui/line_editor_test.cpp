/*
 * Runs the one-line editor on scripted keys and checks the returned flag, the edited text and the
 * screen. EditLine works on the caller's string: accepting stores the new text there, cancelling
 * leaves the old one. Most editing rules are rows of one table; scrolling and cursor cases go
 * through RunRecorded, which keeps a picture of the screen before each key. A script has to end in
 * a key that accepts or cancels, as other keys keep the editor waiting.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/fake_terminal.h"
#include "ui/keyboard.h"
#include "ui/recording_terminal.h"

using namespace quillery::ui;
using quillery::ui_test::RecordingScope;
using quillery::ui_test::RecordingTerminal;

namespace {

// One row of the editing table. The last three fields have defaults and are filled by position, so
// a row that sets maxLen must also spell out forceUpper and trimBlanks.
struct EditCase {
    const char* what;
    std::string start;
    std::vector<Key> keys;
    bool accepted;
    std::string result;
    bool forceUpper = false;
    bool trimBlanks = false;
    int maxLen = 255;
};

std::vector<Key> Typed(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(CharKey(c));
    return keys;
}

// Joins runs of typed text and single special keys into one script, in the order given.
std::vector<Key> Join(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> keys;
    for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
    return keys;
}

// Runs the editor on a recording terminal; frames[i] is the state before key i.
struct Recorded {
    bool accepted;
    std::string text;
    std::vector<RecordingTerminal::Frame> frames;
    std::string Row(size_t frame, int row) const { return frames[frame].Row(row); }
};
// text is taken by value, so the caller's string stays as it was and the edited one comes back in
// the result. The terminal lives just as long as this call, so the frames are copied out in the
// return.
Recorded RunRecorded(int row, int col, std::string_view prompt, int width, const LineEditOptions& options,
                     std::string text, const std::vector<Key>& keys) {
    RecordingScope scope;
    for (Key k : keys) scope.terminal.Script(k);
    const bool accepted = EditLine(row, col, prompt, width, options, text);
    // A key left over means that the editor ended earlier than the script expects.
    EXPECT_TRUE(scope.terminal.ScriptDone());
    return {accepted, text, scope.terminal.frames};
}

}  // namespace

TEST(EditLine, EditingKeys) {
    const Key kbCtrlLeft{0, scan::CtrlLeft}, kbCtrlRight{0, scan::CtrlRight}, kbF5{0, scan::F5};
    // Cursor moves are checked through the place where the next character lands. In "one two
    // three" the cursor starts behind the text at 13; Ctrl-Left goes to 8, then to 4, so X gives
    // "one Xtwo three". A full text behaves differently by mode: insert drops the typed character,
    // overtype replaces one, as the length does not grow.
    const EditCase cases[] = {
        {"typing goes after the text", "AB", Join({Typed("cd"), {kbEnter}}), true, "ABcd"},
        {"Home then typing inserts in front", "BC", {kbHome, CharKey('A'), kbEnter}, true, "ABC"},
        {"Backspace takes the character left of the cursor", "ABCD",
         {kbLeft, kbBackspace, kbEnter}, true, "ABD"},
        {"Backspace at the start does nothing", "ab", {kbHome, kbBackspace, kbEnter}, true, "ab"},
        {"Del takes the character under the cursor", "ABCD", {kbHome, kbDel, kbEnter}, true, "BCD"},
        {"Del at the end does nothing", "ab", {kbDel, kbEnter}, true, "ab"},
        {"Right stops at the end", "ab", Join({{kbRight, kbRight}, Typed("c"), {kbEnter}}), true, "abc"},
        {"Ins switches to overtype", "ABCD", Join({{kbHome, kbIns}, Typed("xy"), {kbEnter}}), true,
         "xyCD"},
        {"overtype at the end appends", "AB", {kbIns, CharKey('c'), kbEnter}, true, "ABc"},
        {"Ins twice is insert again", "AB", {kbHome, kbIns, kbIns, CharKey('x'), kbEnter}, true, "xAB"},
        {"Ctrl-Y empties the field", "ABC", {CtrlKey('y'), CharKey('z'), kbEnter}, true, "z"},
        {"Ctrl-Left goes to the start of words", "one two three",
         {kbCtrlLeft, kbCtrlLeft, CharKey('X'), kbEnter}, true, "one Xtwo three"},
        {"Ctrl-Right goes to the next word", "one two",
         {kbHome, kbCtrlRight, CharKey('_'), kbEnter}, true, "one _two"},
        {"other extended keys are ignored", "a",
         {kbF5, kbUp, kbPgDn, kbF1, kbF3, CharKey('b'), kbEnter}, true, "ab"},
        {"control characters are not typed", "a", {kbTab, CtrlKey('a'), kbEnter}, true, "a"},
        {"code page 437 letters are typed", "", {Key{0x84, 0}, kbEnter}, true, "\x84"},
        {"an empty text can be accepted", "abc", {CtrlKey('y'), kbEnter}, true, ""},
        {"Esc cancels and keeps the text", "keep", {CharKey('x'), kbBackspace, kbBackspace, kbEsc},
         false, "keep"},
        {"forceUpper raises typed letters only", "ab", Join({Typed("c1d"), {kbEnter}}), true, "abC1D",
         true},
        {"trimBlanks strips both ends", "", Join({Typed("  a b "), {kbEnter}}), true, "a b", false,
         true},
        {"without trimBlanks blanks stay", "", Join({Typed("  a b "), {kbEnter}}), true, "  a b "},
        {"a cancelled text is not trimmed", " a ", {kbEsc}, false, " a ", false, true},
        {"maxLen stops typing", "", Join({Typed("abcde"), {kbEnter}}), true, "abc", false, false, 3},
        {"a full text does not push characters out", "abc", {kbHome, CharKey('x'), kbEnter}, true,
         "abc", false, false, 3},
        {"overtype still works in a full text", "abc", {kbHome, kbIns, CharKey('x'), kbEnter}, true,
         "xbc", false, false, 3},
        {"a start text longer than maxLen is cut", "abcdef", {kbEnter}, true, "abcd", false, false, 4},
    };
    for (const EditCase& c : cases) {
        // A new terminal for each case, so keys left over from one that failed cannot reach the
        // next.
        FakeTerminalScope scope;
        for (Key k : c.keys) scope.terminal().Script(k);
        LineEditOptions options;
        options.forceUpper = c.forceUpper;
        options.trimBlanks = c.trimBlanks;
        options.maxLen = c.maxLen;
        // Both the start text and the result; on a cancelled edit it must come back untouched,
        // even with trimBlanks set.
        std::string text = c.start;
        EXPECT_EQ(EditLine(25, 1, "Prompt: ", 40, options, text), c.accepted) << c.what;
        EXPECT_EQ(text, c.result) << c.what;
        EXPECT_TRUE(scope.terminal().ScriptDone()) << c.what;
    }
}

TEST(EditLine, EveryCancelKeyCancelsAndOthersDoNot) {
    LineEditOptions options;
    options.cancelKeys = {kbEsc, kbF1};
    // The third key is Esc as a bare character without a scan code; it has to match the kbEsc in
    // the list. The x typed before each cancel shows that the edit is thrown away.
    for (Key cancel : {kbEsc, kbF1, CharKey('\x1b')}) {
        FakeTerminalScope scope{CharKey('x'), cancel};
        std::string text = "old";
        EXPECT_FALSE(EditLine(25, 1, "", 10, options, text));
        EXPECT_EQ(text, "old");
    }
    // F7 is no cancel key here: it is ignored and Enter still accepts.
    FakeTerminalScope scope{kbF7, CharKey('x'), kbEnter};
    std::string text = "old";
    EXPECT_TRUE(EditLine(25, 1, "", 10, options, text));
    EXPECT_EQ(text, "oldx");
}

TEST(EditLine, PromptFieldAndFinalLook) {
    FakeTerminalScope scope{CharKey('!'), kbEnter};
    Screen& screen = TheScreen();
    // Sets a place and shape unlike those the editor uses, so the checks at the end show that they
    // were put back.
    screen.SetCursor(3, 7);
    screen.SetCursorShape(CursorShape::Hidden);
    LineEditOptions options;
    options.promptAttr = 0x17;
    options.fieldAttr = 0x4F;
    std::string text = "hello";
    ASSERT_TRUE(EditLine(10, 5, "Name: ", 8, options, text));
    // "Name: " fills columns 5 to 10 and the field of 8 cells columns 11 to 18. The six characters
    // of "hello!" leave two blanks in the field's colour.
    EXPECT_EQ(screen.RowText(10).substr(4, 14), "Name: hello!  ");
    EXPECT_EQ(screen.At(10, 5).attr, 0x17);
    EXPECT_EQ(screen.At(10, 11).attr, 0x4F);
    EXPECT_EQ(screen.At(10, 18).attr, 0x4F);  // the field's last cell
    EXPECT_EQ(screen.At(10, 19).attr, 0x07);  // nothing beyond the field
    // The cursor is put back where and how it was.
    EXPECT_EQ(screen.CursorRow(), 3);
    EXPECT_EQ(screen.CursorCol(), 7);
    EXPECT_EQ(screen.GetCursorShape(), CursorShape::Hidden);
}

TEST(EditLine, LongTextScrollsSideways) {
    LineEditOptions options;
    options.maxLen = 20;
    // Field of 5 cells at column 3 (no prompt).
    const Recorded r = RunRecorded(25, 3, "", 5, options, "",
                                   Join({Typed("abcdefgh"), {kbHome, kbRight, kbEnd, kbLeft, kbEnter}}));
    ASSERT_TRUE(r.accepted);
    EXPECT_EQ(r.text, "abcdefgh");
    // Eight letters and five more keys make 13 frames, and frame i shows the state before key i.
    ASSERT_EQ(r.frames.size(), 13u);
    // Screen columns 3 to 7, the five cells of the field; Row gives a string counted from 0.
    auto field = [&](size_t i) { return r.Row(i, 25).substr(2, 5); };
    EXPECT_EQ(field(0), "     ");
    EXPECT_EQ(r.frames[0].cursorCol, 3);
    EXPECT_EQ(field(4), "abcd ");  // four typed, the cursor on the fifth cell
    EXPECT_EQ(r.frames[4].cursorCol, 7);
    // With five letters typed the cursor stands behind the e. The field keeps a cell for it, so
    // the text moves one to the left and the cursor stays on column 7.
    EXPECT_EQ(field(5), "bcde ");  // the fifth pushes the text left
    EXPECT_EQ(r.frames[5].cursorCol, 7);
    EXPECT_EQ(field(8), "efgh ");
    EXPECT_EQ(field(9), "abcde");  // Home
    EXPECT_EQ(r.frames[9].cursorCol, 3);
    EXPECT_EQ(field(10), "abcde");  // Right moves inside the field
    EXPECT_EQ(r.frames[10].cursorCol, 4);
    EXPECT_EQ(field(11), "efgh ");  // End
    EXPECT_EQ(r.frames[11].cursorCol, 7);
    // The cursor goes from behind the h onto it, column 6, which is still inside the field, so the
    // view stays on "efgh".
    EXPECT_EQ(field(12), "efgh ");  // Left: no scroll needed
    EXPECT_EQ(r.frames[12].cursorCol, 6);
    // Once left, the field shows the text from its start.
    EXPECT_EQ(TheScreen().RowText(25).substr(2, 5), "abcde");
}

TEST(EditLine, FieldAsWideAsTheTextNeverScrolls) {
    LineEditOptions options;
    // The limit equals the field width, so the whole text fits and there is nothing to scroll. The
    // price is that the cursor leaves the field: after three letters it stands on column 4. The d
    // is refused because the text is full.
    options.maxLen = 3;
    const Recorded r = RunRecorded(5, 1, "", 3, options, "", Join({Typed("abcd"), {kbEnter}}));
    EXPECT_EQ(r.text, "abc");
    EXPECT_EQ(r.Row(3, 5).substr(0, 3), "abc");
    EXPECT_EQ(r.frames[3].cursorCol, 4);  // behind the full text, after the field
}

TEST(EditLine, FieldIsCutAtTheScreenEdge) {
    LineEditOptions options;
    options.maxLen = 10;
    // "P:" takes columns 75 and 76, which leaves 4 cells up to column 80 of the 10 asked for. The
    // text may still grow to maxLen; just the view is narrower, so the end shows "def" with the
    // cursor on the last cell.
    const Recorded r = RunRecorded(1, 75, "P:", 10, options, "", Join({Typed("abcdef"), {kbEnter}}));
    EXPECT_EQ(r.text, "abcdef");
    EXPECT_EQ(r.frames.back().Row(1).substr(74, 6), "P:def ");
    EXPECT_EQ(r.frames.back().cursorCol, 80);
}

TEST(EditLine, CursorShapeShowsInsertOrOvertype) {
    // The first Ins turns overtype on, shown by the block in frame 1, and the second turns it off
    // again. The text "ab" fills columns 1 and 2, which puts the cursor on 3.
    const Recorded r = RunRecorded(25, 1, "", 10, LineEditOptions{}, "ab", {kbIns, kbIns, kbEnter});
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[0].shape, CursorShape::Normal);
    EXPECT_EQ(r.frames[1].shape, CursorShape::Block);
    EXPECT_EQ(r.frames[2].shape, CursorShape::Normal);
    EXPECT_EQ(r.frames[0].cursorCol, 3);  // starts behind the text
}

TEST(EditLine, CancelledFieldShowsTheOldText) {
    FakeTerminalScope scope{CtrlKey('y'), CharKey('n'), CharKey('e'), CharKey('w'), kbEsc};
    std::string text = "old";
    EXPECT_FALSE(EditLine(25, 1, "", 10, LineEditOptions{}, text));
    // By the time of Esc the field showed "new". It is drawn again from the old text and filled
    // with blanks to its width of 10.
    EXPECT_EQ(TheScreen().RowText(25).substr(0, 10), "old       ");
}
