// The ncursesw terminal: renders the PC screen on the user's terminal and
// reads its keys. This header does not include curses.
#pragma once

#include <cstdio>
#include <memory>

#include "ui/terminal.h"

namespace quillery::ui {

// Takes over the terminal (the locale first, raw keys, no echo). Monochrome
// attributes are used when `mono` is set (the --mono option), when NO_COLOR
// is set or when the terminal has fewer than 8 colours; TheScreen().SetMono
// is told the choice. Returns null when the terminal cannot be opened (TERM
// unknown, no terminal). The caller installs it with SetTerminal.
// The mouse's reporting is asked for when `mouse` is set and standard input
// is a terminal; it is switched off while a child program runs, when the
// terminal is closed and on a fatal signal.
std::unique_ptr<Terminal> OpenCursesTerminal(bool mono, bool mouse);

// The same on a terminal of the given type (null: TERM) over the given
// streams, as the key tests open one on a pseudo-terminal.
std::unique_ptr<Terminal> OpenCursesTerminalOn(const char* type, std::FILE* out, std::FILE* in, bool mono,
                                               bool mouse);

// Gives the terminal back to the line discipline with a normal cursor. Safe
// to call at any time and more than once (the fatal error path calls it).
void CloseCursesTerminal();

}  // namespace quillery::ui
