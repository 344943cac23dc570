// The screen of the Print command: the full-screen progress window with its
// labels, and the listing run's screen side on it (the progress fields, the
// status line, the overwrite questions, the keyboard poll with the cancel
// prompt, and the printer that cannot be opened).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "listing/list_run_ui.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "ui/cursor_kept.h"

namespace quillery {

// The help topic of the cancel prompt (F3).
constexpr uint16_t kCancelHelpTopic = 15;

// The progress window: rows 1-25, columns 1-80, opened with its labels
// ("Printing Macro Files", "Current Job", "Input File:" ...) when it is made,
// and closed when it goes, which puts back every cell under it and the
// cursor's place and shape.
class ProgressWindow {
public:
    ProgressWindow();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

private:
    ui::CursorKept cursor_;  // put back after the window closes
    ui::Window window_;
};

// The listing run's screen side on the progress window.
class ScreenRunUi final : public ListRunUi {
public:
    void ShowField(int row, std::string_view text) override;
    void ShowStatusLine() override;
    // Renders the screen.
    void BeforeOutput() override;
    bool AskYesNo(std::string_view prompt) override;
    // The entry takes at least maxLen characters and always the whole name it
    // starts with, so a longer name is never cut.
    bool ReadPromptLine(std::string_view prompt, int maxLen, std::string& text) override;
    bool WatchesKeyboard() const override { return true; }
    // Looks at the terminal (rendering the screen) on the first poll of a run
    // and then at most every few milliseconds; never blocks.
    bool KeyWaiting() override;
    // Reads the waiting key; only 1 or C opens the cancel menu "1 Current
    // Job; 2 All Jobs: 0", whose answer is 1/C (this file), 2/A (all files),
    // F3 (help, then nothing) or anything else (nothing). The status line is
    // written again afterwards.
    CancelRequest CancelPrompt() override;
    // Shows the message on the bottom row with the bell until Enter.
    void PrinterFailed(std::string_view message) override;

    // True when PrinterFailed has shown its message since the last call.
    bool TakePrinterMessageShown();

private:
    bool printerMessageShown_ = false;
    std::chrono::steady_clock::time_point nextLook_{};
};

}  // namespace quillery
