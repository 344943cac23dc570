// The Print command on the fake terminal: the question, the progress window's
// cells and the screen given back, the cancel prompt (a key other than 1 or C
// swallowed, the current file, all files, F3), the marks after each outcome,
// the overwrite check with a new name, failures reported once each (an output
// directory that does not exist, a file that is no macro, printers that fail),
// the clipboard's first save, an empty list, and the monochrome attributes.
#include "listing/print_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/browser_fixture.h"
#include "dos/fatal.h"
#include "frame/program_texts.h"
#include "frame/screen_recorder.h"
#include "frame/shell.h"
#include "listing/print_screen.h"
#include "ui/keyboard.h"

namespace quillery::test {
namespace {

using ui::CharKey;
using ui::Key;
using Strings = std::vector<std::string>;

const Key kY = CharKey('Y');
// Empties the entry field, which opens filled with the old name; without it the typed name would
// not stand alone.
const Key kCtrlY = CharKey('\x19');
// A fixed date keeps the runs independent of the clock.
constexpr char kRunDate[] = "Sunday, December  5, 1993  9:05 am";
// The "0" stands in column 18, where the cursor is expected while a file is listed.
constexpr std::string_view kStatusLine = "1 Cancel Job(s): 0";
// Hot keys and the "0" fall in columns 1, 3, 16, 18 and 28; the colour and cursor checks count on
// these places.
constexpr std::string_view kCancelMenu = "1 Current Job; 2 All Jobs: 0";

std::vector<Key> Typed(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(CharKey(c));
    return keys;
}

// Keeps the screen at every render and wait, the bottom row at every read of
// the keyboard in order, and types keys ahead, as a user would while a file
// is listed, once the progress window shows that file as its input.
class TypingTerminal : public RecordingTerminal {
public:
    // Arms one set of keys for one file; a second call replaces what the first left untyped.
    // Nothing is queued here, that happens in ReadKey.
    void TypeWhileListing(const std::string& inputFile, std::vector<Key> keys) {
        inputFile_ = inputFile;
        keys_ = std::move(keys);
    }
    bool ReadKey(Key& key, int timeoutMs) override {
        const ui::Screen& screen = ui::TheScreen();
        // "Input File:  " takes 13 characters, so the path starts at offset 13. Only as many
        // characters as the awaited path has are compared, which leaves out the blanks that pad
        // the row.
        if (!keys_.empty() && screen.RowText(5).substr(13, inputFile_.size()) == inputFile_) {
            for (const Key k : keys_) TypeAhead(k);
            // Clearing the keys makes this happen once; otherwise they would be typed again at
            // each read while the same file is shown.
            keys_.clear();
        }
        // A row equal to the last one kept is dropped, so neighbours in the list always differ.
        // That lets a test take the element after the cancel menu as the next thing shown there.
        if (bottomRows.empty() || bottomRows.back() != screen.RowText(25)) bottomRows.push_back(screen.RowText(25));
        return RecordingTerminal::ReadKey(key, timeoutMs);
    }
    // Row 25 each time it had changed when the keyboard was read.
    Strings bottomRows;

private:
    std::string inputFile_;
    // Empty when nothing is armed or the keys have been typed.
    std::vector<Key> keys_;
};

// Runs the real command against a sandboxed C: drive, with the printer and the clipboard led to
// files in the box by environment variables. A test usually writes macros, opens the list, marks
// entries, calls Print with the keys the command will wait for, and then looks at the recorded
// screens and the files.
class PrintCommandTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        previousFatal_ = dos::SetFatalHandler(dos::TestFatalHandler);
        setenv("QUILLERY_PRN", box_.Host("PRN.OUT").c_str(), 1);
        setenv("QUILLERY_SHELL_CLIPBOARD", box_.Host("CLIP.OUT").c_str(), 1);
        // Has to follow the setenv above: wherever the clipboard variable changes, here, in
        // TearDown and in single tests, the detection is run again. The printer variable is
        // changed without it.
        ShellDetect();
        previousHelpFile_ = HelpFileName;
        HelpFileName = QUILLERY_SOURCE_DIR "/data/QUILLERY.HLP";
        MakeDir("MACROS");
        // Every option is set here, so the expected listings hold bare macro text, and an existing
        // listing brings up the Replace question.
        settings.outputMode = OutputMode::DosText;
        settings.verifyOverwrite = true;
        settings.lineNumbers = false;
        settings.crossReference = false;
        settings.boldCommands = false;
        settings.dotForSpace = false;
        settings.genuineTabs = false;
        // Draining and resetting are done with no terminal attached, so neither can touch the one
        // the test records with. It is attached last.
        ui::SetTerminal(nullptr);
        ui::DrainKeyboard();
        ui::TheScreen().Reset();
        ui::SetTerminal(&terminal);
    }
    void TearDown() override {
        // The terminal is a member of this fixture, so it must be detached before the fixture is
        // destroyed. Draining then keeps leftover typed keys from the next test.
        ui::SetTerminal(nullptr);
        ui::DrainKeyboard();
        unsetenv("QUILLERY_PRN");
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        ShellDetect();
        // The fatal handler and the help file name are global to the program, so the values saved
        // in SetUp are put back.
        dos::SetFatalHandler(previousFatal_);
        HelpFileName = previousHelpFile_;
        BrowserTest::TearDown();
    }

