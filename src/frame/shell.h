// The WordPerfect Shell: program switching and the shared clipboard. On Linux
// there is no Shell; a stand-in is present when QUILLERY_SHELL_CLIPBOARD names
// a file (QUILLERY_SHELL_GO, QUILLERY_SHELL_LEAVE give its other answers).
#pragma once

#include <cstdint>

namespace quillery {

// Probes once for the Shell; afterwards ShellPresent() tells the answer.
void ShellDetect();
bool ShellPresent();
// Switches to the Shell: 0 the user came back, 1 refused, 2 or 3 end the program.
uint8_t ShellGo();
// Replaces the clipboard's content by the block; 0 or a DOS error (1 when
// there is no Shell).
uint16_t ClipboardSave(const uint8_t* buffer, uint16_t count);
// Adds the block to the clipboard's content; 0 or a DOS error.
uint16_t ClipboardAppend(const uint8_t* buffer, uint16_t count);
// Reports the program's end; nonzero means end at once.
uint8_t ShellLeave();

}  // namespace quillery
