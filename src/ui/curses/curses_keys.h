// Terminal keys to PC keys: the one table that maps what ncurses reads to the
// character and scan code the program works with.
#pragma once

#include <cwchar>

#include "ui/curses/terminal_key.h"
#include "ui/keys.h"

namespace quillery::ui {

// Reads from the terminal description how it numbers its function keys and
// takes the mouse's sequences out of ncurses' hands (the terminal reads the
// mouse reports itself). Called once after the terminal opens.
void PrepareCursesKeys();

// The function key numbering of the terminal opened last.
FunctionNumbering CursesNumbering();

// The terminal key of a function key code of ncurses (wget_wch gave
// KEY_CODE_YES): the code's own meaning, or the sequence terminfo names for
// it, decoded; false when the program has no use for it.
bool TerminalKeyOfCode(int code, TerminalKey& key);

// Maps a function key code of ncurses; false when the program has no use for it.
bool MapFunctionKey(int code, Key& key);

// Maps a typed character (a wide character from wget_wch); false when it has
// no PC key.
bool MapCharacter(wint_t ch, Key& key);

// The PC key of Alt plus a character (the terminal sent Esc and the
// character); false when there is none.
bool MapAltCharacter(wint_t ch, Key& key);

// Keys a terminal or desktop may not deliver have a second way in, through a
// key the program uses for nothing else: F2 is Ctrl-F1, F5 Alt-F5, Ctrl-O
// Shift-F1 and Ctrl-P Shift-F7. Returns the key the program is to see.
Key WithSecondWaysIn(Key key);

}  // namespace quillery::ui
