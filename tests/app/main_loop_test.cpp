// The main command loop on the fake terminal: marking with its totals, mark
// all or none, the layout toggle, the name search in both layouts, leaving,
// and the layout and order the configuration file keeps.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "app/main_loop.h"
#include "app/startup.h"
#include "browser/browser_fixture.h"
#include "app/config_location.h"
#include "settings/config_file.h"
#include "frame/screen_recorder.h"
#include "ui/fake_terminal.h"
#include "ui/keyboard.h"

namespace quillery::test {
namespace {

using ui::CharKey;
using ui::Key;

// Keeps the screen as it was shown when each scripted key was read, and
// calls onRender (when set) at every render.
class ShotTerminal : public ui::FakeTerminal {
public:
    bool ReadKey(Key& key, int timeoutMs) override {
        if (timeoutMs != 0 && !ScriptDone()) shots.push_back(ui::TheScreen());
        return FakeTerminal::ReadKey(key, timeoutMs);
    }
    void Render(ui::Screen& screen) override {
        FakeTerminal::Render(screen);
        if (onRender) onRender(screen);
    }
    std::vector<ui::Screen> shots;
    std::function<void(const ui::Screen&)> onRender;
};

class MainLoopTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        if (const char* old = std::getenv("QUILLERY_CONFIG")) savedConfig_ = old;
        setenv("QUILLERY_CONFIG", box_.Host("QUILLERY.CFG").c_str(), 1);
        MakeDir("MACROS");
        settings.sortOrder = SortOrder::Name;
    }
    void TearDown() override {
        ui::SetTerminal(nullptr);
        ui::DrainKeyboard();
        if (savedConfig_) setenv("QUILLERY_CONFIG", savedConfig_->c_str(), 1);
        else unsetenv("QUILLERY_CONFIG");
        BrowserTest::TearDown();
    }

    // Runs the program on C:\MACROS with the settings and the keys; fails
    // the test when keys are left over (the program ended early).
    void Run(std::initializer_list<Key> keys) {
        SaveConfig(ConfigFilePath(), settings);
        ui::DrainKeyboard();
        ui::TheScreen().Reset();
        terminal.shots.clear();
        terminal.Script(keys);
        ui::SetTerminal(&terminal);
        Startup(OnC("MACROS"));
        EXPECT_TRUE(terminal.ScriptDone()) << terminal.KeysLeft() << " keys left";
        ui::SetTerminal(nullptr);
    }
    // The screen shown when key number n (from 0) was read.
    const ui::Screen& Shot(size_t n) const { return terminal.shots.at(n); }
    // The configuration file as the program left it.
    ConfigRecord Saved() { return LoadProgramConfig(); }

    ConfigRecord settings;
    ShotTerminal terminal;
    std::optional<std::string> savedConfig_;
};

const Key kY = CharKey('y');

std::string Totals(const ui::Screen& screen) { return Cols(screen, 2, 44, 78); }

TEST_F(MainLoopTest, MarkingTwoFilesShowsTheirSizeAndCountThenTheTotalsAgain) {
    Macro("MACROS/A.WPM", "", 1000);
    Macro("MACROS/B.WPM", "", 2500);
    Macro("MACROS/C.WPM", "", 500);
    // ".", "..", A, B, C: mark A with space and B with the star (each moves
    // the cursor on), then unmark both.
    Run({ui::kbDown, ui::kbDown, ui::kbSpace, CharKey('*'), ui::kbUp, CharKey('*'), ui::kbUp, ui::kbUp,
         ui::kbSpace, ui::kbF7, kY});
    const ui::Screen& marked = Shot(4);
    EXPECT_EQ(Totals(marked), "Used:      3,500     Marked:      2");
    EXPECT_EQ(Cols(marked, 6, 1, 14), " *A       .WPM");
    EXPECT_EQ(Cols(marked, 7, 1, 14), " *B       .WPM");
    EXPECT_EQ(marked.At(8, 2).attr, 0x70) << "the cursor went on to C";
    EXPECT_EQ(Totals(Shot(9)), "Used:      4,000     Files:       5");
    EXPECT_EQ(Cols(Shot(9), 6, 1, 2), "  ");
    EXPECT_EQ(Cols(Shot(9), 7, 1, 2), "  ");
}

