// The bottom-line dialogues on the scripted terminal: what they show, what
// they answer, and that they leave the screen as they found it.
#include "frame/dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/program_texts.h"
#include "frame/screen_recorder.h"
#include "ui/keyboard.h"
#include "ui/keys.h"

namespace quillery {
namespace {

using test::Cols;
using test::FillScreenWithPattern;
using test::RecordingScope;
using test::Snapshot;
using ui::CharKey;
using ui::Key;

// The tests script the keys, call one dialogue and check its answer and what it drew. The keys
// have to be scripted before the call, because the dialogue takes them while it runs. PressAnyKey,
// the yes/no questions, MenuChoice and ReadPromptLine put the screen back before they return, so
// their text is checked in scope.Shown(), a recorded frame with the dialogue still up. ChooseKey,
// ReadFieldAt and ToggleYesNoAt leave their result on the live ui::TheScreen(). Where restoring
// matters, a pattern fills the screen before the Snapshot, so a cell left blank or overwritten
// shows as a difference. Rows and columns count from 1.
constexpr Key kF10{0, ui::scan::F10};

// The alphabet repeats after 26 letters, so a line cut at the wrong end or shifted by a column
// differs from the expected one, which a run of one letter would not reveal.
std::string Letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// The hint ".  Press any key..." takes 19 columns and is added only to texts shorter than 60.
// Longer texts stand alone and are cut at 79, which leaves column 80 for the cursor.
TEST(PressAnyKey, TextLengthsDecideTheShownLine) {
    struct Case {
        size_t length;
        std::string shown;  // row 25 from column 1
        int cursorCol;
    };
    // The lengths sit on both sides of each limit: 59 + 19 = 78 puts the cursor in column 79,
    // while 60 drops the hint and puts it in 61. An empty text still gets the hint, with the
    // cursor at 0 + 19 + 1 = 20. Letters holds no backslash, so 90 is cut at the end and not
    // shortened as a path.
    const Case cases[] = {
        {59, Letters(59) + ".  Press any key...", 79},
        {60, Letters(60), 61},
        {79, Letters(79), 80},
        {90, Letters(79), 80},
        {0, ".  Press any key...", 20},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.length);
        RecordingScope scope{kF10};
        FillScreenWithPattern();
        const auto before = Snapshot(ui::TheScreen());
        PressAnyKey(Letters(k.length), false);
        // The message has also blanked row 24, so this comparison covers that row as well as row
        // 25.
        EXPECT_EQ(Snapshot(ui::TheScreen()), before);

        const ui::Screen& shown = scope.Shown();
        EXPECT_EQ(shown.RowText(25), k.shown + std::string(80 - k.shown.size(), ' '));
        EXPECT_EQ(shown.RowText(24), std::string(80, ' '));
        EXPECT_EQ(shown.At(25, 1).attr, 0x1F);
        EXPECT_EQ(shown.At(24, 1).attr, 0x1E);  // blanked in the current text attribute
        EXPECT_EQ(shown.CursorRow(), 25);
        EXPECT_EQ(shown.CursorCol(), k.cursorCol);
        EXPECT_EQ(shown.GetCursorShape(), ui::CursorShape::Normal);
        EXPECT_EQ(scope.terminal().Bells(), 0);
    }
}

// If the early 'y' were taken as the answer, the scripted 'x' would stay unread and ScriptDone
// would be false. The final KeyPressed check makes sure that neither key is left for whatever
// reads the keyboard next.
TEST(PressAnyKey, BeepsAndIgnoresKeysTypedBefore) {
    RecordingScope scope{CharKey('x')};
    scope.terminal().TypeAhead(CharKey('y'));  // typed before the message: drained
    PressAnyKey("Cannot open C:\\A.WPM", true);
    EXPECT_TRUE(scope.terminal().ScriptDone());
    EXPECT_EQ(scope.terminal().Bells(), 1);
    EXPECT_FALSE(ui::KeyPressed());
}

// Enter, Esc, function keys and other letters count as No, so a stray key cannot confirm an
// action. F3 is the exception and has its own test, since it gives no answer at all.
TEST(AskYesNo, OnlyYIsYes) {
    struct Case {
        Key key;
        bool yes;
    };
    const Case cases[] = {
        {CharKey('Y'), true}, {CharKey('y'), true},   {CharKey('N'), false}, {CharKey('n'), false},
        {ui::kbEnter, false}, {ui::kbEsc, false},     {ui::kbF2, false},     {CharKey('Q'), false},
        {ui::kbF1, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.key.ch) << "/" << int(k.key.scan));
        RecordingScope scope{k.key};
        FillScreenWithPattern();
        const auto before = Snapshot(ui::TheScreen());
        EXPECT_EQ(AskYesNo("Are you sure you wish to exit? "), k.yes);
        EXPECT_EQ(Snapshot(ui::TheScreen()), before);
        EXPECT_TRUE(scope.terminal().ScriptDone());
    }
}

