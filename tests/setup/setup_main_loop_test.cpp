// Shift-F1 in the running program: the main screen after setup (the list in
// its new layout and order, descriptions read for the Long layout, the marks
// cleared with their totals) and the configuration file written at exit
// holding every change made in setup.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

#include "app/startup.h"
#include "app/config_location.h"
#include "settings/config_file.h"
#include "setup/setup_fixture.h"

namespace quillery::test {
namespace {

using ui::CharKey;

// Runs the whole program instead of a single setup screen, with its configuration file in the
// sandbox. RunProgram writes a default record there, starts the program and feeds it the keys;
// Saved then reads the file back. SetUp prepares the base fixture first because the path comes
// from its sandbox, and TearDown goes the opposite way.
class SetupInMainLoop : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("QUILLERY_CONFIG")) savedConfig_ = old;
        setenv("QUILLERY_CONFIG", box_.Host("QUILLERY.CFG").c_str(), 1);
        MakeDir("MACROS");
    }
    void TearDown() override {
        if (savedConfig_) setenv("QUILLERY_CONFIG", savedConfig_->c_str(), 1);
        else unsetenv("QUILLERY_CONFIG");
        SetupTest::TearDown();
    }
    // The program on C:\MACROS from the default settings, with the keys.
    void RunProgram(const std::vector<ui::Key>& keys) {
        SaveConfig(ConfigFilePath(), ConfigRecord{});
        // The lambda takes no CommandContext, so Run calls it plainly and does not make a main
        // list beforehand.
        Run([this] { Startup(OnC("MACROS")); }, keys);
    }
    ConfigRecord Saved() { return LoadProgramConfig(); }

private:
    std::optional<std::string> savedConfig_;
};

// Verify Exit is on in the default settings, so F7 needs a y to answer it.
const std::vector<ui::Key> kLeave{ui::kbF7, CharKey('y')};

TEST_F(SetupInMainLoop, LongChosenInSetupClearsTheMarksAndSortsByDescription) {
    Macro("MACROS/A.WPM", "zeta", 1000);
    Macro("MACROS/B.WPM", "alpha", 2500);
    // Mark both files, then Setup: General, File Display Mode, Long.
    RunProgram(std::vector<ui::Key>{ui::kbAltF5, ui::kbShiftF1, CharKey('1'), CharKey('4'), CharKey('2'),
                                    ui::kbEsc, ui::kbEsc} + kLeave);
    // Key 1 is Shift-F1, so this is the main list just after Alt-F5 marked the files; 1,000 and
    // 2,500 bytes give the 3,500.
    const ui::Screen& marked = Wait(1);
    EXPECT_EQ(Cols(marked, 2, 44, 78), "Used:      3,500     Marked:      2");
    // Keys 1 to 6 go into setup and out again, so key 7, the F7 of kLeave, is read on the main
    // list.
    const ui::Screen& after = Wait(7);
    EXPECT_EQ(Cols(after, 2, 44, 78), "Used:      3,500     Files:       4");
    // B.WPM stands first because "alpha" sorts before "zeta"; the Long layout has the description
    // at the left and the name from column 43.
    EXPECT_EQ(Cols(after, 6, 1, 6), " alpha");
    EXPECT_EQ(Cols(after, 6, 43, 54), "B       .WPM");
    EXPECT_EQ(Cols(after, 7, 1, 5), " zeta");
    EXPECT_EQ(Cols(after, 23, 1, 13), std::string(13, ' ')) << "the wait message erased";
    EXPECT_EQ(after.RowText(24).substr(0, 19), "Short/Long Display;");
    EXPECT_EQ(after.RowText(25).substr(0, 12), "Name Search;");
    EXPECT_EQ(after.GetCursorShape(), ui::CursorShape::Hidden);
}

TEST_F(SetupInMainLoop, ShortChosenInSetupSortsByExtension) {
    Macro("MACROS/B.WPM", "alpha");
    Macro("MACROS/A.DRM", "zeta");
    RunProgram(std::vector<ui::Key>{CharKey('s'), ui::kbShiftF1, CharKey('g'), CharKey('f'), CharKey('s'),
                                    ui::kbEsc, ui::kbEsc} + kLeave);
    const ui::Screen& after = Wait(7);
    // .DRM sorts before .WPM, while the description order would put B.WPM, "alpha", first.
    EXPECT_EQ(Cols(after, 6, 3, 14), "A       .DRM");
    EXPECT_EQ(Cols(after, 7, 3, 14), "B       .WPM");
    EXPECT_EQ(Saved().sortOrder, SortOrder::Extension);
}

TEST_F(SetupInMainLoop, TheConfigurationWrittenAtExitHoldsEveryChange) {
    // The order of the keys matters: choosing Long sets the sort order to Description, so Size has
    // to be chosen after it to be what is saved.
    const std::vector<ui::Key> general{CharKey('1'), CharKey('v'), CharKey('n'), CharKey('f'), CharKey('l'),
                                       CharKey('s'), CharKey('4'), CharKey('p'), CharKey('n'), ui::kbEsc};
    // A letter can serve twice: the first d chooses DOS Text in the output menu, the second picks
    // the dot item on the screen.
    const std::vector<ui::Key> printer = std::vector<ui::Key>{
        CharKey('2'), CharKey('o'), CharKey('d'), CharKey('l'), CharKey('n'), CharKey('b'), CharKey('n'),
        CharKey('d'), CharKey('n'), CharKey('t'), CharKey('n'), CharKey('r'), CharKey('y'), CharKey('s'),
        CharKey('2'), CharKey('f'), CharKey('s'), CharKey('i')} + Typed("c:\\out") +
        std::vector<ui::Key>{ui::kbEnter, ui::kbEsc};
    const std::vector<ui::Key> editor = std::vector<ui::Key>{CharKey('3'), CharKey('m'), CharKey('2'), CharKey('l')} +
                                        Typed("c:\\wp51") + std::vector<ui::Key>{ui::kbEnter, CharKey('c')} +
                                        Typed("-x Y") + std::vector<ui::Key>{ui::kbEnter, ui::kbEsc};
    // With Verify Exit now off, F7 leaves at once.
    RunProgram(std::vector<ui::Key>{ui::kbShiftF1} + general + printer + editor +
               std::vector<ui::Key>{ui::kbEsc, ui::kbF7});
    // Fields not set here keep their defaults, so the comparison of whole records also catches a
    // setting that changed by mistake.
    ConfigRecord expected;
    expected.verifyOverwrite = false;
    expected.displayMode = DisplayMode::Long;
    expected.sortOrder = SortOrder::Size;
    expected.verifyExit = false;
    expected.outputMode = OutputMode::DosText;
    expected.lineNumbers = false;
    expected.boldCommands = false;
    expected.dotForSpace = false;
    expected.genuineTabs = false;
    expected.crossReference = true;
    expected.tabSet = static_cast<uint8_t>(TabSet::EveryHalfInch);
    expected.headerFontSize = HeaderFontSize::Small;
    // Typed as c:\out; the entry is upper-cased and gets its closing backslash, while the options
    // below keep their case.
    expected.outputDirectory = "C:\\OUT\\";
    expected.editorName = "ME.EXE";
    expected.editorLocation = "C:\\WP51\\";
    expected.editorOptions = "-x Y";
    EXPECT_EQ(Saved(), expected);
}

}  // namespace
}  // namespace quillery::test
