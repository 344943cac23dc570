// The text items of the setup screens: Output Directory, Location of Macro
// Editor and Command Line Options edited in place, what an accepted,
// cleared or cancelled entry stores and shows, host paths typed in their DOS
// form, and values longer than the field, edited whole up to the 255
// characters the configuration file keeps.
#include <gtest/gtest.h>

#include "settings/config_record.h"
#include "setup/setup_command.h"
#include "setup/setup_fields.h"
#include "setup/setup_fixture.h"

namespace quillery::test {
namespace {

using ui::CharKey;

const ui::Key kClear = ui::CtrlKey('y');

using SetupFields = SetupTest;

// A text item: its screen, the key that picks it, its setting and where its value stands.
struct TextItem {
    void (*screen)(const CommandContext&);
    char item;
    std::string ConfigRecord::*field;
    int row, col;
};

TEST_F(SetupFields, OutputDirectoryIsUpperCasedWithABackslashAddedAndShownPadded) {
    settings.outputDirectory = "C:\\A\\VERY\\LONG\\OLD\\OUTPUT\\DIRECTORY\\";
    Run(SetupMacroPrinter, std::vector<ui::Key>{CharKey('i'), kClear} + Typed("c:\\out") + std::vector<ui::Key>{
                               ui::kbEnter, ui::kbEsc});
    const ui::Screen& editing = Wait(2);
    EXPECT_EQ(editing.CursorRow(), 19);
    EXPECT_EQ(editing.CursorCol(), 45);
    EXPECT_EQ(settings.outputDirectory, "C:\\OUT\\");
    ExpectValue(final, 19, 45, "C:\\OUT\\" + std::string(29, ' '));
    EXPECT_EQ(Cols(final, 25, 1, 12), "Selection: 0");
}

TEST_F(SetupFields, OutputDirectoryEndingInABackslashGetsNoSecond) {
    Run(SetupMacroPrinter, std::vector<ui::Key>{CharKey('9')} + Typed("  d:\\lists\\  ") +
                               std::vector<ui::Key>{ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.outputDirectory, "D:\\LISTS\\");
}

TEST_F(SetupFields, CancelledEntriesLeaveEveryTextItem) {
    for (const TextItem& c : {TextItem{SetupMacroPrinter, 'I', &ConfigRecord::outputDirectory, 19, 45},
                          TextItem{SetupMacroEditor, 'L', &ConfigRecord::editorLocation, 5, 40},
                          TextItem{SetupMacroEditor, 'C', &ConfigRecord::editorOptions, 7, 40}}) {
        for (const ui::Key cancel : {ui::kbEsc, ui::kbF1}) {
            settings = ConfigRecord{};
            settings.*c.field = "C:\\KEEP\\";
            Run(c.screen, std::vector<ui::Key>{CharKey(c.item), kClear} + Typed("x") +
                              std::vector<ui::Key>{cancel, ui::kbEsc});
            EXPECT_EQ(settings.*c.field, "C:\\KEEP\\") << c.item;
            ExpectValue(final, c.row, c.col, "C:\\KEEP\\");
            ExpectBlankFrom(final, c.row, c.col + 8);
        }
    }
}

TEST_F(SetupFields, AnEmptyOutputDirectoryClearsItAndAnEmptyLocationKeepsItsValueShown) {
    settings.outputDirectory = "C:\\OUT\\";
    settings.editorLocation = "C:\\WP51\\";
    Run(SetupMacroPrinter, {CharKey('9'), kClear, ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.outputDirectory, "");
    ExpectBlankFrom(final, 19, 45);

    Run(SetupMacroEditor, {CharKey('3'), kClear, ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorLocation, "C:\\WP51\\");
    ExpectValue(final, 5, 40, "C:\\WP51\\");
}

TEST_F(SetupFields, LocationIsUpperCasedWithABackslashAdded) {
    Run(SetupMacroEditor, std::vector<ui::Key>{CharKey('l')} + Typed("c:\\wp51") +
                              std::vector<ui::Key>{ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorLocation, "C:\\WP51\\");
    ExpectValue(final, 5, 40, "C:\\WP51\\" + std::string(31, ' '));
}

TEST_F(SetupFields, CommandLineOptionsKeepTheirCaseAndMayBeCleared) {
    Run(SetupMacroEditor, std::vector<ui::Key>{CharKey('4')} + Typed(" -a  -B ") +
                              std::vector<ui::Key>{ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorOptions, "-a  -B");
    ExpectValue(final, 7, 40, "-a  -B");
    Run(SetupMacroEditor, {CharKey('c'), kClear, ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorOptions, "");
    ExpectBlankFrom(final, 7, 40);
}

TEST_F(SetupFields, HostPathsTypedAreTakenInTheirDosFormBeforeUpperCasing) {
    MakeDir("Lists/Long Name Dir");
    MakeDir("Editor");
    const std::string lists = OnC("Lists/Long Name Dir");
    Run(SetupMacroPrinter, std::vector<ui::Key>{CharKey('9')} + Typed(lists) +
                               std::vector<ui::Key>{ui::kbEnter, ui::kbEsc});
    std::string dosForm;
    ASSERT_EQ(dos::FromHostPath(lists, dosForm), dos::kOk);
    EXPECT_EQ(settings.outputDirectory, AsciiUpper(dosForm) + "\\");
    EXPECT_EQ(settings.outputDirectory.rfind("C:\\LISTS\\", 0), 0u) << settings.outputDirectory;
    EXPECT_EQ(settings.outputDirectory.find(' '), std::string::npos) << "the long name as its alias";

    Run(SetupMacroEditor, std::vector<ui::Key>{CharKey('3')} + Typed(OnC("Editor")) +
                              std::vector<ui::Key>{ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorLocation, "C:\\EDITOR\\");
}

// Upper-cased as typed, a host path on none of the drives would name no
// directory: it is refused and the old value stays, in the field too.
TEST_F(SetupFields, AHostPathOutsideEveryDriveIsRefusedAndTheOldValueKept) {
    for (const TextItem& c : {TextItem{SetupMacroPrinter, '9', &ConfigRecord::outputDirectory, 19, 45},
                          TextItem{SetupMacroEditor, '3', &ConfigRecord::editorLocation, 5, 40}}) {
        settings = ConfigRecord{};
        settings.*c.field = "C:\\KEEP\\";
        Run(c.screen, std::vector<ui::Key>{CharKey(c.item), kClear} + Typed("/nowhere/out") +
                          std::vector<ui::Key>{ui::kbEnter, ui::kbSpace, ui::kbEsc});
        EXPECT_EQ(settings.*c.field, "C:\\KEEP\\") << c.item;
        EXPECT_EQ(Cols(waits.at(waits.size() - 2), 25, 1, 14), "Path not found") << c.item;
        ExpectValue(final, c.row, c.col, "C:\\KEEP\\" + std::string(12, ' '));
    }
    std::string setting = "kept";
    EXPECT_FALSE(DirectorySetting("/nowhere/out", setting));
    EXPECT_EQ(setting, "kept");
    EXPECT_TRUE(DirectorySetting("", setting));
    EXPECT_EQ(setting, "");
}

TEST_F(SetupFields, AValueLongerThanTheFieldIsEditedWholeNeverCut) {
    const std::string longDirectory = "c:\\" + std::string(100, 'd');
    const std::string longOptions = "--" + std::string(100, 'o');
    settings.outputDirectory = longDirectory;
    settings.editorLocation = longDirectory;
    settings.editorOptions = longOptions;
    // Accepted as it stands: the whole value, a directory in its DOS form.
    Run(SetupMacroPrinter, {CharKey('9'), ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.outputDirectory, AsciiUpper(longDirectory) + "\\");
    ExpectValue(final, 19, 45, AsciiUpper(longDirectory).substr(0, 36));
    Run(SetupMacroEditor, {CharKey('3'), ui::kbEnter, CharKey('4'), ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorLocation, AsciiUpper(longDirectory) + "\\");
    EXPECT_EQ(settings.editorOptions, longOptions);

    // An edit changes what was edited and keeps the rest.
    settings.outputDirectory = longDirectory;
    Run(SetupMacroPrinter, {CharKey('9'), ui::kbEnd, ui::kbBackspace, ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.outputDirectory, AsciiUpper(longDirectory.substr(0, longDirectory.size() - 1)) + "\\");
    Run(SetupMacroEditor, {CharKey('4'), ui::kbHome, ui::kbDel, ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorOptions, longOptions.substr(1));
}

TEST_F(SetupFields, FieldsHoldWhatTheConfigurationFileKeepsAndScroll) {
    // Typing past the end: options stop at 255, a directory at 254 and its backslash.
    const std::string typed(260, 'x');
    settings.editorOptions = "";
    Run(SetupMacroEditor, std::vector<ui::Key>{CharKey('4')} + Typed(typed) + std::vector<ui::Key>{ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorOptions, std::string(255, 'x'));
    // The field (columns 40-79) shows the end of the text with the cursor after it.
    const ui::Screen& typing = Wait(1 + 255);
    EXPECT_EQ(Cols(typing, 7, 40, 79), std::string(39, 'x') + " ");
    EXPECT_EQ(typing.CursorCol(), 79);

    settings.outputDirectory = "";
    Run(SetupMacroPrinter, std::vector<ui::Key>{CharKey('9')} + Typed(typed) + std::vector<ui::Key>{ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.outputDirectory, std::string(254, 'X') + "\\");

    // A value of the longest length comes back whole through an edit that changes one character.
    settings.editorOptions = std::string(254, 'o') + "z";
    Run(SetupMacroEditor, {CharKey('4'), ui::kbHome, ui::kbIns, CharKey('p'), ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(settings.editorOptions, "p" + std::string(253, 'o') + "z");
}

}  // namespace
}  // namespace quillery::test
