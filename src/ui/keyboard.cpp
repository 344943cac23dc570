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
    if (!t->ReadKey(key, 0)) return false;
    Buffer().push_back(key);
    return true;
}

Key WaitKey() {
    if (Buffer().empty()) {
        Terminal* t = CurrentTerminal();
        if (!t) throw NoMoreKeys{};
        t->Render(TheScreen());
        Key key;
        while (!t->ReadKey(key, -1)) {}
        return key;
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
    while (t->ReadKey(key, 0)) {}
}

}  // namespace quillery::ui
