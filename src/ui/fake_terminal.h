// A terminal for tests: keys come from a script, the screen stays in memory.
#pragma once

#include <deque>
#include <initializer_list>

#include "ui/terminal.h"

namespace quillery::ui {

// Scripted keys are "typed" only when the program waits for a key, so a
// DrainKeyboard() before a wait does not eat them; keys given to TypeAhead are
// already waiting and are seen by polling (KeyPressed) and draining. When the
// script runs dry while the program waits, ReadKey throws NoMoreKeys, so a
// screen that ignores a key fails its test instead of hanging it.
class FakeTerminal : public Terminal {
public:
    FakeTerminal() = default;
    explicit FakeTerminal(std::initializer_list<Key> keys) : script_(keys) {}

    void Script(std::initializer_list<Key> keys) { script_.insert(script_.end(), keys); }
    void Script(Key key) { script_.push_back(key); }
    void TypeAhead(Key key) { typeAhead_.push_back(key); }
    bool ScriptDone() const { return script_.empty(); }
    size_t KeysLeft() const { return script_.size(); }

    void Render(Screen& screen) override;
    bool ReadKey(Key& key, int timeoutMs) override;
    void Suspend() override { ++suspends_; }
    void Resume() override { ++resumes_; }

    int RenderCount() const { return renders_; }
    int Bells() const { return bells_; }
    int Suspends() const { return suspends_; }

private:
    std::deque<Key> script_;
    std::deque<Key> typeAhead_;
    int renders_ = 0;
    int bells_ = 0;
    int suspends_ = 0;
    int resumes_ = 0;
};

// Installs a fake terminal (and a reset screen and keyboard) for one test's scope.
class FakeTerminalScope {
public:
    explicit FakeTerminalScope(std::initializer_list<Key> keys = {});
    ~FakeTerminalScope();
    FakeTerminal& terminal() { return terminal_; }

private:
    FakeTerminal terminal_;
    Terminal* previous_;
};

}  // namespace quillery::ui