TEST(AskYesNo, ShowsThePromptWithItsHighlightsAndTheCursorOnTheAnswer) {
    RecordingScope scope{CharKey('N')};
    // The literal is split after \x02 because a hex escape takes in every hex digit that follows,
    // and the A of the file name is one. The markers switch the highlight on and off and fill no
    // column, so the name covers columns 8 to 12 and the answer starts in 15.
    const std::string prompt = "Delete \x02" "A.WPM\x02? ";  // 14 visible characters
    AskYesNo(prompt);
    const ui::Screen& shown = scope.Shown();
    EXPECT_EQ(Cols(shown, 25, 1, 22), "Delete A.WPM? No (Yes)");
    EXPECT_EQ(shown.At(25, 1).attr, 0x17);
    EXPECT_EQ(shown.At(25, 8).attr, 0x4F);   // the file name in highlight 2
    EXPECT_EQ(shown.At(25, 12).attr, 0x4F);
    EXPECT_EQ(shown.At(25, 13).attr, 0x17);
    EXPECT_EQ(shown.At(25, 15).attr, 0x1F);  // N of No
    EXPECT_EQ(shown.At(25, 16).attr, 0x17);
    EXPECT_EQ(shown.At(25, 19).attr, 0x1F);  // Y of Yes
    EXPECT_EQ(shown.At(25, 20).attr, 0x17);
    EXPECT_EQ(shown.CursorRow(), 25);
    EXPECT_EQ(shown.CursorCol(), 15);
    EXPECT_EQ(shown.RowText(24), std::string(80, ' '));
}

// F3 must neither answer nor end the question. Taken as No it would return false and leave the 'y'
// unread.
TEST(AskYesNo, F3IsIgnored) {
    RecordingScope scope{ui::kbF3, CharKey('y')};
    EXPECT_TRUE(AskYesNo("Go? "));
    EXPECT_TRUE(scope.terminal().ScriptDone());
}

// The same three roles as in colour, with other attributes: 0x07 for plain text, 0x70 for the file
// name and 0x0F for the bright letter. The prompt has 7 + 1 + 2 = 10 visible characters, so the N
// stands in column 11.
TEST(AskYesNo, MonochromeScreenUsesTheMonochromeForms) {
    RecordingScope scope{CharKey('N')};
    ui::TheScreen().SetMono(true);
    AskYesNo("Delete \x02" "A\x02? ");
    // The mode belongs to the shared screen object, so it is switched off again before the checks;
    // these read the recorded frame.
    ui::TheScreen().SetMono(false);
    const ui::Screen& shown = scope.Shown();
    EXPECT_EQ(shown.At(25, 1).attr, 0x07);
    EXPECT_EQ(shown.At(25, 8).attr, 0x70);
    EXPECT_EQ(shown.At(25, 11).attr, 0x0F);  // N of No
}

