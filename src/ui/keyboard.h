// The keyboard buffer: keys typed at the terminal plus keys pushed by the
// program (the main loop pushes a Right arrow after a mark).
#pragma once

#include "ui/keys.h"

namespace quillery::ui {

// Puts a key at the end of the buffer, as if typed.
void PushKey(Key key);
// True when a key is waiting (pushed, or typed at the terminal); never blocks.
// Renders the screen first so that progress fields are seen.
bool KeyPressed();
// Renders the screen, then blocks (in poll, no spinning) until a key comes.
// Without a terminal and with an empty buffer this throws NoMoreKeys.
Key WaitKey();
// Discards every waiting key.
void DrainKeyboard();
// Renders the screen now (no wait).
void UpdateScreen();

struct NoMoreKeys {};

}  // namespace quillery::ui