    // Macros in C:\MACROS, each of three lines that name it.
    void Macros(const Strings& names) const {
        for (const std::string& name : names) {
            MacroBuilder macro;
            // The last newline opens a third, empty line; this is why the progress window ends at
            // "Line Number: 3" for a text of two lines.
            macro.body = Text(name + " one\n" + name + " two\n");
            WriteMacro(OnC("MACROS/" + name + ".WPM"), macro.Build());
        }
    }
    // The list of C:\MACROS drawn as the main screen shows it, the bar on
    // the first file and the cursor hidden.
    MacroDirList& OpenList() {
        MacroDirList& list = NewList("C:\\MACROS\\*.*");
        list.Refresh();
        // Walking from the last entry to the first leaves the cursor on the lowest file index, as
        // each file found overrides the one before. Indices start at 1, so the unsigned counter
        // stops at 0 without wrapping, and an empty list skips the loop.
        for (uint16_t i = list.EntryCount(); i >= 1; --i)
            if (!list.EntryAt(i).IsDirectory()) list.SetCursorIndex(i);
        list.Draw();
        ui::TheScreen().SetCursorShape(ui::CursorShape::Hidden);
        return list;
    }
    // Takes names without their extension, while Marked() gives them with it: Mark({"B"}) is seen
    // as "B.WPM". The names must be in the open list.
    void Mark(const Strings& names) {
        for (const std::string& name : names) list_->MarkEntry(list_->FindEntry(name + ".WPM"));
    }
    // Names come in list order, so expected values must be written in that order too.
    Strings Marked() const {
        Strings names;
        for (uint16_t i = 1; i <= list_->EntryCount(); ++i)
            if (list_->IsMarked(i)) names.push_back(list_->EntryAt(i).name);
        return names;
    }
    // The LST files in C:\MACROS, by name.
    Strings Listings() const {
        Strings names;
        for (const auto& entry : std::filesystem::directory_iterator(OnC("MACROS")))
            if (entry.path().extension() == ".LST") names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before tests compare
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Scripts one key for each wait the test expects and runs the command to its end. A key left
    // over fails the check here, so the number of keys also pins the number of waits. Keys armed
    // with TypeWhileListing are not part of this script.
    void Print(const std::vector<Key>& keys) {
        for (const Key k : keys) terminal.Script(k);
        PrintCommand(*list_, settings, kRunDate);
        EXPECT_TRUE(terminal.ScriptDone()) << terminal.KeysLeft() << " keys left";
    }
    // Row 25 as each wait for a key showed it.
    Strings Messages() const {
        // The waits pile up over several Print calls in one test. Loops therefore clear them first
        // or look only at the last row.
        Strings rows;
        for (const ui::Screen& s : terminal.waits) rows.push_back(s.RowText(25));
        return rows;
    }
    // The text may have at most 80 characters, since the padding is an unsigned subtraction.
    static std::string Row(std::string_view text) { return std::string(text) + std::string(80 - text.size(), ' '); }
    // Needs at least one recorded wait; it is the summary only if the command got past its
    // question.
    std::string Summary() const { return terminal.waits.back().RowText(25); }
    static std::string Printed(int n) { return Row(" " + std::to_string(n) + " file(s) printed.  Press any key..."); }

    ConfigRecord settings;
    TypingTerminal terminal;

private:
    dos::FatalHandler previousFatal_;
    std::string previousHelpFile_;
};

TEST_F(PrintCommandTest, TheProgressWindowShowsItsLabelsAndFieldsAndTheScreenComesBack) {
    Macros({"A"});
    OpenList();
    // Taken after the list is drawn, to be compared with the screen once the command has returned.
    const ScreenImage before = Snapshot(ui::TheScreen());
    Print({kY, ui::kbEnter});

    const ui::Screen& question = terminal.waits.at(0);
    EXPECT_EQ(question.RowText(25), Row("Print C:\\MACROS\\A.WPM? No (Yes)"));
    // "Print " fills columns 1-6 and the 15 characters of the path columns 7-21, which puts the
    // question mark in column 22.
    EXPECT_EQ(question.At(25, 1).attr, 0x1F);
    EXPECT_EQ(question.At(25, 7).attr, 0x4F) << "the path in the file-name colour";
    EXPECT_EQ(question.At(25, 22).attr, 0x1F) << "the question mark";

    const ui::Screen& end = terminal.waits.back();
    // The window is still up when the summary waits, with the last file's values in it. Index 0 of
    // this list is screen row 1.
    const Strings rows = {
        "Printing Macro Files", "", "Current Job", "",
        "Input File:  C:\\MACROS\\A.WPM", "Output File: C:\\MACROS\\A.LST", "Print Mode:  DOS Text",
        "File Type:   WP5.1", "", "Line Number: 3",
    };
    for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(end.RowText(static_cast<int>(r) + 1), Row(rows[r])) << r + 1;
    for (int r = 11; r <= 24; ++r) EXPECT_EQ(end.RowText(r), Row("")) << r;
    EXPECT_EQ(end.RowText(25), Printed(1));
    EXPECT_EQ(end.At(25, 1).attr, 0x1F);
    struct Attr {
        int row, col;
        uint8_t attr;
    };
    // The title has 20 characters and "Current Job" has 11, so columns 20 and 11 are the last
    // highlighted cells of their rows, and column 21 is already normal text.
    for (const Attr a : {Attr{1, 1, 0x1F}, Attr{1, 20, 0x1F}, Attr{1, 21, 0x17}, Attr{3, 11, 0x1F},
                         Attr{5, 1, 0x17}, Attr{5, 14, 0x17}, Attr{10, 14, 0x17}, Attr{15, 40, 0x17}})
        EXPECT_EQ(end.At(a.row, a.col).attr, a.attr) << a.row << "," << a.col;

    // While the file was listed: the status line, its hot keys, the cursor on its "0".
    const ui::Screen* running = nullptr;
    // The status line is up while the command works and does not stop for a key, so it is looked
    // for among the rendered frames, not the waits. The loop keeps the last match.
    for (const ui::Screen& frame : terminal.frames)
        if (frame.RowText(25).starts_with(kStatusLine)) running = &frame;
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->RowText(25), Row(kStatusLine));
    for (const Attr a : {Attr{25, 1, 0x1F}, Attr{25, 3, 0x1F}, Attr{25, 4, 0x17}, Attr{25, 17, 0x17},
                         Attr{25, 18, 0x1F}, Attr{25, 19, 0x17}})
        EXPECT_EQ(running->At(a.row, a.col).attr, a.attr) << a.col;
    EXPECT_EQ(running->CursorRow(), 25);
    EXPECT_EQ(running->CursorCol(), 18);