// The answers are 0 for No, 1 for Yes and 2 for Quit. Here Enter, Esc and unrelated keys mean
// Quit, whereas AskYesNo takes them as No.
TEST(AskYesNoQuit, AnswersForEveryKind) {
    struct Case {
        Key key;
        int answer;
    };
    const Case cases[] = {
        {CharKey('N'), 0}, {CharKey('n'), 0}, {CharKey('Y'), 1}, {CharKey('y'), 1},
        {CharKey('Q'), 2}, {CharKey('q'), 2}, {ui::kbEnter, 2},  {ui::kbEsc, 2},
        {ui::kbF2, 2},     {CharKey('Z'), 2}, {ui::kbDown, 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.key.ch) << "/" << int(k.key.scan));
        RecordingScope scope{k.key};
        FillScreenWithPattern();
        const auto before = Snapshot(ui::TheScreen());
        EXPECT_EQ(AskYesNoQuit("Replace \x02" "A.LST\x02? "), k.answer);
        EXPECT_EQ(Snapshot(ui::TheScreen()), before);
    }
}

TEST(AskYesNoQuit, ShowsTheQuitChoice) {
    RecordingScope scope{ui::kbEsc};
    AskYesNoQuit("Cancel? ");
    EXPECT_EQ(Cols(scope.Shown(), 25, 1, 21), "Cancel? No (Yes Quit)");
    EXPECT_EQ(scope.Shown().At(25, 17).attr, 0x1F);  // Q of Quit
}

// 70 characters: a path that pushed the answer off row 25.
const std::string kLongPath = "C:\\MACROS\\CLIENTS\\ACME\\LETTERS\\1991\\OLD\\DRAFTS\\KEEP\\NEWYORK\\LETTER.WPM";

TEST(AskYesNo, ALongPathIsShortenedSoTheAnswerShows) {
    ASSERT_EQ(kLongPath.size(), 70u);
    struct Case {
        bool quit;
        std::string row;  // row 25, trailing blanks left off
    };
    const Case cases[] = {
        // 6 + 64 + 2 + 8 = 80 columns exactly.
        {false, "Print C:\\MACROS\\...\\LETTERS\\1991\\OLD\\DRAFTS\\KEEP\\NEWYORK\\LETTER.WPM? No (Yes)"},
        // 6 + 59 + 2 + 13 = 80.
        {true, "Print C:\\MACROS\\...\\1991\\OLD\\DRAFTS\\KEEP\\NEWYORK\\LETTER.WPM? No (Yes Quit)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quit);
        RecordingScope scope{CharKey('N')};
        const std::string prompt = "\x01Print \x02" + kLongPath + "\x02?\x01 ";
        if (c.quit) {
            AskYesNoQuit(prompt);
        } else {
            AskYesNo(prompt);
        }
        const ui::Screen& shown = scope.Shown();
        const std::string row = shown.RowText(25);
        EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), c.row);
        EXPECT_EQ(shown.At(25, 7).attr, 0x4F);  // the shortened path keeps its highlight
        // find counts from 0 and columns from 1, hence the + 1. In the first case the N is at
        // index 6 + 61 + 2 = 69, so the cursor belongs in column 70.
        EXPECT_EQ(shown.CursorCol(), static_cast<int>(c.row.find("No (")) + 1);
    }
}

// The limit is inclusive: a row of exactly 80 columns is left alone. The expected text therefore
// fills the row and needs no padding.
TEST(AskYesNo, APathThatFitsIsShownWhole) {
    RecordingScope scope{CharKey('N')};
    const std::string path = kLongPath.substr(0, 64);  // 6 + 64 + 2 + 8 = 80
    AskYesNo("\x01Print \x02" + path + "\x02?\x01 ");
    EXPECT_EQ(scope.Shown().RowText(25), "Print " + path + "? No (Yes)");
}

