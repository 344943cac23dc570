// The scripted terminal of the tests.
#include "ui/fake_terminal.h"

#include "ui/keyboard.h"

namespace quillery::ui {

void FakeTerminal::Render(Screen& screen) {
    ++renders_;
    bells_ += screen.TakeBells();
}

bool FakeTerminal::ReadKey(Key& key, int timeoutMs) {
    if (!typeAhead_.empty()) {
        key = typeAhead_.front();
        typeAhead_.pop_front();
        return true;
    }
    if (timeoutMs == 0) return false;
    if (script_.empty()) throw NoMoreKeys{};
    key = script_.front();
    script_.pop_front();
    return true;
}

FakeTerminalScope::FakeTerminalScope(std::initializer_list<Key> keys)
    : terminal_(keys), previous_(CurrentTerminal()) {
    DrainKeyboard();
    TheScreen().Reset();
    SetTerminal(&terminal_);
}

FakeTerminalScope::~FakeTerminalScope() {
    SetTerminal(nullptr);
    DrainKeyboard();
    SetTerminal(previous_);
}

}  // namespace quillery::ui
