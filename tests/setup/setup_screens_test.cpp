// The setup menu and its three screens: every row, column and attribute with
// the values shown, the item keys (digit and hot letter), the keys that leave,
// F3 to each screen's topic with the cursor back on the "0", and the main
// screen given back when the menu is left.
#include "setup/setup_command.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "settings/config_record.h"
#include "setup/setup_fixture.h"

namespace quillery::test {
namespace {

using ui::CharKey;

// One menu row to check. hot is a mask laid under text, with a caret below each character that
// stands out: "^   ^" under "1 - General" marks the 1 and the G, the two keys that choose the
// item.
struct Line {
    int row;
    std::string_view text;
    std::string_view hot;
};

// Checks the layout that the menu and its three screens share, so a test passes just the title and
// its items. The area to the right of an item is not checked here, because some screens show a
// value there; the tests check those with ExpectValue.
void ExpectForm(const ui::Screen& s, std::string_view title, const std::vector<Line>& items) {
    ExpectMenuText(s, 1, 1, title, std::string(title.size(), '^'));
    ExpectBlankFrom(s, 1, static_cast<int>(title.size()) + 1);
    EXPECT_EQ(Cols(s, 2, 1, 80), std::string(80, ' '));
    EXPECT_EQ(Cols(s, 3, 1, 4), "    ");
    for (const Line& line : items) ExpectMenuText(s, line.row, 5, line.text, line.hot);
    ExpectMenuText(s, 25, 1, "Selection: 0", "^^^^^^^^^^^^");
    ExpectBlankFrom(s, 25, 13);
    // "Selection: 0" takes 12 columns from column 1, so column 12 is the 0 itself.
    EXPECT_EQ(s.CursorRow(), 25);
    EXPECT_EQ(s.CursorCol(), 12);
    EXPECT_EQ(s.GetCursorShape(), ui::CursorShape::Normal);
    // The lowest item of the screens is on row 19, so a cell on row 24 shows the bare window
    // background.
    EXPECT_EQ(s.At(24, 40).attr, 0x17) << "the window is cleared in 0x17";
}

using SetupScreens = SetupTest;

TEST_F(SetupScreens, MenuRowsAndTheMainScreenBackAfterLeaving) {
    MainList(DisplayMode::Short);
    RecordingScope scope{ui::kbEsc};
    // The pattern replaces the list on the screen before the snapshot, so a cell that the menu
    // changes and does not put back makes the comparison at the end fail.
    FillScreenWithPattern();
    const ScreenImage before = Snapshot(ui::TheScreen());
    SetupCommand(Context());
    ExpectForm(scope.Shown(), "Setup",
               {{3, "1 - General", "^   ^"}, {5, "2 - Macro Printer", "^         ^"}, {7, "3 - Macro Editor", "^         ^"}});
    EXPECT_EQ(Snapshot(ui::TheScreen()), before);
}

TEST_F(SetupScreens, GeneralRowsAndValues) {
    // verifyExit is not set here, so the "Yes" expected on row 7 is the value the fixture starts
    // with.
    settings.verifyOverwrite = false;
    settings.sortOrder = SortOrder::DateTime;
    settings.displayMode = DisplayMode::Long;
    Run(SetupGeneral, {ui::kbEsc});
    const ui::Screen& s = Wait(0);
    ExpectForm(s, "Setup: General",
               {{3, "1 - Verify File Overwrites", "^   ^"},
                {5, "2 - Sort File List By", "^   ^"},
                {7, "3 - Verify Exit From Program", "^                    ^"},
                {9, "4 - File Display Mode", "^   ^"}});
    ExpectValue(s, 3, 50, "No");
    ExpectValue(s, 5, 50, "Date and Time");
    ExpectValue(s, 7, 50, "Yes");
    ExpectValue(s, 9, 50, "Long filenames");
    // The first item has 26 characters from column 5 and ends in column 30. Columns 31 to 49, up
    // to the value at 50, must therefore be blank.
    EXPECT_EQ(Cols(s, 3, 31, 49), std::string(19, ' '));
}

TEST_F(SetupScreens, MacroPrinterRowsAndValues) {
    settings.outputMode = OutputMode::Presentation;
    settings.crossReference = true;
    settings.boldCommands = false;
    settings.tabSet = 1;
    settings.headerFontSize = HeaderFontSize::Large;
    settings.outputDirectory = "C:\\OUT\\";
    Run(SetupMacroPrinter, {ui::kbEsc});
    const ui::Screen& s = Wait(0);
    ExpectForm(s, "Setup: Macro Printer",
               {{3, "1 - Output Mode", "^   ^"},
                {5, "2 - Use Line Numbers", "^       ^"},
                {7, "3 - Bold Macro Commands", "^   ^"},
                {9, "4 - Use Dot '\xF9' for Space Character", "^       ^    ^"},
                {11, "5 - Use Genuine Tabs", "^               ^"},
                {13, "6 - Cross Reference Variables", "^         ^"},
                {15, "7 - Tab Set", "^       ^"},
                {17, "8 - Font Size For Header", "^   ^"},
                {19, "9 - Output Directory", "^           ^"}});
    // The trailing blanks belong to the expected text. This value and "Every .5 inches " both fill
    // 16 columns, 45 to 60.
    ExpectValue(s, 3, 45, "Presentation    ");
    // Rows 5, 9 and 11 show settings that this test leaves as the fixture made them.
    for (int row : {5, 9, 11}) ExpectValue(s, row, 45, "Yes");
    ExpectValue(s, 7, 45, "No");
    ExpectValue(s, 13, 45, "Yes");
    ExpectValue(s, 15, 45, "Every .5 inches ");
    ExpectValue(s, 17, 45, "Large");
    ExpectValue(s, 19, 45, "C:\\OUT\\");
}

TEST_F(SetupScreens, MacroEditorRowsAndValues) {
    settings.editorName = "ME.EXE";
    settings.editorLocation = "C:\\WP51\\";
    // The two blanks between the options must reach the screen unchanged.
    settings.editorOptions = "-a  -b";
    Run(SetupMacroEditor, {ui::kbEsc});
    const ui::Screen& s = Wait(0);
    ExpectForm(s, "Setup: Macro Editor",
               {{3, "1 - Macro Editor", "^   ^"},
                {5, "3 - Location of Macro Editor", "^   ^"},
                {7, "4 - Command Line Options", "^   ^"}});
    ExpectValue(s, 3, 40, "ME.EXE");
    ExpectValue(s, 5, 40, "C:\\WP51\\");
    ExpectValue(s, 7, 40, "-a  -b");
    // The options fill six columns, 40 to 45, so the rest of the row starts at 46.
    ExpectBlankFrom(s, 7, 46);
}

TEST_F(SetupScreens, ATabSetValueOtherThanOneOrTwoShowsNothing) {
    settings.tabSet = 0;
    Run(SetupMacroPrinter, {ui::kbEsc});
    // "7 - Tab Set" ends in column 15, so a blank row from 16 on means that no value text was
    // drawn.
    ExpectBlankFrom(Wait(0), 15, 16);
}

TEST_F(SetupScreens, DigitAndHotLetterEachPerformTheItemInEitherCase) {
    // V, then 1, then v: Verify File Overwrites No, Yes, No.
    Run(SetupGeneral, {CharKey('V'), CharKey('n'), CharKey('1'), CharKey('y'), CharKey('v'), CharKey('N'),
                       ui::kbEnter});
    EXPECT_FALSE(settings.verifyOverwrite);
    // Wait(n) is the screen at the wait for key n, counted from 0. Each change takes two keys, the
    // item and the answer, so the screen is back with the new value at Wait(2) and Wait(4), while
    // the odd waits in between show the question.
    ExpectValue(Wait(2), 3, 50, "No");
    ExpectValue(Wait(4), 3, 50, "Yes");
    ExpectValue(final, 3, 50, "No");
    // The question "Yes (No)" fills columns 50 to 57 and the answer "No" just 50 and 51, so 52 to
    // 57 are where a remainder would show.
    EXPECT_EQ(Cols(final, 3, 52, 57), "      ") << "nothing left of the question";
}

TEST_F(SetupScreens, TheToggleShowsBothAnswersWithTheCursorOnTheCurrentOne) {
    Run(SetupMacroPrinter, {CharKey('t'), ui::kbEnter, ui::kbEsc});
    const ui::Screen& asking = Wait(1);
    // The cursor stands on the Y in column 45 because the current value is Yes, and Enter then
    // takes the answer under the cursor.
    EXPECT_EQ(Cols(asking, 11, 45, 52), "Yes (No)");
    EXPECT_EQ(asking.CursorRow(), 11);
    EXPECT_EQ(asking.CursorCol(), 45);
    EXPECT_TRUE(settings.genuineTabs) << "Enter keeps the value";
    ExpectValue(Wait(2), 11, 45, "Yes");
    ExpectBlankFrom(Wait(2), 11, 48);
}

// Every Yes/No item of the two screens, by its letter: the field it changes.
TEST_F(SetupScreens, EveryYesNoItemChangesItsOwnField) {
    struct Case {
        std::function<void(const CommandContext&)> screen;
        char letter;
        int row, col;
        // A pointer to member lets one loop read and change a different field for each case.
        bool ConfigRecord::*field;
    };
    const std::vector<Case> cases{
        {SetupGeneral, 'V', 3, 50, &ConfigRecord::verifyOverwrite},
        {SetupGeneral, 'P', 7, 50, &ConfigRecord::verifyExit},
        {SetupMacroPrinter, 'L', 5, 45, &ConfigRecord::lineNumbers},
        {SetupMacroPrinter, 'B', 7, 45, &ConfigRecord::boldCommands},
        {SetupMacroPrinter, 'D', 9, 45, &ConfigRecord::dotForSpace},
        {SetupMacroPrinter, 'T', 11, 45, &ConfigRecord::genuineTabs},
        {SetupMacroPrinter, 'R', 13, 45, &ConfigRecord::crossReference},
    };
    for (const Case& c : cases) {
        // Each case starts from default settings, so a change made by the case before it cannot
        // hide or cause a failure.
        settings = ConfigRecord{};
        const bool before = settings.*c.field;
        ConfigRecord expected = settings;
        expected.*c.field = !before;
        // The answer is the opposite of the default, since answering with the current value would
        // leave nothing to detect. Comparing the whole record afterwards also catches an item that
        // writes to a second field.
        Run(c.screen, {CharKey(c.letter), CharKey(before ? 'N' : 'Y'), ui::kbEsc});
        EXPECT_EQ(settings, expected) << c.letter;
        // "No " is checked with its blank, because a Y, e, s left over from the longer answer
        // would show in the third column.
        ExpectValue(final, c.row, c.col, before ? "No " : "Yes");
    }
}

TEST_F(SetupScreens, KeysThatAreNoItemLeaveTheScreen) {
    // '5' is the first digit past the four items of this screen. Each script holds a single key,
    // so the screen has to return on that key and not wait for another.
    for (const ui::Key key : {ui::kbEsc, ui::kbEnter, ui::kbF1, ui::kbDown, CharKey('0'), CharKey('x'), CharKey('5')}) {
        settings = ConfigRecord{};
        Run(SetupGeneral, {key});
        EXPECT_EQ(settings, ConfigRecord{});
    }
}

TEST_F(SetupScreens, TwoOnTheMacroEditorScreenReturnsToTheMenu) {
    // The items of this screen are numbered 1, 3 and 4, so 2 matches none of them and leaves. The
    // last Esc is then read by the menu.
    Run(SetupCommand, {CharKey('3'), CharKey('2'), ui::kbEsc});
    EXPECT_EQ(Cols(Wait(1), 1, 1, 19), "Setup: Macro Editor");
    // The blank after "Setup" matters: the titles of the three screens have a colon in that place.
    EXPECT_EQ(Cols(Wait(2), 1, 1, 6), "Setup ");
    EXPECT_EQ(Cols(Wait(2), 3, 5, 15), "1 - General");
}

TEST_F(SetupScreens, TheMenuOpensEachScreenByDigitOrLetterAndIsDrawnAgainAfter) {
    // Odd waits are inside a screen and even ones are back in the menu. P opens Macro Printer a
    // second time, now by its letter, after 2 has opened it by its digit.
    Run(SetupCommand, {CharKey('g'), ui::kbEsc, CharKey('2'), ui::kbEsc, CharKey('E'), ui::kbEsc, CharKey('P'),
                       ui::kbEsc, ui::kbEsc});
    EXPECT_EQ(Cols(Wait(1), 1, 1, 14), "Setup: General");
    EXPECT_EQ(Cols(Wait(2), 1, 1, 6), "Setup ");
    // The General screen has an item on row 9 while the menu ends at row 7, so this row shows
    // whether the menu cleared the window before drawing.
    ExpectBlankFrom(Wait(2), 9, 1);
    EXPECT_EQ(Cols(Wait(3), 1, 1, 20), "Setup: Macro Printer");
    EXPECT_EQ(Cols(Wait(5), 1, 1, 19), "Setup: Macro Editor");
    EXPECT_EQ(Cols(Wait(7), 1, 1, 20), "Setup: Macro Printer");
}

TEST_F(SetupScreens, F3OpensEachScreensTopicAndComesBackToTheSelection) {
    struct Case {
        std::function<void(const CommandContext&)> screen;
        int topic;
    };
    for (const Case& c : std::vector<Case>{{SetupCommand, 4}, {SetupGeneral, 5}, {SetupMacroPrinter, 6},
                                           {SetupMacroEditor, 3}}) {
        // The first Esc closes the topic and the second leaves the screen, so Wait(1) shows the
        // topic and Wait(2) the screen restored.
        Run(c.screen, {ui::kbF3, ui::kbEsc, ui::kbEsc});
        EXPECT_TRUE(ShowsTopic(Wait(1), c.topic)) << c.topic << ": " << Wait(1).RowText(2);
        const ui::Screen& back = Wait(2);
        // Row 2 is blank on the setup screens, so topic text that was not removed would show here.
        EXPECT_EQ(back.RowText(2), std::string(80, ' ')) << c.topic;
        EXPECT_EQ(Cols(back, 25, 1, 12), "Selection: 0");
        EXPECT_EQ(back.CursorRow(), 25);
        EXPECT_EQ(back.CursorCol(), 12);
    }
}

TEST_F(SetupScreens, F3InEachOneKeyMenuOpensItsTopic) {
    struct Case {
        std::function<void(const CommandContext&)> screen;
        char item;
        int topic;
    };
    const std::vector<Case> cases{
        {SetupGeneral, 'S', 0},      {SetupGeneral, 'F', 0},      {SetupMacroPrinter, 'O', 15},
        {SetupMacroPrinter, 'S', 15}, {SetupMacroPrinter, 'F', 0}, {SetupMacroEditor, 'M', 2},
    };
    for (const Case& c : cases) {
        settings = ConfigRecord{};
        // The waits run: 0 the screen, 1 the item's one-key menu, 2 the topic, 3 the one-key menu
        // again. The three Escs close the topic, the one-key menu and the screen in turn.
        Run(c.screen, {CharKey(c.item), ui::kbF3, ui::kbEsc, ui::kbEsc, ui::kbEsc});
        // Topic 0 is also accepted when row 2 shows the heading of the topic index.
        EXPECT_TRUE(ShowsTopic(Wait(2), c.topic) || (c.topic == 0 && Wait(2).RowText(2).find("Topic Index") !=
                                                                           std::string::npos))
            << c.item << ": " << Wait(2).RowText(2);
        EXPECT_EQ(Wait(3).RowText(25), Wait(1).RowText(25)) << "the menu again";
        // Leaving the one-key menu with Esc must not store a choice, even after a visit to the
        // help.
        EXPECT_EQ(settings, ConfigRecord{}) << c.item;
    }
}

}  // namespace
}  // namespace quillery::test