    EXPECT_EQ(Snapshot(ui::TheScreen()), before) << "the main screen as it was, the entry unmarked";
    EXPECT_EQ(Marked(), Strings{});
    EXPECT_EQ(Listings(), Strings{"A.LST"});
    // A DOS text listing ends its lines with CR LF, though the macro body has single newlines.
    EXPECT_TRUE(box_.ReadFile("c/MACROS/A.LST").starts_with("A one\r\nA two\r\n"));
    // The question does not ring; only the closing message does.
    EXPECT_EQ(terminal.Bells(), 1) << "the summary's";
}

TEST_F(PrintCommandTest, AMonochromeScreenGetsTheMonochromeForms) {
    Macros({"A"});
    // Set before the list is drawn, so that the main screen is monochrome as well.
    ui::TheScreen().SetMono(true);
    OpenList();
    Print({kY, ui::kbEnter});
    // Switched back before the first ASSERT, which would leave the function early and keep the
    // shared screen monochrome.
    ui::TheScreen().SetMono(false);
    const ui::Screen* running = nullptr;
    for (const ui::Screen& frame : terminal.frames)
        if (frame.RowText(25).starts_with(kStatusLine)) running = &frame;
    ASSERT_NE(running, nullptr);
    struct Attr {
        int row, col;
        uint8_t attr;
    };
    // Where the colour screen has 0x1F and 0x17, these cells have 0x0F and 0x07.
    for (const Attr a : {Attr{1, 1, 0x0F}, Attr{1, 30, 0x07}, Attr{5, 1, 0x07}, Attr{5, 14, 0x07},
                         Attr{25, 1, 0x0F}, Attr{25, 4, 0x07}, Attr{25, 40, 0x07}})
        EXPECT_EQ(running->At(a.row, a.col).attr, a.attr) << a.row << "," << a.col;
}

