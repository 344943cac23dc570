// The seam between the program and a real terminal: rendering the screen and
// reading keys. The ncursesw terminal lives in ui/curses; tests use FakeTerminal.
#pragma once

#include "ui/keys.h"
#include "ui/screen.h"

namespace quillery::ui {

class Terminal {
public:
    virtual ~Terminal() = default;
    // Shows the screen (cells, cursor, pending bells).
    virtual void Render(Screen& screen) = 0;
    // Waits up to timeoutMs (-1: forever, blocking in poll) for a key; false when none came.
    virtual bool ReadKey(Key& key, int timeoutMs) = 0;
    // Hands the terminal back to the line discipline while a child program runs,
    // and takes it again afterwards (a full repaint follows).
    virtual void Suspend() {}
    virtual void Resume() {}
};

// The terminal in use; null means none (headless), where waiting for a key is
// a fatal error and polling finds no key.
Terminal* CurrentTerminal();
void SetTerminal(Terminal* terminal);

}  // namespace quillery::ui
