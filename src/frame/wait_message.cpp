// The bottom-row message that waits for Enter.
#include "frame/wait_message.h"

#include "frame/save_areas.h"
#include "ui/attributes.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/cursor_kept.h"

namespace quillery {
namespace {

constexpr uint8_t kMessageAttr = 0x1F;
// The cursor stays on the screen after the longest text.
constexpr size_t kLongestText = ui::kScreenCols - 1;

}  // namespace

void WaitMessage(std::string_view text) {
    ui::Screen& screen = ui::TheScreen();
    const ui::CursorKept cursor;
    SaveArea rows;
    // Without memory for the copy the message is still shown.
    KeepRows(rows, 24, 25);

    const std::string_view shown = text.substr(0, kLongestText);
    screen.FillCells(24, 1, 2 * ui::kScreenCols, ' ', screen.TextAttr());
    screen.WriteText(25, 1, shown, ui::Attr(kMessageAttr));
    screen.SetCursorShape(ui::CursorShape::Normal);
    screen.SetCursor(25, static_cast<int>(shown.size()) + 1);
    screen.Bell();
    ui::DrainKeyboard();
    for (;;) {
        const ui::Key key = ui::WaitKey();
        if (!key.IsExtended() && key.ch == '\r') break;
    }

    PutBackRows(rows);
}

}  // namespace quillery
