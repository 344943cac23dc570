// A terminal for tests: keys come from a script, the screen stays in memory.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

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
    // A mouse event in the script, at its place among the keys.
    void ScriptMouse(MouseEvent::Kind kind, int row, int col) {
        script_.push_back(kbMouseEvent);
        mouse_.push_back(MouseEvent{kind, row, col});
    }
    bool TakeMouseEvent(MouseEvent& event) override;
    bool ScriptDone() const { return script_.empty(); }
    size_t KeysLeft() const { return script_.size(); }

    void Render(Screen& screen) override;
    bool ReadKey(Key& key, int timeoutMs) override;
    void Suspend() override;
    void Resume() override;
    void ClearConsole() override;
    void WriteConsole(std::string_view text) override;
    // Takes the next scripted key; NoMoreKeys when the script is dry.
    bool ReadRawKey() override;

    int RenderCount() const { return renders_; }
    int Bells() const { return bells_; }
    int Suspends() const { return suspends_; }
    int Resumes() const { return resumes_; }
    bool Suspended() const { return suspended_; }
    // What happened while suspended, in order: "clear", "key" and the texts
    // written; each hand-over starts with "suspend" and ends with "resume".
    const std::vector<std::string>& ConsoleLog() const { return console_; }

private:
    std::deque<Key> script_;
    std::deque<Key> typeAhead_;
    std::deque<MouseEvent> mouse_;
    int renders_ = 0;
    int bells_ = 0;
    int suspends_ = 0;
    int resumes_ = 0;
    bool suspended_ = false;
    std::vector<std::string> console_;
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