TEST(PressAnyKey, ALongMessageShortensItsPathAndKeepsTheName) {
    RecordingScope scope{kF10};
    PressAnyKey("An error has occured while reading " + kLongPath, false);  // 35 + 70
    const std::string expected = "An error has occured while reading C:\\MACROS\\...\\DRAFTS\\KEEP\\NEWYORK\\LETTER.WPM";
    ASSERT_EQ(expected.size(), 79u);
    EXPECT_EQ(scope.Shown().RowText(25), expected + std::string(80 - expected.size(), ' '));
}

// False covers two cases: after an extended key the caller's variable keeps its old value, while a
// character outside the set is stored.
TEST(ChooseKey, AnExtendedKeyLeavesTheKeyAsItWas) {
    RecordingScope scope{kF10};
    uint8_t key = 'K';
    EXPECT_FALSE(ChooseKey("Pick: ", "0", 25, 1, 0x1F, "12", key));
    EXPECT_EQ(key, 'K');
}

// The typed 'r' is upper-cased before it is looked up in the set, and the echo shows the
// upper-case form. "Pick: " fills six columns, so the echo replaces the default 0 in column 7.
TEST(ChooseKey, AnAllowedKeyIsEchoedInTheEchoAttribute) {
    RecordingScope scope{CharKey('r')};
    uint8_t key = 0;
    EXPECT_TRUE(ChooseKey("Pick: ", "\x01" "0\x01", 25, 1, 0x4E, "12NR", key));
    EXPECT_EQ(key, 'R');
    EXPECT_EQ(ui::TheScreen().At(25, 7), (ui::Cell{'R', 0x4E}));
}

// The key is stored as 'X' although the call returns false, so a caller has to test the result
// before using the key.
TEST(ChooseKey, AKeyOutsideTheSetIsNotEchoed) {
    RecordingScope scope{CharKey('x')};
    uint8_t key = 0;
    EXPECT_FALSE(ChooseKey("Pick: ", "0", 25, 1, 0x1F, "12", key));
    EXPECT_EQ(key, 'X');
    EXPECT_EQ(ui::TheScreen().At(25, 7).ch, '0');
}

// Each \x01 switches bright text on or off and fills no column, which leaves 29 visible
// characters. The pieces are separate literals where the next character is a hex digit, such as
// the C of Command.
const std::string kMenu = "\x01" "1 G\x01o to DOS; \x01" "2\x01 DOS \x01" "C\x01ommand: \x01" "0\x01";

// Extended keys give 0, which differs from the character '0' (48) of the menu's last choice. Enter
// comes back as its own code, 13, and is not turned into that default.
TEST(MenuChoice, AnswersTheUpperCasedCharacterOrZero) {
    struct Case {
        Key key;
        uint8_t answer;
    };
    const Case cases[] = {
        {CharKey('1'), '1'}, {CharKey('c'), 'C'}, {ui::kbEnter, 13}, {kF10, 0}, {ui::kbF1, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.answer));
        RecordingScope scope{k.key};
        FillScreenWithPattern();
        const auto before = Snapshot(ui::TheScreen());
        EXPECT_EQ(MenuChoice(kMenu, 0), k.answer);
        EXPECT_EQ(Snapshot(ui::TheScreen()), before);
    }
}

// Unlike the yes/no questions, the menu does not blank row 24.
TEST(MenuChoice, ShowsTheMenuOnRow25WithTheCursorOnTheFinalZero) {
    RecordingScope scope{CharKey('2')};
    FillScreenWithPattern();
    const std::string row24 = ui::TheScreen().RowText(24);
    MenuChoice(kMenu, 0);
    const ui::Screen& shown = scope.Shown();
    const std::string text = "1 Go to DOS; 2 DOS Command: 0";
    EXPECT_EQ(shown.RowText(25), text + std::string(80 - text.size(), ' '));
    EXPECT_EQ(shown.RowText(24), row24);  // only row 25 is used
    EXPECT_EQ(shown.At(25, 1).attr, 0x1F);
    EXPECT_EQ(shown.At(25, 4).attr, 0x17);
    EXPECT_EQ(shown.At(25, 29).attr, 0x1F);
    EXPECT_EQ(shown.CursorCol(), 29);
    EXPECT_EQ(shown.CursorRow(), 25);
}

