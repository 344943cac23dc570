// The progress window of the Print command and the listing run's screen side.
#include "listing/print_screen.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "frame/dialogs.h"
#include "frame/help.h"
#include "frame/wait_message.h"
#include "listing/list_run.h"
#include "ui/attributes.h"
#include "ui/keyboard.h"

namespace quillery {
namespace {

constexpr uint8_t kNormal = 0x17;
constexpr uint8_t kBright = 0x1F;
constexpr int kFieldCol = 14;
constexpr int kStatusRow = ui::kScreenRows;
// The longest text the one-line editor holds.
constexpr int kLongestEntry = 255;
// How long a listing goes on between two looks at the terminal.
constexpr std::chrono::milliseconds kLookInterval{5};

constexpr std::string_view kStatusLine = "\x01" "1 C\x01" "ancel Job(s): \x01" "0\x01";
constexpr std::string_view kCancelMenu = "\x01" "1 C\x01" "urrent Job; \x01" "2 A\x01" "ll Jobs: \x01" "0\x01";

struct Label {
    int row;
    std::string_view text;
    uint8_t attr;
};
constexpr Label kLabels[] = {
    {1, "Printing Macro Files", kBright},
    {3, "Current Job", kBright},
    {kProgressInputRow, "Input File:", kNormal},
    {kProgressOutputRow, "Output File:", kNormal},
    {kProgressModeRow, "Print Mode:", kNormal},
    {kProgressTypeRow, "File Type:", kNormal},
    {kProgressLineRow, "Line Number:", kNormal},
};

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 0x20) : c; }

// Row 25 blanked in the normal attribute, then a menu text with its hot
// letters bright and the cursor on its last cell, the "0".
void WriteBottomMenu(std::string_view text) {
    ui::Screen& screen = ui::TheScreen();
    const ui::FlexAttrs attrs{ui::Attr(kNormal), ui::Attr(kBright), ui::Attr(kNormal), ui::Attr(kNormal)};
    screen.FillCells(kStatusRow, 1, ui::kScreenCols, ' ', ui::Attr(kNormal));
    const int visible = screen.WriteFlexible(kStatusRow, 1, text, attrs);
    screen.SetCursorShape(ui::CursorShape::Normal);
    screen.SetCursor(kStatusRow, visible);
}

}  // namespace

ProgressWindow::ProgressWindow()
    : window_(1, 1, ui::kScreenRows, ui::kScreenCols, ui::FrameStyle::None, ui::Attr(kNormal), ui::Attr(kNormal)) {
    window_.Open();
    ui::Screen& screen = ui::TheScreen();
    for (const Label& label : kLabels) screen.WriteText(label.row, 1, label.text, ui::Attr(label.attr));
}

ProgressWindow::~ProgressWindow() { window_.Close(); }

void ScreenRunUi::ShowField(int row, std::string_view text) {
    ui::TheScreen().WriteText(row, kFieldCol, text, ui::Attr(kNormal));
}

void ScreenRunUi::ShowStatusLine() {
    WriteBottomMenu(kStatusLine);
    // A run has started: its first poll shows the fields and sees keys typed ahead.
    nextLook_ = {};
}

void ScreenRunUi::BeforeOutput() { ui::UpdateScreen(); }

bool ScreenRunUi::AskYesNo(std::string_view prompt) { return quillery::AskYesNo(prompt); }

bool ScreenRunUi::ReadPromptLine(std::string_view prompt, int maxLen, std::string& text) {
    const int room = std::clamp(std::max(maxLen, static_cast<int>(text.size())), 1, kLongestEntry);
    return quillery::ReadPromptLine(prompt, false, true, room, text);
}

bool ScreenRunUi::KeyWaiting() {
    // A look renders the changed rows and asks the terminal for a key; between
    // every two words that would cost several times the listing itself, and
    // a person sees no difference at a few milliseconds.
    const auto now = std::chrono::steady_clock::now();
    if (now < nextLook_) return false;
    nextLook_ = now + kLookInterval;
    return ui::KeyPressed();
}

CancelRequest ScreenRunUi::CancelPrompt() {
    const ui::Key first = ui::WaitKey();
    if (first.IsExtended() || (Upper(first.ch) != '1' && Upper(first.ch) != 'C')) return CancelRequest::None;

    CancelRequest request = CancelRequest::None;
    WriteBottomMenu(kCancelMenu);
    const ui::Key answer = ui::WaitKey();
    if (answer.IsExtended()) {
        if (answer == ui::kbF3) ShowHelp(kCancelHelpTopic);
    } else if (const uint8_t ch = Upper(answer.ch); ch == '1' || ch == 'C') {
        request = CancelRequest::CurrentFile;
    } else if (ch == '2' || ch == 'A') {
        request = CancelRequest::AllFiles;
    }
    ShowStatusLine();
    return request;
}

void ScreenRunUi::PrinterFailed(std::string_view message) {
    WaitMessage(message);
    printerMessageShown_ = true;
}

bool ScreenRunUi::TakePrinterMessageShown() { return std::exchange(printerMessageShown_, false); }

}  // namespace quillery