TEST_F(PrintCommandTest, AnswersOtherThanYesChangeNothing) {
    Macros({"A", "B"});
    OpenList();
    Mark({"B"});
    const ScreenImage before = Snapshot(ui::TheScreen());
    // Enter alone takes the "No" that the question offers.
    for (const Key answer : {CharKey('n'), ui::kbEnter, ui::kbEsc}) {
        Print({answer});
        // With a mark set the question speaks of selected files and names no path. It is also the
        // last wait, which shows that no summary follows a refusal.
        EXPECT_EQ(Messages().back(), Row("Print selected files? No (Yes)"));
        EXPECT_EQ(Snapshot(ui::TheScreen()), before);
        EXPECT_EQ(Marked(), Strings{"B.WPM"});
        EXPECT_EQ(Listings(), Strings{});
    }
}

TEST_F(PrintCommandTest, KeysDuringTheSecondOfThreeFiles) {
    struct Case {
        const char* what;
        std::vector<Key> typed;
        Strings listings;
        Strings marked;
        std::string summary;
        // Whether the cancel menu must have appeared in row 25.
        bool menu;
    };
    // The first key, 1 or C, opens the menu and the second answers it: 1 or C for the current job,
    // 2 or A for all jobs. In "1 then C" file B gets no listing and loses its mark, C is still
    // listed, and the summary counts 2. With "1 then A" B and C keep their marks, and a different
    // summary appears.
    const Case cases[] = {
        {"a key other than 1 or C is swallowed", {CharKey('x')}, {"A.LST", "B.LST", "C.LST"}, {}, Printed(3), false},
        {"2 alone is another key", {CharKey('2')}, {"A.LST", "B.LST", "C.LST"}, {}, Printed(3), false},
        {"1 then C cancels the file, the next is listed", {CharKey('1'), CharKey('C')}, {"A.LST", "C.LST"}, {},
         Printed(2), true},
        {"c then 1 does the same", {CharKey('c'), CharKey('1')}, {"A.LST", "C.LST"}, {}, Printed(2), true},
        {"1 then another key goes on", {CharKey('1'), CharKey('x')}, {"A.LST", "B.LST", "C.LST"}, {}, Printed(3),
         true},
        {"1 then A cancels the rest, which stay marked", {CharKey('1'), CharKey('a')}, {"A.LST"},
         {"B.WPM", "C.WPM"}, Row(" Operation canceled by user.  Press any key..."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each case: a listing left by the case before would bring up the
        // Replace question and spoil the check of which listings were written.
        std::filesystem::remove_all(OnC("MACROS"));
        MakeDir("MACROS");
        Macros({"A", "B", "C"});
        OpenList();
        Mark({"A", "B", "C"});
        // Cleared so that wait 1 and the search for the menu row below belong to this case alone.
        terminal.waits.clear();
        terminal.bottomRows.clear();
        terminal.TypeWhileListing("C:\\MACROS\\B.WPM", c.typed);
        // The scripted keys answer only the question and the summary; the menu gets its answer
        // from the keys typed ahead while B is listed.
        Print({kY, ui::kbEnter});
        EXPECT_EQ(Listings(), c.listings);
        EXPECT_EQ(Marked(), c.marked);
        EXPECT_EQ(Summary(), c.summary);

        const Strings& rows = terminal.bottomRows;
        const auto menu = std::find(rows.begin(), rows.end(), Row(kCancelMenu));
        EXPECT_EQ(menu != rows.end(), c.menu);
        if (menu == rows.end()) continue;
        // When the job goes on, the status line is back before the next key is looked for.
        if (c.marked.empty()) {
            ASSERT_NE(menu + 1, rows.end());
            EXPECT_EQ(menu[1], Row(kStatusLine));
        }
        // Wait 0 is the question, so wait 1 is the menu; looking for a key during the listing does
        // not count as a wait.
        const ui::Screen& shown = terminal.waits.at(1);
        EXPECT_EQ(shown.RowText(25), Row(kCancelMenu));
        EXPECT_EQ(shown.CursorCol(), 28);
        for (const int col : {1, 3, 16, 18, 28}) EXPECT_EQ(shown.At(25, col).attr, 0x1F) << col;
        for (const int col : {4, 15, 19, 27}) EXPECT_EQ(shown.At(25, col).attr, 0x17) << col;
    }
}

TEST_F(PrintCommandTest, F3InTheCancelMenuOpensItsHelpAndCancelsNothing) {
    Macros({"A", "B"});
    OpenList();
    Mark({"A", "B"});
    // 1 opens the menu, F3 the help over it, and F7 leaves the help. No answer to the menu is
    // typed after that, yet A is still listed in full.
    terminal.TypeWhileListing("C:\\MACROS\\A.WPM", {CharKey('1'), ui::kbF3, ui::kbF7});
    Print({kY, ui::kbEnter});
    ASSERT_GE(terminal.waits.size(), 3u);
    // Waits 0 and 1 are the question and the menu, so the help page is wait 2.
    EXPECT_NE(terminal.waits.at(2).RowText(2).find("Output mode and tab set menus"), std::string::npos);
    EXPECT_EQ(Listings(), (Strings{"A.LST", "B.LST"}));
    EXPECT_EQ(Summary(), Printed(2));
}

TEST_F(PrintCommandTest, NothingMarkedThenAllJobsLeavesTheEntryUnmarked) {
    Macros({"A", "B"});
    OpenList();
    // With no marks the job is the entry under the bar. Cancelling all jobs does not mark it,
    // unlike files marked beforehand, which keep their marks.
    terminal.TypeWhileListing("C:\\MACROS\\A.WPM", {CharKey('1'), CharKey('2')});
    Print({kY, ui::kbEnter});
    EXPECT_EQ(Marked(), Strings{});
    EXPECT_EQ(Listings(), Strings{});
    EXPECT_EQ(Summary(), Row(" Operation canceled by user.  Press any key..."));
}

TEST_F(PrintCommandTest, NothingMarkedOnADirectoryListsNothing) {
    Macros({"A"});
    MakeDir("MACROS/SUB");
    MacroDirList& list = OpenList();
    list.SetCursorIndex(list.FindEntry("SUB"));
    // A directory is asked about like a file. Two keys are enough, so no error message comes
    // between the question and a summary of 0.
    Print({kY, ui::kbEnter});
    EXPECT_EQ(Messages().front(), Row("Print C:\\MACROS\\SUB? No (Yes)"));
    EXPECT_EQ(Summary(), Printed(0));
    EXPECT_EQ(Listings(), Strings{});
}

TEST_F(PrintCommandTest, AnEmptyListAsksNothing) {
    MacroDirList& list = NewList("D:\\*.*");
    list.Refresh();
    ASSERT_EQ(list.EntryCount(), 0);
    const ScreenImage before = Snapshot(ui::TheScreen());
    // The script is empty and no wait may be recorded: the command must return before its
    // question.
    Print({});
    EXPECT_TRUE(terminal.waits.empty());
    EXPECT_EQ(Snapshot(ui::TheScreen()), before);
}

TEST_F(PrintCommandTest, AnExistingListingCanBeWrittenUnderANewName) {
    Macros({"A"});
    Write("MACROS/A.LST", "old listing");
    OpenList();
    // In order: Y to print, n to refuse the replacement, Ctrl-Y to empty the field, the new name,
    // Enter to accept it, and Enter for the summary.
    std::vector<Key> keys{kY, CharKey('n'), kCtrlY};
    for (const Key k : Typed("C:\\MACROS\\NEW.LST")) keys.push_back(k);
    keys.push_back(ui::kbEnter);
    keys.push_back(ui::kbEnter);
    Print(keys);

    const Strings shown = Messages();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1], Row("Replace C:\\MACROS\\A.LST? No (Yes)"));
    // "Replace " has 8 characters, so the path starts in column 9.
    EXPECT_EQ(terminal.waits[1].At(25, 9).attr, 0x4F);
    EXPECT_EQ(shown[2], Row("New file name = C:\\MACROS\\A.LST"));
    EXPECT_EQ(terminal.waits.back().RowText(6), Row("Output File: C:\\MACROS\\NEW.LST"));
    EXPECT_EQ(Summary(), Printed(1));
    EXPECT_EQ(box_.ReadFile("c/MACROS/A.LST"), "old listing");
    EXPECT_TRUE(box_.ReadFile("c/MACROS/NEW.LST").starts_with("A one\r\n"));
}

