// The Look command on the fake terminal over the main list: the header row,
// the rows of a macro with their highlight and PC glyphs (an {ALT x} of code
// 0, 2 or 3 included), the keys that move and leave, help, a body pointer of 0
// or 1, files that cannot be viewed, an empty list, and the screen given back.
#include "listing/look_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser_fixture.h"
#include "browser/main_list.h"
#include "settings/config_record.h"
#include "frame/screen_recorder.h"
#include "support/macro_builder.h"

namespace quillery::test {
namespace {

using ui::Key;

class LookCommandTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        settings.dotForSpace = false;
        MakeDir("MACROS");
    }
    void TearDown() override {
        DestroyMainDirList();
        BrowserTest::TearDown();
    }

    void MacroWithBody(const std::string& name, std::vector<Word> body, uint32_t stamp = 0) const {
        MacroBuilder b;
        b.body = std::move(body);
        WriteMacro(OnC("MACROS/" + name), b.Build());
        if (stamp != 0) SetStamp("MACROS/" + name, stamp);
    }
    // The main list on C:\MACROS with its cursor on name.
    void OpenListAt(const std::string& name, const std::string& directory = "C:\\MACROS\\") {
        MacroDirList& list = CreateMainDirList();
        list.SetErrorProc([this](uint16_t n, std::string_view t) { reports.push_back({n, std::string(t)}); });
        list.SetUpperCase(true, true);
        list.SetSortOrder(SortOrder::Name);
        list.SetDirectoryMask(directory + "*.*", MacroDirList::kAllEntries);
        list.SetFilter(MacroFilter);
        list.Refresh();
        if (!name.empty()) {
            ASSERT_NE(list.FindEntry(name), 0) << name;
            list.SetCursorIndex(list.FindEntry(name));
        }
    }
    // Runs the command with the keys over a patterned screen; the screen
    // must come back as it was, every key must be taken.
    void Look(std::initializer_list<Key> keys) {
        scope_.emplace(keys);
        FillScreenWithPattern();
        const ScreenImage before = Snapshot(ui::TheScreen());
        LookCommand(CommandContext{*MainDirList(), settings, runDate});
        EXPECT_EQ(Snapshot(ui::TheScreen()), before) << "the screen is not as it was";
        EXPECT_TRUE(scope_->terminal().ScriptDone()) << scope_->terminal().KeysLeft() << " keys left";
    }
    // The screen when key n (from 0) was read.
    const ui::Screen& Shot(size_t n) { return scope_->terminal().waits.at(n); }
    int Bells() { return scope_->terminal().Bells(); }

    std::optional<RecordingScope> scope_;
    ConfigRecord settings;
    std::string runDate;
};

// The attributes of a screen row: n for normal text (0x17), h for the
// highlight (0x1F), ? for anything else.
std::string RowAttrs(const ui::Screen& screen, int row) {
    std::string attrs;
    for (int c = 1; c <= ui::kScreenCols; ++c) {
        const uint8_t a = screen.At(row, c).attr;
        attrs += a == 0x17 ? 'n' : a == 0x1F ? 'h' : '?';
    }
    return attrs;
}

std::string Padded(std::string text) {
    text.resize(ui::kScreenCols, ' ');
    return text;
}

std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + (i < count ? "\n" : "");
    return text;
}

TEST_F(LookCommandTest, HeaderRowShowsTheFileItsVersionAndTheStampWithAOrP) {
    struct Case {
        uint32_t stamp;
        const char* revised;
    };
    for (const Case& c : {Case{Stamp(1993, 3, 5, 21, 5), "Revised: 03/05/93 09:05p"},
                          Case{Stamp(2004, 11, 28, 0, 30), "Revised: 11/28/04 12:30a"},
                          Case{Stamp(1999, 1, 9, 12, 0), "Revised: 01/09/99 12:00p"}}) {
        MacroWithBody("A.WPM", Text("hello"), c.stamp);
        OpenListAt("A.WPM");
        Look({ui::kbEsc});
        const ui::Screen& s = Shot(0);
        EXPECT_EQ(s.RowText(1), "File: C:\\MACROS\\A.WPM" + std::string(18, ' ') + "WP5.1" + std::string(12, ' ') +
                                    c.revised);
        for (int col = 1; col <= ui::kScreenCols; ++col) ASSERT_EQ(s.At(1, col).attr, 0x70) << col;
        EXPECT_EQ(s.RowText(2), Padded("hello"));
    }
}

