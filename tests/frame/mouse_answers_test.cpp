// The mouse in the bottom-line dialogues: a click on No, Yes or Quit answers
// a question, a click on a choice of a one-key menu picks it (by its digit,
// or by its bright letter when the click is on the word that has one), and a
// click on no choice answers nothing.
#include <gtest/gtest.h>

#include <string>

#include "frame/dialogs.h"
#include "frame/screen_recorder.h"
#include "ui/keyboard.h"

namespace quillery {
namespace {

using test::RecordingScope;
using Kind = ui::MouseEvent::Kind;

// The column of the first occurrence of text in row 25 as the question
// shows it, found on a first showing answered by a key.
int ColumnOf(const std::string& text, const std::string& prompt, bool quit) {
    RecordingScope scope{ui::kbEsc};
    if (quit) AskYesNoQuit(prompt);
    else AskYesNo(prompt);
    const std::string row = scope.Shown().RowText(25);
    return static_cast<int>(row.find(text)) + 1;
}

TEST(MouseAnswers, AClickOnNoYesOrQuitAnswersTheQuestion) {
    const std::string prompt = "Replace \x02" "A.LST\x02? ";
    struct Case {
        const char* word;
        int offset;  // the cell clicked within the word
        bool quit;
        int answer;  // AskYesNoQuit's, or AskYesNo's as 0 / 1
    };
    const Case cases[] = {
        {"No", 1, false, 0}, {"Yes", 2, false, 1}, {"Yes", 0, true, 1}, {"No", 0, true, 0}, {"Quit", 3, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.quit ? " of Yes/No/Quit" : " of Yes/No"));
        const int col = ColumnOf(c.word, prompt, c.quit) + c.offset;
        RecordingScope scope;
        scope.terminal().ScriptMouse(Kind::Click, 25, col);
        const int answer = c.quit ? AskYesNoQuit(prompt) : (AskYesNo(prompt) ? 1 : 0);
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(scope.terminal().ScriptDone());
    }
}

// A click on the question's own text or the file name types nothing: the
// key after it answers.
TEST(MouseAnswers, AClickOnTheQuestionTextIsNoAnswer) {
    const std::string prompt = "\x01" "Delete\x01 \x02" "C:\\FOO.WPM\x02 ";
    RecordingScope scope;
    scope.terminal().ScriptMouse(Kind::Click, 25, 3);   // "Delete", bright throughout
    scope.terminal().ScriptMouse(Kind::Click, 25, 10);  // the file name
    scope.terminal().Script(ui::CharKey('y'));
    EXPECT_TRUE(AskYesNo(prompt));
}

TEST(MouseAnswers, AClickInAOneKeyMenuPicksTheChoice) {
    const std::string menu = "\x01" "1 F\x01ine; \x01" "2 S\x01mall; \x01" "3 L\x01" "arge: \x01" "0\x01";
    struct Case {
        int col;
        uint8_t answer;
    };
    // "1 Fine; 2 Small; 3 Large: 0": a digit, the bright letter, another
    // letter of a word with one, the final 0.
    const Case cases[] = {{1, '1'}, {3, 'F'}, {13, 'S'}, {18, '3'}, {27, '0'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        RecordingScope scope;
        scope.terminal().ScriptMouse(Kind::Click, 25, c.col);
        EXPECT_EQ(MenuChoice(menu, 0), c.answer);
    }
    // A word without a bright letter picks its choice's number.
    const std::string tabs = "\x01" "1\x01 Every .25 inches; \x01" "2\x01 Every .5 inches: \x01" "0\x01";
    {
        RecordingScope scope;
        scope.terminal().ScriptMouse(Kind::Click, 25, 15);
        EXPECT_EQ(MenuChoice(tabs, 0), '1');
    }
    RecordingScope scope;
    scope.terminal().ScriptMouse(Kind::Click, 25, 7);   // the ";": no choice
    scope.terminal().ScriptMouse(Kind::Click, 25, 10);  // a blank
    scope.terminal().ScriptMouse(Kind::Click, 12, 40);  // above the menu
    scope.terminal().ScriptMouse(Kind::DoubleClick, 25, 1);  // its first click did the work
    scope.terminal().Script(ui::CharKey('2'));
    EXPECT_EQ(MenuChoice(menu, 0), '2');
}

}  // namespace
}  // namespace quillery
