// Terminal keys to PC keys: the one table that maps what ncurses reads to the
// character and scan code the program works with.
#pragma once

#include <cwchar>

#include "ui/keys.h"

namespace quillery::ui {

// Teaches ncurses the key sequences its terminal description may lack (Home
// and End as tmux and screen send them) and looks up the keys that terminfo
// names (Ctrl-Home and the like). Called once after the terminal opens.
void PrepareCursesKeys();

// Maps a function key code of ncurses (wget_wch gave KEY_CODE_YES); false
// when the program has no use for it.
bool MapFunctionKey(int code, Key& key);

// Maps a typed character (a wide character from wget_wch); false when it has
// no PC key.
bool MapCharacter(wint_t ch, Key& key);

// The PC key of Alt plus a character (the terminal sent Esc and the
// character); false when there is none.
bool MapAltCharacter(wint_t ch, Key& key);

}  // namespace quillery::ui