TEST_F(LookCommandTest, ALongPathIsShortenedSoTheVersionAndStampKeepTheirColumns) {
    struct Case {
        const char* directory;  // under C:\MACROS
        std::string shown;      // columns 7-39
    };
    const Case cases[] = {
        // 32 characters: shown whole.
        {"CLIENTS\\ACME\\OLD", "C:\\MACROS\\CLIENTS\\ACME\\OLD\\A.WPM "},
        // 41 characters: the first folder, "..." and the last ones that fit.
        {"CLIENTS\\ACME\\LETTERS\\1991", "C:\\MACROS\\...\\LETTERS\\1991\\A.WPM "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        std::string host = std::string("MACROS/") + c.directory;
        for (char& ch : host) ch = ch == '\\' ? '/' : ch;
        MakeDir(host);
        MacroWithBody(host.substr(7) + "/A.WPM", Text("hello"), Stamp(1993, 3, 5, 21, 5));
        OpenListAt("A.WPM", std::string("C:\\MACROS\\") + c.directory + "\\");
        Look({ui::kbEsc});
        const std::string row = Shot(0).RowText(1);
        EXPECT_EQ(row.substr(0, 6), "File: ");
        EXPECT_EQ(row.substr(6, 33), c.shown);
        EXPECT_EQ(row.substr(39), "WP5.1" + std::string(12, ' ') + "Revised: 03/05/93 09:05p");
        DestroyMainDirList();
    }
}

TEST_F(LookCommandTest, RowsAreEightyCellsWhereOnlyTheMarkerSwitchesTheHighlight) {
    settings.dotForSpace = true;
    MacroWithBody("A.WPM", Join({Text("a"), {AltW('\x02')}, Text("b\nc"), {AltW('\x00')}, {AltW('\x03')},
                                 Text("d e\n"), {KeyW(code::kBoldKey)}, Text(std::string(100, 'x') + "\n\tz")}));
    OpenListAt("A.WPM");
    Look({ui::kbEsc});
    const ui::Screen& s = Shot(0);
    const std::string n = "n", h = "h";
    EXPECT_EQ(s.RowText(2), Padded("a{ALT \x02}b"));
    EXPECT_EQ(RowAttrs(s, 2), n + std::string(7, 'h') + std::string(72, 'n'));
    EXPECT_EQ(s.RowText(3), Padded(std::string("c{ALT \0}{ALT \x03}d\xFA" "e", 18)));
    EXPECT_EQ(RowAttrs(s, 3), n + std::string(14, 'h') + std::string(65, 'n'));
    // A line longer than the row is cut at column 80.
    EXPECT_EQ(s.RowText(4), "{Bold}" + std::string(74, 'x'));
    EXPECT_EQ(RowAttrs(s, 4), std::string(6, 'h') + std::string(74, 'n'));
    // A tab is four blanks; the rest of the window is blank.
    EXPECT_EQ(s.RowText(5), Padded("    z"));
    for (int row = 6; row <= ui::kScreenRows; ++row) {
        EXPECT_EQ(s.RowText(row), Padded("")) << row;
        EXPECT_EQ(RowAttrs(s, row), std::string(80, 'n')) << row;
    }
}

TEST_F(LookCommandTest, PagingAndScrollingThirtyLinesThenEachLeavingKey) {
    MacroWithBody("A.WPM", Text(Lines(30)));
    OpenListAt("A.WPM");
    for (const Key leave : {ui::kbEsc, ui::kbEnter, ui::kbF1, ui::kbF7}) {
        // Keys outside the viewer's set do nothing.
        Look({ui::kbPgDn, ui::kbUp, ui::kbDown, ui::kbPgUp, ui::kbDown, ui::CharKey('x'), ui::kbHome, leave});
        EXPECT_EQ(Shot(0).RowText(2), Padded("Line 1"));
        EXPECT_EQ(Shot(0).RowText(25), Padded("Line 24"));
        EXPECT_EQ(Shot(1).RowText(2), Padded("Line 25"));
        EXPECT_EQ(Shot(1).RowText(7), Padded("Line 30"));
        EXPECT_EQ(Shot(1).RowText(8), Padded(""));
        EXPECT_EQ(Shot(2).RowText(2), Padded("Line 24"));
        EXPECT_EQ(Shot(2).RowText(8), Padded("Line 30"));
        // Nothing below the last line: Down shows nothing a second time.
        EXPECT_EQ(Snapshot(Shot(3)), Snapshot(Shot(2)));
        EXPECT_EQ(Shot(4).RowText(2), Padded("Line 1"));
        EXPECT_EQ(Shot(5).RowText(2), Padded("Line 2"));
        EXPECT_EQ(Shot(5).RowText(25), Padded("Line 25"));
        EXPECT_EQ(Snapshot(Shot(7)), Snapshot(Shot(5)));
    }
}

TEST_F(LookCommandTest, F3OpensHelpOverTheViewAndTheViewComesBack) {
    MacroWithBody("A.WPM", Text(Lines(3)));
    OpenListAt("A.WPM");
    Look({ui::kbF3, ui::kbEsc, ui::kbEsc});
    EXPECT_NE(Shot(1).RowText(2), Shot(0).RowText(2)) << "help is shown";
    EXPECT_EQ(Snapshot(Shot(2)), Snapshot(Shot(0)));
}

TEST_F(LookCommandTest, ABodyPointerOf0Or1DecodesThePrefixAndStaysInsideTheFile) {
    for (const uint32_t bodyPointer : {0u, 1u}) {
        MacroBuilder b;
        b.body = Text(Lines(60));
        std::string bytes = b.Build();
        PutU32(bytes, layout::kBodyPointer, bodyPointer);
        WriteMacro(OnC("MACROS/A.WPM"), bytes);
        OpenListAt("A.WPM");
        Look({ui::kbUp, ui::kbPgUp, ui::kbPgDn, ui::kbPgDn, ui::kbPgDn, ui::kbDown, ui::kbDown, ui::kbUp,
              ui::kbUp, ui::kbPgUp, ui::kbPgUp, ui::kbPgUp, ui::kbUp, ui::kbEsc});
        for (size_t k = 0; k < 14; ++k)
            for (int row = 2; row <= ui::kScreenRows; ++row)
                ASSERT_EQ(RowAttrs(Shot(k), row).find('?'), std::string::npos) << bodyPointer << " " << k;
        // Back at the first line, the first page shows again.
        EXPECT_EQ(Snapshot(Shot(13)), Snapshot(Shot(0))) << bodyPointer;
    }
}

TEST_F(LookCommandTest, AFileThatCannotBeViewedIsReportedWithTheBellAndTheScreenStays) {
    Write("MACROS/TEXT.WPM", "Just some text, not a macro at all.");
    MakeDir("MACROS/SUB");
    struct Case {
        const char* entry;
        std::string message;
    };
    for (const Case& c : {Case{"TEXT.WPM", "This does not appear to be a WordPerfect File.  Press any key..."},
                          Case{"SUB", "Error opening C:\\MACROS\\SUB.  Press any key..."}}) {
        OpenListAt(c.entry);
        Look({ui::kbEsc});
        EXPECT_EQ(Shot(0).RowText(25), Padded(c.message)) << c.entry;
        EXPECT_EQ(Bells(), 1) << c.entry;
    }
}

TEST_F(LookCommandTest, OnAnEmptyListNothingHappens) {
    // The list of an empty root (no "." or "..").
    OpenListAt("", "D:\\");
    ASSERT_EQ(MainDirList()->EntryCount(), 0);
    Look({});
    EXPECT_EQ(Bells(), 0);
}

}  // namespace
}  // namespace quillery::test
