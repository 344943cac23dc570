// The keyboard buffer over the current terminal.
#include "ui/keyboard.h"

#include <deque>

#include "ui/terminal.h"

namespace quillery::ui {
namespace {

std::deque<Key>& Buffer() {
    static std::deque<Key> buffer;
    return buffer;
}

Terminal*& TerminalSlot() {
    static Terminal* terminal = nullptr;
    return terminal;
}

// A key read from the terminal goes to the buffer; a mouse event as the keys
// it stands for, which may be none.
void TakeTerminalKey(Terminal& terminal, Key key) {
    MouseEvent event;
    if (key != kbMouseEvent) Buffer().push_back(key);
    else if (terminal.TakeMouseEvent(event))
        for (Key k : KeysOfMouseEvent(event)) Buffer().push_back(k);
}

}  // namespace

Terminal* CurrentTerminal() { return TerminalSlot(); }
void SetTerminal(Terminal* terminal) { TerminalSlot() = terminal; }

void PushKey(Key key) { Buffer().push_back(key); }

void UpdateScreen() {
    if (Terminal* t = CurrentTerminal()) t->Render(TheScreen());
}

bool KeyPressed() {
    if (!Buffer().empty()) return true;
    Terminal* t = CurrentTerminal();
    if (!t) return false;
    t->Render(TheScreen());
    Key key;
    while (Buffer().empty() && t->ReadKey(key, 0)) TakeTerminalKey(*t, key);
    return !Buffer().empty();
}

Key WaitKey() {
    while (Buffer().empty()) {
        Terminal* t = CurrentTerminal();
        if (!t) throw NoMoreKeys{};
        t->Render(TheScreen());
        Key key;
        if (t->ReadKey(key, -1)) TakeTerminalKey(*t, key);
    }
    Key key = Buffer().front();
    Buffer().pop_front();
    return key;
}

void DrainKeyboard() {
    Buffer().clear();
    Terminal* t = CurrentTerminal();
    if (!t) return;
    Key key;
    MouseEvent event;
    while (t->ReadKey(key, 0))
        if (key == kbMouseEvent) t->TakeMouseEvent(event);
}

}  // namespace quillery::ui