TEST_F(PrintCommandTest, ANewNameLongerThan79IsNeverCut) {
    // 97 characters, well over the limit of 79 passed below.
    const std::string name = "C:\\" + std::string(90, 'N') + ".LST";
    for (const bool accept : {true, false}) {
        // Enter must return true and Esc false, and in both cases the text has to come back whole.
        terminal.Script(accept ? ui::kbEnter : ui::kbEsc);
        std::string text = name;
        ScreenRunUi ui;
        EXPECT_EQ(ui.ReadPromptLine("New file name = ", 79, text), accept);
        EXPECT_EQ(text, name);
    }
}

TEST_F(PrintCommandTest, ATypedNewNameLongerThanDosTakesIsRefusedNotCut) {
    Macros({"A"});
    Write("MACROS/A.LST", "old listing");
    OpenList();
    const std::string name = "C:\\MACROS\\" + std::string(70, 'N') + ".LST";  // 84 characters
    std::vector<Key> keys{kY, CharKey('n'), kCtrlY};
    for (const Key k : Typed(name)) keys.push_back(k);
    // Three Enters: one accepts the name, one dismisses the error message, one the summary.
    keys.push_back(ui::kbEnter);
    keys.push_back(ui::kbEnter);
    keys.push_back(ui::kbEnter);
    Print(keys);

    // The waits number 2 + 1 + 84 + 1 + 2 = 90. Index 87 is the field after the last typed
    // character, 88 the message, 89 the summary. The prompt takes 16 columns and leaves 64, filled
    // by the last 62 characters of the name and two blanks. In the message, 18 characters of text
    // and the last 61 of the name make 79.
    const Strings shown = Messages();
    // The two questions, Ctrl-Y, each typed key, Enter; the message; the summary.
    ASSERT_EQ(shown.size(), 2 + 1 + name.size() + 1 + 2);
    // The entry took every character typed; the field scrolled to show its end.
    EXPECT_EQ(shown[3 + name.size()].substr(16), name.substr(22) + "  ");
    // The message names the file as typed, shortened at its front to fit the row.
    EXPECT_EQ(shown[4 + name.size()], Row("Error creating ..." + name.substr(name.size() - 61)));
    EXPECT_EQ(Summary(), Printed(0));
    EXPECT_EQ(box_.ReadFile("c/MACROS/A.LST"), "old listing");
    Strings names;
    // Lists every file, not just those ending in .LST, because a name cut short would have lost
    // its extension.
    for (const auto& entry : std::filesystem::directory_iterator(OnC("MACROS"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{"A.LST", "A.WPM"})) << "nothing was written under a name cut short";
}

TEST_F(PrintCommandTest, FailuresAreReportedOnceEachWithTheBellAndTheJobGoesOn) {
    struct Case {
        const char* what;
        std::string outputDirectory;
        Strings expected;  // the messages, then the summary
    };
    // The question is answered, then each message and the summary wait for a key.
    const Case cases[] = {
        {"an output directory that does not exist", "C:\\NOWHERE",
         {Row("Error creating C:\\NOWHERE\\A.LST.  Press any key..."),
          Row("Error creating C:\\NOWHERE\\B.LST.  Press any key..."), Printed(0)}},
        {"an output directory written without its backslash", "C:\\OUT", {Printed(2)}},
    };
    // Lies outside MACROS, so clearing that directory for each case does not remove it.
    MakeDir("OUT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(OnC("MACROS"));
        MakeDir("MACROS");
        Macros({"A", "B"});
        OpenList();
        Mark({"A", "B"});
        terminal.waits.clear();
        // The bell count runs on through the test, so each case measures the difference.
        const int bells = terminal.Bells();
        settings.outputDirectory = c.outputDirectory;
        // One key for the question and one for each expected message: the first case has three
        // expected rows and so gets Y and three Enters.
        std::vector<Key> keys(c.expected.size() + 1, ui::kbEnter);
        keys.front() = kY;
        Print(keys);
        const Strings shown = Messages();
        // The question is skipped; any message shown twice would make the two lists differ.
        EXPECT_EQ(Strings(shown.begin() + 1, shown.end()), c.expected);
        EXPECT_EQ(terminal.Bells() - bells, static_cast<int>(c.expected.size()));
        // A file that could not be written loses its mark just like one that was printed.
        EXPECT_EQ(Marked(), Strings{});
    }
    EXPECT_TRUE(ExistsOnC("OUT/A.LST"));
    EXPECT_TRUE(ExistsOnC("OUT/B.LST"));
}

TEST_F(PrintCommandTest, AFileThatIsNoMacroIsReportedAndSkipped) {
    Write("MACROS/A.WPM", "not a macro at all");
    Macros({"B"});
    OpenList();
    Mark({"A", "B"});
    // The keys answer the question, the message about A, and the summary.
    Print({kY, ui::kbEnter, ui::kbEnter});
    const Strings shown = Messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[1].starts_with("This does not appear to be a WordPerfect File")) << shown[1];
    EXPECT_EQ(shown[2], Printed(1));
    EXPECT_EQ(Listings(), Strings{"B.LST"});
    EXPECT_EQ(Marked(), Strings{});
}

