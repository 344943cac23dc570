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

bool FakeTerminal::TakeMouseEvent(MouseEvent& event) {
    if (mouse_.empty()) return false;
    event = mouse_.front();
    mouse_.pop_front();
    return true;
}

void FakeTerminal::Suspend() {
    ++suspends_;
    suspended_ = true;
    console_.emplace_back("suspend");
}

void FakeTerminal::Resume() {
    ++resumes_;
    suspended_ = false;
    console_.emplace_back("resume");
}

// The console calls are only meaningful while the terminal is handed over;
// one made at another time is logged as such so that a test sees it.
void FakeTerminal::ClearConsole() { console_.emplace_back(suspended_ ? "clear" : "clear while not suspended"); }

void FakeTerminal::WriteConsole(std::string_view text) {
    console_.emplace_back(suspended_ ? std::string(text) : "write while not suspended: " + std::string(text));
}

bool FakeTerminal::ReadRawKey() {
    if (script_.empty()) throw NoMoreKeys{};
    script_.pop_front();
    console_.emplace_back(suspended_ ? "key" : "key while not suspended");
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
