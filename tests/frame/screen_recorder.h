// A scripted terminal that keeps a copy of the screen at every render and at
// every wait for a key, so a test can see what a dialogue showed meanwhile.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "ui/fake_terminal.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery::test {

class RecordingTerminal : public ui::FakeTerminal {
public:
    void Render(ui::Screen& screen) override {
        ui::FakeTerminal::Render(screen);
        frames.push_back(screen);
    }
    bool ReadKey(ui::Key& key, int timeoutMs) override {
        if (timeoutMs != 0) waits.push_back(ui::TheScreen());
        return ui::FakeTerminal::ReadKey(key, timeoutMs);
    }
    std::vector<ui::Screen> frames;  // at every render
    std::vector<ui::Screen> waits;   // whenever a key is waited for
};

// Installs a RecordingTerminal over a reset screen and keyboard for one scope.
class RecordingScope {
public:
    explicit RecordingScope(std::initializer_list<ui::Key> keys = {}) : previous_(ui::CurrentTerminal()) {
        ui::SetTerminal(nullptr);
        ui::DrainKeyboard();
        ui::TheScreen().Reset();
        terminal_.Script(keys);
        ui::SetTerminal(&terminal_);
    }
    ~RecordingScope() {
        ui::SetTerminal(nullptr);
        ui::DrainKeyboard();
        ui::SetTerminal(previous_);
    }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

    RecordingTerminal& terminal() { return terminal_; }
    // The screen as it was at the last wait for a key.
    const ui::Screen& Shown() const { return terminal_.waits.back(); }

private:
    RecordingTerminal terminal_;
    ui::Terminal* previous_;
};

// Every cell a different character and attribute, the cursor somewhere odd.
inline void FillScreenWithPattern() {
    ui::Screen& screen = ui::TheScreen();
    for (int r = 1; r <= ui::kScreenRows; ++r)
        for (int c = 1; c <= ui::kScreenCols; ++c)
            screen.At(r, c) = ui::Cell{static_cast<uint8_t>('!' + (r * 7 + c) % 90),
                                       static_cast<uint8_t>((r + c) % 256)};
    screen.SetCursor(7, 33);
    screen.SetCursorShape(ui::CursorShape::Hidden);
    screen.SetTextAttr(0x1E);
}

struct ScreenImage {
    std::vector<ui::Cell> cells;
    int row, col;
    ui::CursorShape shape;
    bool operator==(const ScreenImage&) const = default;
};

inline ScreenImage Snapshot(const ui::Screen& screen) {
    return {screen.Save(1, 1, ui::kScreenRows, ui::kScreenCols).cells, screen.CursorRow(),
            screen.CursorCol(), screen.GetCursorShape()};
}

// Text of columns from..to (1-based, inclusive) of a row.
inline std::string Cols(const ui::Screen& screen, int row, int from, int to) {
    return screen.RowText(row).substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

}  // namespace quillery::test