TEST_F(PrintCommandTest, APrinterThatCannotOpenIsReportedOnceAndWaitsForEnter) {
    settings.outputMode = OutputMode::Printer;
    // Overrides the printer file from SetUp with a path whose directories do not exist; TearDown
    // unsets the variable again.
    setenv("QUILLERY_PRN", box_.Host("NO/SUCH/PRN").c_str(), 1);
    Macros({"A"});
    OpenList();
    // The message ignores every key but Enter.
    Print({kY, CharKey('x'), ui::kbEnter, ui::kbEnter});
    const Strings shown = Messages();
    // The question, the message before x, the same message still waiting after x, and the summary
    // make four waits.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], Row("Failed to init printer. Status = 2"));
    EXPECT_EQ(shown[3], Printed(0));
    // One bell for the message and one for the summary; the ignored key adds none.
    EXPECT_EQ(terminal.Bells(), 2);
}

TEST_F(PrintCommandTest, APrinterFailingWhenItClosesIsReportedOnce) {
    settings.outputMode = OutputMode::Printer;
    // A value that starts with a pipe sign is run as a command. This one reads the whole listing
    // and ends with status 3, so the error shows only when the printer is closed.
    setenv("QUILLERY_PRN", "|cat >/dev/null; exit 3", 1);
    Macros({"A"});
    OpenList();
    Print({kY, ui::kbEnter, ui::kbEnter});
    const Strings shown = Messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[1].starts_with("Printer error. Status = ")) << shown[1];
    // The listing was sent in full, yet the file is not counted as printed.
    EXPECT_EQ(shown[2], Printed(0));
    EXPECT_EQ(terminal.Bells(), 2);
}