TEST_F(MainLoopTest, MainScreenHeaderAndMenuLines) {
    Macro("MACROS/A.WPM", "", 1000);
    Run({ui::kbF7, kY});
    const ui::Screen& s = Shot(0);
    EXPECT_EQ(Cols(s, 1, 28, 79), "Directory C:\\MACROS\\*.*" + std::string(29, ' '));
    EXPECT_EQ(Cols(s, 2, 1, 14), " Vellumark 1.5");
    EXPECT_EQ(Cols(s, 2, 27, 32), "Free: ");
    EXPECT_EQ(Totals(s), "Used:      1,000     Files:       3");
    EXPECT_EQ(s.At(2, 30).attr, 0x70);
    EXPECT_EQ(s.RowText(24), "Short/Long Display; Other Dir; Delete; Move/Rename; Copy; Print; Look; *Mark    ");
    EXPECT_EQ(s.RowText(25).substr(0, 42), "Name Search; Edit; Attrib; descRiption;   ");
    struct Hot {
        int row, col;
        uint8_t attr;
    };
    for (const Hot& h : {Hot{24, 1, 0x1F}, Hot{24, 2, 0x17}, Hot{24, 21, 0x1F}, Hot{24, 72, 0x1F},
                         Hot{24, 73, 0x17}, Hot{25, 1, 0x1F}, Hot{25, 32, 0x1F}, Hot{25, 31, 0x17}})
        EXPECT_EQ(s.At(h.row, h.col).attr, h.attr) << h.row << "," << h.col;
    EXPECT_EQ(Cols(s, 4, 1, 40), "  .    Current     <Dir>" + std::string(16, ' '));
}

TEST_F(MainLoopTest, StarOnADirectoryMarksNothingButMovesOn) {
    Macro("MACROS/A.WPM", "", 1000);
    Run({CharKey('*'), ui::kbF7, kY});
    const ui::Screen& s = Shot(1);
    EXPECT_EQ(Cols(s, 4, 1, 2), "  ");
    EXPECT_EQ(s.At(5, 2).attr, 0x7F) << "the bar is on \"..\"";
    EXPECT_EQ(Totals(s), "Used:      1,000     Files:       3");
}

TEST_F(MainLoopTest, AltF5MarksEveryFileButNoDirectoryAndAgainUnmarksAll) {
    MakeDir("MACROS/SUB");
    Macro("MACROS/A.WPM", "", 1000);
    Macro("MACROS/B.WPM", "", 2500);
    Run({ui::kbAltF5, ui::kbAltF5, ui::kbF7, kY});
    const ui::Screen& all = Shot(1);
    EXPECT_EQ(Totals(all), "Used:      3,500     Marked:      2");
    for (int row : {4, 5, 6}) EXPECT_EQ(all.At(row, 2).ch, ' ') << row;
    for (int row : {7, 8}) EXPECT_EQ(all.At(row, 2).ch, '*') << row;
    const ui::Screen& none = Shot(2);
    EXPECT_EQ(Totals(none), "Used:      3,500     Files:       5");
    for (int row : {7, 8}) EXPECT_EQ(none.At(row, 2).ch, ' ') << row;
}

TEST_F(MainLoopTest, AReadWithinTheListsTurnClearsTheMarksAndTheirTotals) {
    MakeDir("MACROS/SUB");
    Macro("MACROS/A.WPM", "", 1000);
    Macro("MACROS/B.WPM", "", 2500);
    // Mark A, go into SUB and back out through "..", then mark B.
    Run({ui::kbEnd, ui::kbUp, ui::kbSpace, ui::kbUp, ui::kbUp, ui::kbEnter, ui::kbDown, ui::kbEnter,
         ui::kbEnd, ui::kbSpace, ui::kbF7, kY});
    EXPECT_EQ(Totals(Shot(10)), "Used:      2,500     Marked:      1");
}

