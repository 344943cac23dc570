// The form the setup screens share.
#include "setup/setup_form.h"

#include <algorithm>

#include "frame/dialogs.h"
#include "frame/help.h"
#include "ui/attributes.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery {
namespace {

// Draws a setup screen from a table of items and runs its keys. DrawSetupForm blanks everything
// first, so values have to be written after it; RunSetupKeys then matches keys against the item
// table and calls back with the digit. No state is kept here between calls.
constexpr uint8_t kNormal = 0x17;
constexpr uint8_t kBright = 0x1F;
constexpr int kItemCol = 5;
constexpr int kSelectionRow = 25;
constexpr std::string_view kSelection = "Selection: 0";

// Changes only a to z, by 0x20: 'g' (0x67) becomes 'G' (0x47), while digits and other bytes pass
// through.
uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 0x20) : c; }

ui::FlexAttrs MenuAttrs() {
    return {ui::Attr(kNormal), ui::Attr(kBright), ui::Attr(kNormal), ui::Attr(kNormal)};
}

}  // namespace

std::string MarkedText(std::string_view text) {
    std::string marked(text);
    std::replace(marked.begin(), marked.end(), '~', kHi1);
    return marked;
}

void DrawSetupForm(std::string_view title, std::span<const SetupItem> items) {
    ui::Screen& screen = ui::TheScreen();
    screen.FillCells(1, 1, ui::kScreenRows * ui::kScreenCols, ' ', ui::Attr(kNormal));
    screen.WriteText(1, 1, title, ui::Attr(kBright));
    for (const SetupItem& item : items) screen.WriteFlexible(item.row, kItemCol, MarkedText(item.text), MenuAttrs());
    screen.WriteText(kSelectionRow, 1, kSelection, ui::Attr(kBright));
}

void RunSetupKeys(std::span<const SetupItem> items, uint16_t helpTopic,
                  const std::function<void(char digit)>& perform) {
    ui::Screen& screen = ui::TheScreen();
    for (;;) {
        screen.SetCursorShape(ui::CursorShape::Normal);
        // The text starts at column 1, so its length, 12, is also the column of the final "0". It
        // is set on each pass because perform may have moved the cursor.
        screen.SetCursor(kSelectionRow, static_cast<int>(kSelection.size()));
        const ui::Key key = ui::WaitKey();
        // Tested before the exits below, so that help comes back to this loop and does not leave
        // the screen.
        if (key == ui::kbF3) {
            ShowHelp(helpTopic);
            continue;
        }
        if (key.IsExtended()) return;
        const char ch = static_cast<char>(Upper(key.ch));
        // The key is in upper case by now, so the letters in an item table must be too.
        const auto item = std::find_if(items.begin(), items.end(),
                                       [ch](const SetupItem& i) { return i.digit == ch || i.letter == ch; });
        if (item == items.end()) return;
        perform(item->digit);
    }
}

void WriteSetupValue(int row, int col, std::string_view text) {
    ui::TheScreen().WriteText(row, col, text, ui::Attr(kBright));
}

std::string PaddedValue(std::string_view text, size_t width) {
    std::string padded(text);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

}  // namespace quillery
