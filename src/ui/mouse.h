// The mouse: the events a terminal reports and what they do. A click is
// offered to the innermost screen that takes clicks (the pick list); the
// wheel is three Up or Down keys elsewhere (the viewer and the help scroll
// three lines); a click on a bright letter of the bottom rows (the main
// menu's hot letters, the N and Y of a question, a one-key menu's choices)
// is that letter typed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/keys.h"

namespace quillery::ui {

struct MouseEvent {
    enum class Kind : uint8_t { Click, DoubleClick, WheelUp, WheelDown };
    Kind kind = Kind::Click;
    int row = 0, col = 0;  // the screen cell, 1-based
};

// What Terminal::ReadKey gives for a mouse event; the event itself is then
// taken with Terminal::TakeMouseEvent. No screen ever sees this key.
constexpr Key kbMouseEvent{0, 0xFF};

// The keys a mouse event stands for (none when it does nothing).
std::vector<Key> KeysOfMouseEvent(const MouseEvent& event);

// A screen that takes mouse events while it runs: true when it used the
// event (adding any keys it stands for), false to leave it to the default.
using MouseHandler = std::function<bool(const MouseEvent& event, std::vector<Key>& keys)>;

class ScopedMouseHandler {
public:
    explicit ScopedMouseHandler(MouseHandler handler);
    ~ScopedMouseHandler();
    ScopedMouseHandler(const ScopedMouseHandler&) = delete;
    ScopedMouseHandler& operator=(const ScopedMouseHandler&) = delete;
};

// Tells a double click from two clicks: a press on the same cell within
// kDoubleClickMs of the one before is a double click (and the next press
// starts afresh).
class ClickCounter {
public:
    static constexpr int64_t kDoubleClickMs = 400;
    MouseEvent::Kind Press(int row, int col, int64_t nowMs);

private:
    bool havePress_ = false;
    int row_ = 0, col_ = 0;
    int64_t atMs_ = 0;
};

}  // namespace quillery::ui
