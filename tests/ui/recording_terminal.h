// A scripted terminal that keeps a picture of the screen each time the
// program waits for a key, so tests can see the states in between.
#pragma once

#include <string>
#include <vector>

#include "ui/fake_terminal.h"
#include "ui/keyboard.h"

namespace quillery::ui_test {

class RecordingTerminal : public ui::FakeTerminal {
public:
    struct Frame {
        std::vector<std::string> rows;  // rows[1] .. rows[25]
        std::vector<std::vector<uint8_t>> attrs;
        int cursorRow, cursorCol;
        ui::CursorShape shape;
        const std::string& Row(int r) const { return rows[static_cast<size_t>(r)]; }
        uint8_t Attr(int r, int c) const { return attrs[static_cast<size_t>(r)][static_cast<size_t>(c - 1)]; }
    };

    void Render(ui::Screen& screen) override {
        FakeTerminal::Render(screen);
        Frame f{{""}, {{}}, screen.CursorRow(), screen.CursorCol(), screen.GetCursorShape()};
        for (int r = 1; r <= ui::kScreenRows; ++r) {
            f.rows.push_back(screen.RowText(r));
            std::vector<uint8_t> a;
            for (int c = 1; c <= ui::kScreenCols; ++c) a.push_back(screen.At(r, c).attr);
            f.attrs.push_back(std::move(a));
        }
        frames.push_back(std::move(f));
    }

    std::vector<Frame> frames;
};

// Installs a RecordingTerminal (with a fresh screen) for one scope.
class RecordingScope {
public:
    explicit RecordingScope(std::initializer_list<ui::Key> keys = {}) {
        terminal.Script(keys);
        ui::SetTerminal(&terminal);
    }
    ~RecordingScope() { ui::SetTerminal(&base_.terminal()); }
    RecordingTerminal terminal;

private:
    ui::FakeTerminalScope base_;  // resets the screen and keyboard first
};

}  // namespace quillery::ui_test
