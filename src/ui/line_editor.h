// The one-line editor of the dialogues and the setup screens: a prompt and a
// field that edits a text in place, scrolling sideways when the text is longer
// than the field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/keys.h"

namespace quillery::ui {

struct LineEditOptions {
    bool forceUpper = false;   // typed letters are upper-cased
    bool trimBlanks = false;   // leading and trailing blanks leave the result
    int maxLen = 255;          // the text never grows beyond this (1-255)
    uint8_t promptAttr = 0x1F;
    uint8_t fieldAttr = 0x1F;
    std::vector<Key> cancelKeys{kbEsc};
};

// Edits at (row, col): the prompt, then a field of `width` cells starting with
// `text` (cut to maxLen). Keys: Home, End, Left, Right, Ctrl-Left, Ctrl-Right
// (word), Backspace, Del, Ctrl-Y (empty the field), Ins (insert/overtype; the
// cursor is a line in insert mode and a block in overtype), printable
// characters; other extended keys are ignored. Enter accepts: `text` becomes
// the result and the answer is true. Any of the cancel keys cancels: `text` is
// left as it was and the answer is false. The cursor position and shape are
// put back afterwards; the field shows the final text.
bool EditLine(int row, int col, std::string_view prompt, int width, const LineEditOptions& options,
              std::string& text);

}  // namespace quillery::ui