TEST_F(MainLoopTest, LayoutToggleSortsByDescriptionClearsMarksAndTheFileKeepsTheLast) {
    Macro("MACROS/A.WPM", "zeta", 1000);
    Macro("MACROS/B.WPM", "alpha", 2500);
    Run({ui::kbEnd, ui::kbSpace, CharKey('s'), ui::kbF7, kY});
    const ui::Screen& wide = Shot(3);
    EXPECT_EQ(Totals(wide), "Used:      3,500     Files:       4");
    EXPECT_EQ(Cols(wide, 6, 1, 6), " alpha");
    EXPECT_EQ(Cols(wide, 6, 43, 54), "B       .WPM");
    EXPECT_EQ(Cols(wide, 7, 1, 5), " zeta");
    EXPECT_EQ(Cols(wide, 23, 1, 13), std::string(13, ' '));
    ConfigRecord saved = Saved();
    EXPECT_EQ(saved.displayMode, DisplayMode::Long);
    EXPECT_EQ(saved.sortOrder, SortOrder::Description);

    Run({CharKey('S'), CharKey('S'), ui::kbF7, kY});
    // Back in the Short layout, sorted by extension: the two files share
    // theirs, so only their places after the directories are fixed.
    const ui::Screen& narrow = Shot(2);
    EXPECT_EQ(Cols(narrow, 6, 3, 3) + Cols(narrow, 7, 3, 3) == "AB" ||
                  Cols(narrow, 6, 3, 3) + Cols(narrow, 7, 3, 3) == "BA", true);
    EXPECT_EQ(narrow.At(4, 41).attr, 0x7F) << "the bar ends with the short item";
    EXPECT_EQ(narrow.At(4, 42).attr, 0x17);
    saved = Saved();
    EXPECT_EQ(saved.displayMode, DisplayMode::Short);
    EXPECT_EQ(saved.sortOrder, SortOrder::Extension);
}

// Only the keys of the loop's table start a command: other letters, digits
// and keys leave the screen as it was.
TEST_F(MainLoopTest, KeysOfNoCommandChangeNothing) {
    Macro("MACROS/A.WPM", "zeta", 1000);
    Run({CharKey('z'), CharKey('Q'), CharKey('1'), CharKey('#'), CharKey('x'), ui::kbF7, kY});
    for (size_t n = 1; n <= 5; ++n) {
        for (int row = 1; row <= ui::kScreenRows; ++row)
            EXPECT_EQ(Shot(n).RowText(row), Shot(0).RowText(row)) << "key " << n << ", row " << row;
    }
}

TEST_F(MainLoopTest, NameSearchInTheShortLayoutStartsAtTheCursorEntry) {
    for (const char* name : {"WPA.WPM", "WPMX.WPM", "WPMY.WPM", "ZED.WPM"}) Macro("MACROS/" + std::string(name));
    // Rows 4-9: ".", "..", WPA, WPMX, WPMY, ZED. N W P M finds WPMX; S then
    // matches nothing, ends the search and is used up. From WPMY the same
    // search stays on WPMY; Down ends it and moves on.
    Run({CharKey('n'), CharKey('w'), CharKey('p'), CharKey('m'), CharKey('s'), ui::kbDown, CharKey('N'),
         CharKey('W'), CharKey('P'), CharKey('M'), ui::kbDown, ui::kbF7, kY});
    const ui::Screen& typing = Shot(4);
    EXPECT_EQ(Cols(typing, 25, 1, 18), "Search String: WPM");
    EXPECT_EQ(typing.At(25, 16).attr, 0x1F);
    EXPECT_EQ(typing.At(7, 2).attr, 0x70) << "on WPMX";
    const ui::Screen& ended = Shot(5);
    EXPECT_EQ(ended.RowText(25).substr(0, 12), "Name Search;") << "menu lines back";
    EXPECT_EQ(ended.At(7, 2).attr, 0x70);
    EXPECT_EQ(Cols(ended, 4, 3, 3), ".") << "S did not switch the layout";
    const ui::Screen& fromCursor = Shot(10);
    EXPECT_EQ(Cols(fromCursor, 25, 1, 18), "Search String: WPM");
    EXPECT_EQ(fromCursor.At(8, 2).attr, 0x70) << "stays on WPMY";
    const ui::Screen& after = Shot(11);
    EXPECT_EQ(after.At(9, 2).attr, 0x70);
    EXPECT_EQ(after.RowText(25).substr(0, 12), "Name Search;");
}

TEST_F(MainLoopTest, NameSearchInTheLongLayoutFindsDescriptionsNotNames) {
    Macro("MACROS/QUICK.WPM", "Another");
    Macro("MACROS/NAME1.WPM", "Quick brown");
    settings.displayMode = DisplayMode::Long;
    settings.sortOrder = SortOrder::Description;
    // ".", "..", QUICK (Another), NAME1 (Quick brown).
    Run({CharKey('n'), CharKey('q'), CharKey('U'), ui::kbEsc, CharKey('n'), ui::kbF7, kY});
    EXPECT_EQ(Cols(Shot(3), 7, 2, 12), "Quick brown");
    EXPECT_EQ(Shot(3).At(7, 2).attr, 0x70);
}

