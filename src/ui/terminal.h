// The seam between the program and a real terminal: rendering the screen and
// reading keys. The ncursesw terminal lives in ui/curses; tests use FakeTerminal.
#pragma once

#include <string_view>

#include "ui/keys.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace quillery::ui {

class Terminal {
public:
    virtual ~Terminal() = default;
    // Shows the screen (cells, cursor, pending bells).
    virtual void Render(Screen& screen) = 0;
    // Waits up to timeoutMs (-1: forever, blocking in poll) for a key; false when none came.
    // A mouse event comes as kbMouseEvent, the event itself from TakeMouseEvent.
    virtual bool ReadKey(Key& key, int timeoutMs) = 0;
    // The mouse event that ReadKey last gave kbMouseEvent for; false when none waits.
    virtual bool TakeMouseEvent(MouseEvent& event) {
        (void)event;
        return false;
    }
    // Hands the terminal back to the line discipline while a child program runs,
    // and takes it again afterwards: the whole screen is repainted, at the
    // terminal's size of that moment (it may have been resized meanwhile).
    virtual void Suspend() {}
    virtual void Resume() {}
    // While suspended: clears the terminal in its own colours with the cursor
    // at the top left, as DOS clears its screen before a child program.
    virtual void ClearConsole() {}
    // While suspended: writes text to the terminal as the program's standard output.
    virtual void WriteConsole(std::string_view text) { (void)text; }
    // While suspended: waits for one key, read raw (no echo, no line editing,
    // the whole sequence of a function key taken as one). False when the
    // terminal can give no key.
    virtual bool ReadRawKey() { return false; }
};

// The terminal in use; null means none (headless), where waiting for a key is
// a fatal error and polling finds no key.
Terminal* CurrentTerminal();
void SetTerminal(Terminal* terminal);

}  // namespace quillery::ui
