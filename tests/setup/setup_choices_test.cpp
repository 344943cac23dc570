// The one-key menus of the setup screens: their texts and hot letters, what
// each choice stores and shows, the output-mode menu with and without the
// Shell, Tab Set, the display mode with the sort order it brings, and the
// main list given the new order and layout.
#include <gtest/gtest.h>

#include "browser/main_list.h"
#include "settings/config_record.h"
#include "setup/setup_command.h"
#include "setup/setup_fixture.h"

namespace quillery::test {
namespace {

using ui::CharKey;

using SetupChoices = SetupTest;

// Without the Shell the Clipboard modes are not on offer, so a stored ClipboardSave is shown as WP
// Doc and becomes WPDoc in the settings too. The keys open the menu (1), give a key that is no
// choice (5), open it again (o), give another (6) and leave. One Esc is enough to leave the
// screen, so a key that is no choice has to close the menu by itself. Wait(0) is the screen before
// the first key took effect, Wait(1) the open menu about to read the 5.
TEST_F(SetupChoices, OutputModeMenuWithoutTheShellHasFourChoices) {
    settings.outputMode = OutputMode::ClipboardSave;
    Run(SetupMacroPrinter, {CharKey('1'), CharKey('5'), CharKey('o'), CharKey('6'), ui::kbEsc});
    ExpectValue(Wait(0), 3, 45, "WP Doc          ");
    ExpectMenuText(Wait(1), 25, 1, "1 DOS Text; 2 WP Doc; 3 Presentation; 4 Printer: 0",
                   "^^^         ^^^       ^^^             ^  ^       ^");
    ExpectBlankFrom(Wait(1), 25, 51);
    // The prompt fills columns 1 to 50, so the cursor stands on the 0 that ends it.
    EXPECT_EQ(Wait(1).CursorCol(), 50);
    EXPECT_EQ(settings.outputMode, OutputMode::WPDoc) << "5 and 6 change nothing";
    ExpectValue(final, 3, 45, "WP Doc          ");
    ExpectMenuText(final, 25, 1, "Selection: 0", "^^^^^^^^^^^^");
}

TEST_F(SetupChoices, OutputModeMenuUnderTheShellHasSixAndFourIsPrinter) {
    // This sets the variable and repeats the detection, so it has to come before Run for the
    // screen to find the Shell; the stored Clipboard mode is then shown as it is. Presentation has
    // the letter P, so Printer answers to r.
    UnderShell();
    settings.outputMode = OutputMode::ClipboardAppend;
    Run(SetupMacroPrinter, {CharKey('o'), CharKey('r'), ui::kbEsc});
    ExpectValue(Wait(0), 3, 45, "Clipboard Append");
    ExpectMenuText(Wait(1), 25, 1,
                   "1 DOS Text; 2 WP Doc; 3 Presentation; 4 Printer; 5 Clip Append; 6 Clip Save: 0",
                   "^^^         ^^^       ^^^             ^  ^       ^      ^       ^      ^     ^");
    EXPECT_EQ(settings.outputMode, OutputMode::Printer);
    ExpectValue(final, 3, 45, "Printer         ");
}

TEST_F(SetupChoices, EveryOutputModeByDigitAndLetter) {
    UnderShell();
    struct Case {
        char key;
        OutputMode mode;
        std::string_view shown;
    };
    // The padded texts are 16 characters long, the width of "Clipboard Append", so they also check
    // that the rest of the field is blank and in the value attribute.
    for (const Case& c : {Case{'1', OutputMode::DosText, "DOS Text        "}, Case{'d', OutputMode::DosText, "DOS Text"},
                          Case{'w', OutputMode::WPDoc, "WP Doc          "}, Case{'3', OutputMode::Presentation, "Presentation"},
                          Case{'P', OutputMode::Presentation, "Presentation"}, Case{'4', OutputMode::Printer, "Printer"},
                          Case{'5', OutputMode::ClipboardAppend, "Clipboard Append"},
                          Case{'a', OutputMode::ClipboardAppend, "Clipboard Append"},
                          Case{'6', OutputMode::ClipboardSave, "Clipboard Save  "},
                          Case{'s', OutputMode::ClipboardSave, "Clipboard Save"}}) {
        // Each case starts from a mode other than the one it expects, so a key that does nothing
        // fails: Printer starts from DosText, the others from Printer.
        settings.outputMode = OutputMode::Printer == c.mode ? OutputMode::DosText : OutputMode::Printer;
        Run(SetupMacroPrinter, {CharKey('1'), CharKey(c.key), ui::kbEsc});
        EXPECT_EQ(settings.outputMode, c.mode) << c.key;
        ExpectValue(final, 3, 45, c.shown);
    }
}

TEST_F(SetupChoices, TabSetTakesOnlyTheDigitsAndLeavesNoStrayCharacter) {
    // Both choices begin with "Every", so the menu has no hot letters. The e closes it without a
    // change, s picks Tab Set again and 2 chooses; Wait(3) is therefore the second menu, before
    // the 2 is taken.
    Run(SetupMacroPrinter, {CharKey('7'), CharKey('e'), CharKey('s'), CharKey('2'), ui::kbEsc});
    ExpectMenuText(Wait(1), 25, 1, "1 Every .25 inches; 2 Every .5 inches: 0",
                   "^                   ^                  ^");
    ExpectValue(Wait(3), 15, 45, "Every .25 inches");  // a letter changed nothing
    // The stored number is not the menu digit: choice 2 stores 1, and choice 1 stores 2, as the
    // second run shows.
    EXPECT_EQ(settings.tabSet, 1);
    ExpectValue(final, 15, 45, "Every .5 inches ");
    // The longer text takes columns 45 to 60, so nothing may stand from 61 on.
    ExpectBlankFrom(final, 15, 61);

    Run(SetupMacroPrinter, {CharKey('S'), CharKey('1'), ui::kbEsc});
    EXPECT_EQ(settings.tabSet, 2);
    ExpectValue(final, 15, 45, "Every .25 inches");
}

TEST_F(SetupChoices, HeaderFontSizeByDigitOrLetter) {
    Run(SetupMacroPrinter, {CharKey('8'), CharKey('l'), ui::kbEsc});
    ExpectMenuText(Wait(1), 25, 1, "1 Fine; 2 Small; 3 Large: 0", "^^^     ^^^      ^^^      ^");
    EXPECT_EQ(settings.headerFontSize, HeaderFontSize::Large);
    ExpectValue(final, 17, 45, "Large");
    // The same letter means different things by place: on the screen f picks the item, in the menu
    // it picks Fine. The keys choose Small, then Fine, then open the menu once more and leave it
    // with x, which must keep Fine.
    Run(SetupMacroPrinter, {CharKey('f'), CharKey('2'), CharKey('F'), CharKey('F'), CharKey('f'), CharKey('x'),
                            ui::kbEsc});
    EXPECT_EQ(settings.headerFontSize, HeaderFontSize::Fine);
    ExpectValue(final, 17, 45, "Fine ");
    // Key 2 is the first F, read after the 2 was taken, so this screen shows the value in between.
    ExpectValue(Wait(2), 17, 45, "Small");
}

TEST_F(SetupChoices, SortMenuTextAndEveryOrderByDigitAndLetter) {
    MacroDirList& list = MainList(DisplayMode::Short);
    Run(SetupGeneral, {CharKey('2'), CharKey('x'), ui::kbEsc});
    ExpectMenuText(Wait(1), 25, 1, "1 None; 2 Name; 3 Extension; 4 Size; 5 Date; 6 descRiption: 0",
                   "^  ^    ^ ^     ^ ^          ^ ^     ^ ^     ^     ^        ^");
    EXPECT_EQ(settings.sortOrder, SortOrder::Extension) << "x changes nothing";
    struct Case {
        char key;
        SortOrder order;
        std::string_view shown;
    };
    // Where two names share a first letter, one answers to another: Name has the n, so None takes
    // o; Date has the d, so descRiption takes r. The padded texts are as wide as "Date and Time",
    // 13 characters.
    for (const Case& c : {Case{'1', SortOrder::None, "None         "}, Case{'o', SortOrder::None, "None"},
                          Case{'2', SortOrder::Name, "Name         "}, Case{'N', SortOrder::Name, "Name"},
                          Case{'3', SortOrder::Extension, "Extension    "}, Case{'e', SortOrder::Extension, "Extension"},
                          Case{'4', SortOrder::Size, "Size         "}, Case{'s', SortOrder::Size, "Size"},
                          Case{'5', SortOrder::DateTime, "Date and Time"}, Case{'d', SortOrder::DateTime, "Date and Time"},
                          Case{'6', SortOrder::Description, "Description  "},
                          Case{'r', SortOrder::Description, "Description"}}) {
        Run(SetupGeneral, {CharKey('s'), CharKey(c.key), ui::kbEsc});
        EXPECT_EQ(settings.sortOrder, c.order) << c.key;
        ExpectValue(final, 5, 50, c.shown);
    }
    EXPECT_TRUE(list.UpdatesPending()) << "the list sorts at its next update";
}

TEST_F(SetupChoices, LongDisplayModeSortsByDescriptionClearsTheMarksAndRewritesTheSortValue) {
    Macro("A.WPM", "zeta");
    Macro("B.WPM", "alpha");
    MacroDirList& list = MainList(DisplayMode::Short);
    // The mark has to be there before setup runs, or the count of 0 below would prove nothing.
    list.MarkEntry(list.FindEntry("A.WPM"));
    Run(SetupGeneral, {CharKey('4'), CharKey('l'), ui::kbEsc});
    ExpectMenuText(Wait(1), 25, 1, "1 Short filenames; 2 Long filenames: 0", "^ ^                ^ ^               ^");
    EXPECT_EQ(settings.displayMode, DisplayMode::Long);
    EXPECT_EQ(list.GetDisplayMode(), DisplayMode::Long);
    // No key went to the sort menu: choosing Long sets this order itself, so the screen also has
    // to redraw row 5, the field of another item.
    EXPECT_EQ(settings.sortOrder, SortOrder::Description);
    EXPECT_EQ(list.MarkedCount(), 0);
    ExpectValue(final, 9, 50, "Long filenames ");
    ExpectValue(final, 5, 50, "Description  ");

    list.RequestReread();
    list.Refresh();
    // "alpha" comes before "zeta", so the description order puts B.WPM first; an order by name
    // would put A.WPM first.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B.WPM", "A.WPM"}));
}

TEST_F(SetupChoices, ShortDisplayModeSortsByExtensionAndKeepsTheMarks) {
    Macro("A.WPM");
    MacroDirList& list = MainList(DisplayMode::Long);
    // Size is the order of neither layout, so Extension afterwards can only come from choosing
    // Short.
    settings.sortOrder = SortOrder::Size;
    list.MarkEntry(list.FindEntry("A.WPM"));
    Run(SetupGeneral, {CharKey('F'), CharKey('s'), ui::kbEsc});
    EXPECT_EQ(list.GetDisplayMode(), DisplayMode::Short);
    EXPECT_EQ(settings.displayMode, DisplayMode::Short);
    EXPECT_EQ(settings.sortOrder, SortOrder::Extension);
    // Unlike the change to Long, the change to Short leaves the marks alone.
    EXPECT_EQ(list.MarkedCount(), 1);
    ExpectValue(final, 9, 50, "Short filenames");
    ExpectValue(final, 5, 50, "Extension    ");
}

TEST_F(SetupChoices, MacroEditorMenuSetsTheNameAndAnyOtherKeyNothing) {
    Run(SetupMacroEditor, {CharKey('m'), CharKey('M'), ui::kbEsc});
    ExpectMenuText(Wait(1), 25, 1, "1 ED.EXE (Office 3.x); 2 ME.EXE (Library 2.0): 0",
                   "^^^                    ^^^                     ^");
    EXPECT_EQ(settings.editorName, "ME.EXE");
    ExpectValue(final, 3, 40, "ME.EXE");

    // The setting is free text, so a name that is not in the menu has to survive a key that is no
    // choice.
    settings.editorName = "MYEDITOR.EXE";
    Run(SetupMacroEditor, {CharKey('1'), CharKey('3'), ui::kbEsc});
    EXPECT_EQ(settings.editorName, "MYEDITOR.EXE") << "3 is no choice";
    Run(SetupMacroEditor, {CharKey('1'), CharKey('e'), ui::kbEsc});
    EXPECT_EQ(settings.editorName, "ED.EXE");
    ExpectValue(final, 3, 40, "ED.EXE");
    // ED.EXE ends at column 45; the tail of the 12 characters of MYEDITOR.EXE must be gone.
    ExpectBlankFrom(final, 3, 46);
}

}  // namespace
}  // namespace quillery::test