TEST_F(MainLoopTest, LeavingWithAndWithoutVerifyExit) {
    Macro("MACROS/A.WPM");
    for (Key leave : {ui::kbEsc, ui::kbF1, ui::kbF7}) {
        settings.verifyExit = false;
        Run({leave});
    }
    settings.verifyExit = true;
    Run({ui::kbEsc, CharKey('n'), ui::kbF1, ui::kbEnter, ui::kbF7, ui::kbEsc, ui::kbEsc, kY});
    EXPECT_EQ(Cols(Shot(1), 25, 1, 30), "Are you sure you wish to exit?");
}

TEST_F(MainLoopTest, StartDirectoryThatDoesNotExistReportsPathNotFoundAndGoesOn) {
    std::filesystem::remove_all(OnC("MACROS"));
    settings.verifyExit = false;
    // A key for the message, then Enter, the star and Alt-F5 on the empty list.
    Run({ui::kbSpace, ui::kbEnter, CharKey('*'), ui::kbAltF5, ui::kbEsc});
    EXPECT_EQ(Cols(Shot(0), 25, 1, 33), "Path not found.  Press any key...");
    EXPECT_EQ(Totals(Shot(4)), "Used:          0     Files:       0");
}

TEST_F(MainLoopTest, DirectoryPrintoutShowsPleaseWaitBeforeThePrinterGetsAByte) {
    Macro("MACROS/A.WPM");
    settings.verifyExit = false;
    const std::string printer = box_.Host("PRN.OUT");
    setenv("QUILLERY_PRN", printer.c_str(), 1);
    // Row 25 as each render showed it, with what the printer had by then.
    std::vector<std::pair<std::string, uintmax_t>> renders;
    terminal.onRender = [&](const ui::Screen& screen) {
        const uintmax_t printed = std::filesystem::exists(printer) ? std::filesystem::file_size(printer) : 0;
        renders.emplace_back(Cols(screen, 25, 1, 13), printed);
    };
    Run({ui::kbShiftF7, ui::kbEsc});
    unsetenv("QUILLERY_PRN");
    terminal.onRender = nullptr;
    const auto wait = std::find_if(renders.begin(), renders.end(),
                                   [](const auto& r) { return r.first == "*Please Wait*"; });
    ASSERT_NE(wait, renders.end()) << "*Please Wait* was never shown";
    EXPECT_EQ(wait->second, 0u) << "the printer had bytes before *Please Wait* was shown";
    EXPECT_GT(std::filesystem::file_size(printer), 0u);
    // Afterwards the menu lines are back.
    EXPECT_NE(Cols(Shot(1), 25, 1, 13), "*Please Wait*");
}

// The mouse on the main screen: a click on a hot letter of the menu rows runs
// its command (S switches the layout), one on the list moves the cursor, and
// a click on Yes answers the exit question.
TEST_F(MainLoopTest, MouseRunsTheMenuLettersAndAnswersTheExitQuestion) {
    using Kind = ui::MouseEvent::Kind;
    Macro("MACROS/A.WPM", "zeta", 1000);
    terminal.ScriptMouse(Kind::Click, 24, 3);   // the "o" of Short: its word's S
    terminal.ScriptMouse(Kind::Click, 24, 28);  // the "Dir" of Other Dir: no hot letter
    terminal.ScriptMouse(Kind::Click, 24, 19);  // the ";" after Display: nothing
    terminal.Script(ui::kbF7);
    terminal.ScriptMouse(Kind::Click, 25, 38);  // the "s" of (Yes)
    Run({});
    EXPECT_EQ(Saved().displayMode, DisplayMode::Long);
}

// A click on the list during a name search ends the search first, as a
// cursor key does, then moves the cursor.
TEST_F(MainLoopTest, AClickEndsTheNameSearch) {
    using Kind = ui::MouseEvent::Kind;
    Macro("MACROS/A.WPM", "zeta", 1000);
    Macro("MACROS/B.WPM", "alpha", 2500);
    terminal.Script({CharKey('n'), CharKey('B')});
    terminal.ScriptMouse(Kind::Click, 4, 3);
    terminal.Script(ui::kbF7);
    terminal.ScriptMouse(Kind::Click, 25, 38);
    Run({});
    EXPECT_EQ(Cols(Shot(2), 25, 1, 15), "Search String: ");
    const ui::Screen& after = Shot(3);
    EXPECT_EQ(after.RowText(25).substr(0, 12), "Name Search;");
    EXPECT_EQ(after.At(4, 2).attr & 0xF0, 0x70) << "the bar on the first entry";
}

}  // namespace
}  // namespace quillery::test
