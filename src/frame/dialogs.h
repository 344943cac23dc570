// The bottom-line dialogues: messages, Yes/No and Yes/No/Quit questions,
// one-key menus, one-line text entry, and the in-place entry and toggle of the
// setup screens. All are modal, put the screen back as it was and return the answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/keys.h"
#include "ui/markers.h"

namespace quillery {

// The marker bytes of prompt texts: kHi1 highlight 1, kHi2 highlight 2.
using ui::kHi1;
using ui::kHi2;

// Shows text on row 25 in 0x1F (".  Press any key..." appended when it is at
// most 59 characters; when 80 or more, its paths shortened (FitPathsToWidth)
// and what still does not fit cut at 79), optionally with the bell, drains
// the keyboard and waits for any key.
void PressAnyKey(std::string_view text, bool beep);
// The two questions on row 25. A prompt too long for its answer to fit has
// its paths shortened (FitPathsToWidth), so "No (Yes)" always shows.
// True only when the user pressed Y (or y).
bool AskYesNo(std::string_view prompt);
// 0 No, 1 Yes, 2 Quit (also for any other key).
int AskYesNoQuit(std::string_view prompt);
// One-key menu on row 25; the upper-cased character pressed, or 0. F3 opens
// help at helpTopic and shows the menu again.
uint8_t MenuChoice(std::string_view menuText, uint16_t helpTopic);
// One-line entry on row 25 after prompt; false when cancelled (Esc or F1),
// leaving text unchanged.
bool ReadPromptLine(std::string_view prompt, bool forceUpper, bool trimBlanks, int maxLen,
                    std::string& text);
// The same entry at (row, col) without saving the bottom lines; afterwards the
// field shows the final text in 0x1F.
bool ReadFieldAt(int row, int col, std::string_view prompt, bool forceUpper, bool trimBlanks,
                 int maxLen, std::string& text);
// The engine of the questions: true when the key pressed is in allowed.
bool ChooseKey(std::string_view prompt, std::string_view answerText, int row, int col,
               uint8_t echoAttr, std::string_view allowed, uint8_t& key);
struct ToggleResult {
    char value;
    bool changed;
};
// The Yes/No item of a setup screen; current is 'Y' or 'N'.
ToggleResult ToggleYesNoAt(std::string_view prompt, int row, int col, uint8_t attr, char current);
// Writes "Yes" or "No" at (row, col) in the value attribute.
void ShowYesNoAt(int row, int col, char value);

}  // namespace quillery