TEST_F(PrintCommandTest, ClipboardSaveReplacesTheClipboardOncePerCommand) {
    settings.outputMode = OutputMode::ClipboardSave;
    // Old text that must be gone afterwards, while the second file's listing must not replace the
    // first one's.
    box_.WriteFile("CLIP.OUT", "old content");
    Macros({"A", "B"});
    OpenList();
    Mark({"A", "B"});
    Print({kY, ui::kbEnter});
    const std::string clip = box_.ReadFile("CLIP.OUT");
    EXPECT_EQ(clip.find("old content"), std::string::npos);
    // Clipboard text has plain newlines, unlike the CR LF of a DOS text listing.
    const size_t a = clip.find("A one\nA two\n");
    const size_t b = clip.find("B one\nB two\n");
    EXPECT_NE(a, std::string::npos);
    EXPECT_NE(b, std::string::npos);
    // The order in the clipboard follows the order of the list.
    EXPECT_LT(a, b);
    EXPECT_EQ(Summary(), Printed(2));
}

// A clipboard that is a link to the first macro: that macro's job says so
// and leaves it alone, and the job goes on with the next.
TEST_F(PrintCommandTest, AClipboardThatIsAMacroIsReportedAndTheJobGoesOn) {
    Macros({"A", "B"});
    // The macro's bytes before any job, for the comparison at the end of each round.
    const std::string macro = box_.ReadFile("c/MACROS/A.WPM");
    setenv("QUILLERY_SHELL_CLIPBOARD", box_.Host("CLIP.LINK").c_str(), 1);
    ShellDetect();
    // Save has to come before append: the append round adds B's text to A.WPM through the link,
    // after which the file no longer equals the saved bytes.
    for (const OutputMode mode : {OutputMode::ClipboardSave, OutputMode::ClipboardAppend}) {
        SCOPED_TRACE(int(mode));
        // A save of B replaces the link itself, so each mode gets a new one.
        std::filesystem::remove(box_.Host("CLIP.LINK"));
        std::filesystem::create_symlink(OnC("MACROS/A.WPM"), box_.Host("CLIP.LINK"));
        settings.outputMode = mode;
        OpenList();
        Mark({"A", "B"});
        terminal.waits.clear();
        Print({kY, ui::kbEnter, ui::kbEnter});
        const Strings shown = Messages();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1], Row("The Shell clipboard is the macro C:\\MACROS\\A.WPM.  Press any key..."));
        // Only B counts; the refused file A is reported but not printed.
        EXPECT_EQ(shown[2], Printed(1));
        // A's own job wrote nothing into it; B's append goes where the link
        // leads, as an append does, while B's save replaced the link.
        EXPECT_TRUE(box_.ReadFile("c/MACROS/A.WPM") ==
                    (mode == OutputMode::ClipboardSave ? macro : macro + "B one\nB two\n\n"));
    }
}

TEST_F(PrintCommandTest, AClipboardThatCannotBeWrittenIsReportedForEachFile) {
    settings.outputMode = OutputMode::ClipboardAppend;
    // The directories on this path do not exist, so every attempt to write the clipboard fails.
    setenv("QUILLERY_SHELL_CLIPBOARD", box_.Host("NO/SUCH/CLIP").c_str(), 1);
    ShellDetect();
    Macros({"A", "B"});
    OpenList();
    Mark({"A", "B"});
    // Y, then one Enter for each of the two messages and one for the summary.
    Print({kY, ui::kbEnter, ui::kbEnter, ui::kbEnter});
    const Strings shown = Messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], Row("Error writing the Shell clipboard.  Press any key..."));
    // The second file is tried again and gets the same message; the first failure does not end the
    // job.
    EXPECT_EQ(shown[2], shown[1]);
    EXPECT_EQ(shown[3], Printed(0));
}

}  // namespace
}  // namespace quillery::test
