// The WordPerfect Shell: program switching and the shared clipboard. On Linux
// there is no Shell; a stand-in is present when QUILLERY_SHELL_CLIPBOARD names
// a file (QUILLERY_SHELL_GO, QUILLERY_SHELL_LEAVE give its other answers).
#pragma once

#include <cstdint>
#include <string>

namespace quillery {

// Probes once for the Shell; afterwards ShellPresent() tells the answer.
void ShellDetect();
bool ShellPresent();
// Switches to the Shell: 0 the user came back, 1 refused, 2 or 3 end the program.
uint8_t ShellGo();
// The host path of the clipboard file; empty when there is no Shell. The
// listing's clipboard destination writes it (a save replaces it whole, an
// append adds to it).
std::string ClipboardPath();
// Reports the program's end; nonzero means end at once.
uint8_t ShellLeave();

}  // namespace quillery