// F7 has to be taken by the help window and '2' by the menu. If F3 did not open help, F7 would
// reach the menu instead.
TEST(MenuChoice, F3OpensHelpAndThenShowsTheMenuAgain) {
    HelpFileName = "QUILLERY.HLP";
    RecordingScope scope{ui::kbF3, ui::kbF7, CharKey('2')};
    FillScreenWithPattern();
    const auto before = Snapshot(ui::TheScreen());
    const std::string row2 = ui::TheScreen().RowText(2);
    EXPECT_EQ(MenuChoice(kMenu, 15), '2');
    EXPECT_TRUE(scope.terminal().ScriptDone());
    EXPECT_EQ(Snapshot(ui::TheScreen()), before);

    const auto& frames = scope.terminal().frames;
    bool helpShown = false;
    // Row 2 lies inside the help window and outside the menu, so a change there in some frame
    // proves that help was open.
    for (const auto& f : frames) helpShown |= f.RowText(2) != row2;
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(frames.back().RowText(2), row2);
    EXPECT_EQ(Cols(frames.back(), 25, 1, 29), "1 Go to DOS; 2 DOS Command: 0");
    EXPECT_EQ(frames.back().CursorCol(), 29);
}

// Typing goes on at the end of the existing text. Esc and F1 return false and drop the edit, even
// though the recorded frame shows that "OLDnew" was already in the field.
TEST(ReadPromptLine, EnterAcceptsAndBothCancelKeysLeaveTheTextAlone) {
    struct Case {
        Key last;
        bool accepted;
        std::string result;
    };
    const Case cases[] = {
        {ui::kbEnter, true, "OLDnew"},
        {ui::kbEsc, false, "OLD"},
        {ui::kbF1, false, "OLD"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.result);
        RecordingScope scope{CharKey('n'), CharKey('e'), CharKey('w'), k.last};
        FillScreenWithPattern();
        const auto before = Snapshot(ui::TheScreen());
        std::string text = "OLD";
        EXPECT_EQ(ReadPromptLine("Name: ", false, false, 20, text), k.accepted);
        EXPECT_EQ(text, k.result);
        EXPECT_EQ(Snapshot(ui::TheScreen()), before);
        EXPECT_EQ(Cols(scope.Shown(), 25, 1, 12), "Name: OLDnew");
        EXPECT_EQ(scope.Shown().At(25, 1).attr, 0x1F);
    }
}

// Ctrl-Y empties the field. Only the return value tells an accepted empty text from a cancelled
// entry.
TEST(ReadPromptLine, AcceptedEmptyTextIsTrue) {
    RecordingScope scope{ui::CtrlKey('y'), ui::kbEnter};
    std::string text = "OLD";
    EXPECT_TRUE(ReadPromptLine("Name: ", false, false, 20, text));
    EXPECT_EQ(text, "");
}

TEST(ReadPromptLine, UpperCaseAndTrimmingOptions) {
    RecordingScope scope{ui::kbSpace, CharKey('a'), CharKey('b'), ui::kbSpace, ui::kbEnter};
    std::string text;
    EXPECT_TRUE(ReadPromptLine("Dir: ", true, true, 20, text));
    EXPECT_EQ(text, "AB");
}

