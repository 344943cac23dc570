// The kit's pick list: its keys, what ends its turn, drawing with colours,
// marks and the two item orders.
#include <gtest/gtest.h>

#include "ui/fake_terminal.h"
#include "ui/pick_list.h"
#include "ui/screen.h"

namespace quillery::ui {
namespace {

// Items "Item 1" ... with every third one highlighted, in rows 4-22.
class NumberList : public PickList {
public:
    // The window has 19 rows, 4 to 22. An item takes its text width plus a mark column and two
    // side columns, so 38 gives 41 columns and one item to a row, while 10 gives 13 columns and
    // six items. The error callback holds a pointer to this object, so the list must stay where it
    // was made.
    explicit NumberList(uint16_t count, int textWidth = 38) : PickList(4, 1, 22, 80) {
        SetTextWidth(textWidth);
        SetMarkSymbols("*", "");
        SetItemCount(count);
        SetErrorProc([this](uint16_t n, std::string_view) { errors.push_back(n); });
    }
    std::vector<uint16_t> errors;

protected:
    // Items count from 1. highlight is a second result and is set on each call, so nothing is
    // carried over from another item.
    std::string ItemText(uint16_t index, bool& highlight) override {
        highlight = index % 3 == 0;
        return "Item " + std::to_string(index);
    }
};

std::string Row(int row) { return TheScreen().RowText(row); }

TEST(PickList, CursorKeys) {
    constexpr Key kCtrlQ = CtrlKey('q');
    struct Case {
        const char* name;
        uint16_t start;
        std::vector<Key> keys;
        uint16_t cursor;
        int topItem;  // the item shown on row 4
    };
    // The window shows 19 items, so with 50 items the last top item is 50 - 19 + 1 = 32. PgDn
    // moves cursor and top by 19: from 1 both become 20, and a second one gives cursor 39 while
    // the top stops at 32. PgUp from 50 goes to 31, with the top from 32 to 13. Ctrl-Q waits for a
    // second key and drops it if the pair means nothing.
    const Case cases[] = {
        {"Down", 1, {kbDown}, 2, 1},
        {"Ctrl-X Ctrl-Z", 1, {CtrlKey('x'), CtrlKey('z')}, 3, 1},
        {"Up at the top", 1, {kbUp}, 1, 1},
        {"Ctrl-E Ctrl-W", 5, {CtrlKey('e'), CtrlKey('w')}, 3, 1},
        {"Right and Ctrl-D go on to the next row", 1, {kbRight, CtrlKey('d')}, 3, 1},
        {"Left and Ctrl-S back to the previous row", 4, {kbLeft, CtrlKey('s')}, 2, 1},
        {"Down past the window scrolls one row", 19, {kbDown}, 20, 2},
        {"PgDn", 1, {kbPgDn}, 20, 20},
        {"Ctrl-C", 1, {CtrlKey('c'), CtrlKey('c')}, 39, 32},
        {"PgUp", 50, {kbPgUp}, 31, 13},
        {"Ctrl-R", 50, {CtrlKey('r')}, 31, 13},
        {"End", 1, {kbEnd}, 50, 32},
        {"Home", 50, {kbHome}, 1, 1},
        {"Ctrl-Q Ctrl-C", 1, {kCtrlQ, CtrlKey('c')}, 50, 32},
        {"Ctrl-Q Ctrl-R", 50, {kCtrlQ, CtrlKey('r')}, 1, 1},
        {"Ctrl-Q C", 1, {kCtrlQ, CharKey('c')}, 50, 32},
        {"Ctrl-Q and another key do nothing", 7, {kCtrlQ, CharKey('x')}, 7, 1},
        {"Ins and F2 do nothing", 7, {kbIns, kbF2}, 7, 1},
    };
    for (const Case& c : cases) {
        FakeTerminalScope scope;
        NumberList list(50);
        list.SetCursorIndex(c.start);
        for (Key k : c.keys) scope.terminal().Script(k);
        // Moving the cursor does not end the turn, so an Esc is needed for Process to return.
        scope.terminal().Script(kbEsc);
        EXPECT_EQ(list.Process().command, PickCommand::Leave) << c.name;
        EXPECT_EQ(list.CursorIndex(), c.cursor) << c.name;
        // The blanks behind the number keep a one-digit item apart from a longer one: "Item 2"
        // followed by blanks does not match "Item 20".
        EXPECT_EQ(Row(4).substr(0, 10), ("  Item " + std::to_string(c.topItem) + "    ").substr(0, 10)) << c.name;
    }
}

TEST(PickList, WhatEndsTheTurn) {
    struct Case {
        const char* name;
        Key key;
        PickCommand command;
        uint16_t user;
    };
    const Case cases[] = {
        {"printable character", CharKey('s'), PickCommand::Character, 0},
        {"Enter", kbEnter, PickCommand::Select, 0},
        {"Esc", kbEsc, PickCommand::Leave, 0},
        {"F1", kbF1, PickCommand::Leave, 0},
        {"F7", kbF7, PickCommand::Leave, 0},
        {"added extended key", kbAltF5, PickCommand::User, 201},
        {"added character key, typed with its scan code", kbSpace, PickCommand::User, 200},
        {"added character key, typed without", CharKey(' '), PickCommand::User, 200},
    };
    for (const Case& c : cases) {
        FakeTerminalScope scope{c.key};
        NumberList list(5);
        // Registered as a character without a scan code, it also matches the space bar key that
        // carries one. The result still holds the key as it was pressed.
        ASSERT_TRUE(list.AddCommandKey(CharKey(' '), 200));
        ASSERT_TRUE(list.AddCommandKey(kbAltF5, 201));
        const PickResult r = list.Process();
        EXPECT_EQ(r.command, c.command) << c.name;
        // user is the number given to AddCommandKey and stays 0 for the commands built into the
        // list.
        EXPECT_EQ(r.user, c.user) << c.name;
        EXPECT_EQ(r.key, c.key) << c.name;
    }
    NumberList list(1);
    EXPECT_TRUE(list.AddCommandKey(kbDel, 1));
    EXPECT_FALSE(list.AddCommandKey(kbDel, 2)) << "a key has one command";
}

TEST(PickList, F3OpensHelpAndTheTurnGoesOn) {
    // F3 is handled inside the turn: one call of Process runs the help callback twice and returns
    // at the Esc.
    FakeTerminalScope scope{kbF3, kbF3, kbEsc};
    NumberList list(5);
    int helps = 0;
    list.SetHelpProc([&] { ++helps; });
    EXPECT_EQ(list.Process().command, PickCommand::Leave);
    EXPECT_EQ(helps, 2);
}

TEST(PickList, ErrorsBelow10000EndTheTurnOthersAreOnlyReported) {
    // One Esc is enough for both turns: the first uses it up because 22200 is reported without
    // ending the turn, and the second ends with the pending error 8501.
    FakeTerminalScope scope{kbEsc};
    NumberList list(5);
    list.ReportError(22200, "Too many files");
    EXPECT_EQ(list.Process().command, PickCommand::Leave);
    list.ReportError(8501, "");
    EXPECT_EQ(list.Process().command, PickCommand::Error);
    EXPECT_EQ(list.LastError(), 8501);
    // The callback gets both errors in the order of reporting, whether or not they end the turn.
    EXPECT_EQ(list.errors, (std::vector<uint16_t>{22200, 8501}));
}

TEST(PickList, DrawsMarksAndTheFourColours) {
    struct Case {
        bool mono;
        uint8_t normal, bar, high, highBar;
    };
    // The monochrome set has no separate look for a highlighted item under the bar: both bar
    // colours are 0x70.
    for (const Case& c : {Case{false, 0x17, 0x70, 0x1F, 0x7F}, Case{true, 0x07, 0x70, 0x0F, 0x70}}) {
        FakeTerminalScope scope;
        TheScreen().SetMono(c.mono);
        NumberList list(30);
        list.SetItemMark(2, true);
        // Item 3 is highlighted as a multiple of three and now also has the cursor, so it must get
        // the fourth colour.
        list.SetCursorIndex(3);
        list.Draw();
        // A 38-column text between two side columns, with the mark column in front.
        EXPECT_EQ(Row(4).substr(0, 42), "  Item 1" + std::string(34, ' '));
        EXPECT_EQ(Row(5).substr(0, 9), " *Item 2 ");
        EXPECT_EQ(TheScreen().At(4, 1).attr, c.normal);
        // Column 1 is a side column, 2 the mark, 3 to 40 the text and 41 the other side, so 41 is
        // the last cell of the item and 42 lies beyond it.
        EXPECT_EQ(TheScreen().At(4, 41).attr, c.normal);
        EXPECT_EQ(TheScreen().At(6, 1).attr, c.highBar) << "item 3: highlighted, under the bar";
        EXPECT_EQ(TheScreen().At(6, 41).attr, c.highBar);
        EXPECT_EQ(TheScreen().At(6, 42).attr, c.normal) << "the bar is one item wide";
        EXPECT_EQ(TheScreen().At(9, 2).attr, c.high) << "item 6";
        list.SetCursorIndex(4);
        list.Draw();
        EXPECT_EQ(TheScreen().At(7, 2).attr, c.bar);
        EXPECT_EQ(Row(22).substr(0, 9), "  Item 19");
        // The screen is shared between tests, so the colour mode is put back for those that
        // follow.
        TheScreen().SetMono(false);
    }
}

TEST(PickList, AnItemWiderThanTheWindowLosesItsSideColumns) {
    FakeTerminalScope scope;
    NumberList list(3, 80);
    list.SetItemMark(1, true);
    list.Draw();
    // Text, mark and two sides would need 83 columns, but the window has 80. The mark moves to
    // column 1 and the text follows from column 2.
    EXPECT_EQ(Row(4).substr(0, 8), "*Item 1 ");
    EXPECT_EQ(Row(5).substr(0, 8), " Item 2 ");
}

TEST(PickList, RowWiseAndColumnWiseOrders) {
    // Text width 10: items of 13 columns, six to a row of the window.
    FakeTerminalScope scope;
    NumberList rows(40, 10);
    rows.Draw();
    // Offset 13 in the string is screen column 14, where the second item of a row begins. Six
    // items fill row 4, so item 7 opens row 5.
    EXPECT_EQ(Row(4).substr(13, 8), "  Item 2");
    EXPECT_EQ(Row(5).substr(0, 8), "  Item 7");

    NumberList columns(40, 10);
    columns.SetItemOrder(ItemOrder::ColumnWise);
    columns.Draw();
    EXPECT_EQ(Row(5).substr(0, 8), "  Item 2");
    // Items now run down the 19 rows first, so the second column starts with item 20.
    EXPECT_EQ(Row(4).substr(13, 9), "  Item 20");
    scope.terminal().Script({kbRight, kbDown, kbEsc});
    // Right goes from item 1 to 20, one whole column on, and Down then to 21.
    columns.Process();
    EXPECT_EQ(columns.CursorIndex(), 21) << "Right goes a column on, Down one item";
}

// The mouse on the list: a click moves the cursor to the item under it (in
// either order), a double click is Enter on it, the wheel moves three items,
// and a click beside the items changes nothing.
TEST(PickList, MouseClickDoubleClickAndWheel) {
    using Kind = MouseEvent::Kind;
    FakeTerminalScope scope;
    NumberList rows(40, 10);  // six items of 13 columns to a row
    // Column 15 falls in the second item, which spans columns 14 to 26, and row 5 is the second
    // row: 6 + 2 = 8.
    scope.terminal().ScriptMouse(Kind::Click, 5, 15);  // row 2, column 2: item 8
    // Six items of 13 columns end at column 78, so 79 belongs to no item and the cursor stays on
    // 8. The wheel then adds three, which gives 11.
    scope.terminal().ScriptMouse(Kind::Click, 5, 79);  // beside the sixth column: nothing
    scope.terminal().ScriptMouse(Kind::WheelDown, 12, 3);
    scope.terminal().Script(kbEsc);
    EXPECT_EQ(rows.Process().command, PickCommand::Leave);
    EXPECT_EQ(rows.CursorIndex(), 11);

    NumberList columns(40, 10);
    columns.SetItemOrder(ItemOrder::ColumnWise);
    // The second column starts at item 20, so its third row holds 22. The wheel takes the cursor
    // to 19, and the double click on row 4, column 2 moves it to item 1 and ends the turn like
    // Enter.
    scope.terminal().ScriptMouse(Kind::Click, 6, 15);  // column 2, row 3: item 22
    scope.terminal().ScriptMouse(Kind::WheelUp, 6, 15);
    scope.terminal().ScriptMouse(Kind::DoubleClick, 4, 2);
    const PickResult r = columns.Process();
    EXPECT_EQ(r.command, PickCommand::Select);
    EXPECT_EQ(columns.CursorIndex(), 1);
    EXPECT_TRUE(scope.terminal().ScriptDone());

    // A click on the window's empty part keeps the cursor.
    NumberList few(3);
    few.SetCursorIndex(2);
    // Three items fill rows 4 to 6, so row 20 is inside the window but holds no item.
    scope.terminal().ScriptMouse(Kind::Click, 20, 3);
    scope.terminal().Script(kbEsc);
    few.Process();
    EXPECT_EQ(few.CursorIndex(), 2);
}

}  // namespace
}  // namespace quillery::ui
