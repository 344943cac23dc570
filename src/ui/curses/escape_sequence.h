// The key sequences terminals send after Esc, decoded whatever the terminal
// description lists: xterm's modifier forms (CSI 1;m P, CSI n;m ~, SS3 m P),
// rxvt's suffixes (CSI n $, ^, @), the Linux console's CSI [ A-E, the VT220's
// F13-F20, the SCO function keys (CSI M .. CSI {), xterm's modifyOtherKeys
// (CSI 27;m;c ~) and the kitty keyboard protocol (CSI c;m u).
#pragma once

#include <string_view>

#include "ui/curses/terminal_key.h"

namespace quillery::ui {

// Whether the bytes after Esc (starting with [ or O) make a whole sequence
// yet. An Esc followed by anything else is no sequence: it is Alt and a key.
bool EscapeSequenceComplete(std::string_view body);

// The key of a whole sequence (the bytes after Esc); false when it is none
// the program knows, so the caller swallows it.
bool DecodeEscapeSequence(std::string_view body, FunctionNumbering numbering, TerminalKey& key);

}  // namespace quillery::ui