// The 50-column prompt leaves columns 51 to 79, 29 cells, for 40 typed letters. The width limits
// only what is visible: the field scrolls and the whole text is returned.
TEST(ReadPromptLine, LongPromptGivesANarrowerFieldThatScrolls) {
    RecordingScope scope;
    std::string typed;
    for (int i = 0; i < 40; ++i) {
        typed += static_cast<char>('A' + i % 26);
        scope.terminal().Script(CharKey(typed.back()));
    }
    scope.terminal().Script(ui::kbEnter);
    FillScreenWithPattern();
    std::string text;
    EXPECT_TRUE(ReadPromptLine(std::string(50, 'p'), false, false, 79, text));
    EXPECT_EQ(text, typed);

    const ui::Screen& shown = scope.Shown();
    EXPECT_EQ(Cols(shown, 25, 1, 50), std::string(50, 'p'));
    EXPECT_EQ(shown.At(25, 51).attr, 0x1F);
    EXPECT_EQ(shown.At(25, 79).attr, 0x1F);           // the field's last cell (29 in all)
    EXPECT_EQ(shown.At(25, 80), (ui::Cell{' ', 0x1E}));  // beyond the field: the blanked row
    EXPECT_NE(shown.At(25, 51).ch, 'A');              // scrolled: the start is out of view
    EXPECT_NE(Cols(shown, 25, 51, 79).find('N'), std::string::npos);  // the 40th letter
}

// The field stays on the screen after the call. Enter leaves the edited, upper-cased value there,
// and Esc has to draw the old one again over the typed x.
TEST(ReadFieldAt, FieldShowsTheFinalValueAfterwards) {
    struct Case {
        Key last;
        bool accepted;
        std::string shown;
    };
    const Case cases[] = {
        {ui::kbEnter, true, "C:\\OUTX"},
        {ui::kbEsc, false, "C:\\OUT"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.shown);
        RecordingScope scope{CharKey('x'), k.last};
        FillScreenWithPattern();
        // Saved from the pattern before the call, to prove that the field stops at column 79.
        const ui::Cell col80 = ui::TheScreen().At(19, 80);
        std::string text = "C:\\OUT";
        EXPECT_EQ(ReadFieldAt(19, 45, "", true, true, 79, text), k.accepted);
        const ui::Screen& s = ui::TheScreen();
        EXPECT_EQ(Cols(s, 19, 45, 79), k.shown + std::string(35 - k.shown.size(), ' '));
        EXPECT_EQ(s.At(19, 45).attr, 0x1F);
        EXPECT_EQ(s.At(19, 79).attr, 0x17);  // 35 cells: up to the column before the edge
        EXPECT_EQ(s.At(19, 80), col80);
    }
}

// While it waits, the area shows the current value first and the other in brackets, 8 columns in
// all. Afterwards the value is padded to the same 8, or the end of "Yes (No)" would remain. Keys
// other than Y and N keep the value, and changed stays false.
TEST(ToggleYesNoAt, KeysAndTheAnswerArea) {
    struct Case {
        char current;
        Key key;
        char value;
        bool changed;
        std::string area;
    };
    const Case cases[] = {
        {'Y', CharKey('N'), 'N', true, "No      "},
        {'Y', CharKey('n'), 'N', true, "No      "},
        {'Y', ui::kbEnter, 'Y', false, "Yes     "},
        {'N', CharKey('y'), 'Y', true, "Yes     "},
        {'N', ui::kbEsc, 'N', false, "No      "},
        {'Y', kF10, 'Y', false, "Yes     "},
        {'N', CharKey('Q'), 'N', false, "No      "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.current << " " << int(k.key.ch));
        RecordingScope scope{k.key};
        FillScreenWithPattern();
        const ui::Cell after = ui::TheScreen().At(10, 58);
        const ToggleResult r = ToggleYesNoAt("", 10, 50, 0x1F, k.current);
        EXPECT_EQ(r.value, k.value);
        EXPECT_EQ(r.changed, k.changed);
        EXPECT_EQ(Cols(ui::TheScreen(), 10, 50, 57), k.area);
        for (int c = 50; c <= 57; ++c) EXPECT_EQ(ui::TheScreen().At(10, c).attr, 0x1F);
        EXPECT_EQ(ui::TheScreen().At(10, 58), after);
        EXPECT_EQ(Cols(scope.Shown(), 10, 50, 57), k.current == 'Y' ? "Yes (No)" : "No (Yes)");
    }
}

}  // namespace
}  // namespace quillery
