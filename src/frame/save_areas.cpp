// The bottom-row save areas.
#include "frame/save_areas.h"

#include <new>

namespace quillery {

// Copies screen rows into an optional and writes them back later, the filled optional being the
// only record that a restore is due.
SaveArea CommandLinesArea;
SaveArea PromptLinesArea;
SaveArea QuestionLinesArea;

bool KeepRows(SaveArea& area, int top, int bottom) {
    ui::Screen& screen = ui::TheScreen();
    try {
        area = screen.Save(top, 1, bottom, ui::kScreenCols);
        return true;
    } catch (const std::bad_alloc&) {
        area.reset();
        screen.Bell();
        screen.WriteConsole("Out of memory");
        return false;
    }
}

void PutBackRows(SaveArea& area) {
    if (!area) return;
    ui::TheScreen().Restore(*area);
    area.reset();
}

void SaveCommandLines(SaveArea& area) {
    // Rows that could not be kept are not blanked, since nothing could bring them back.
    if (!KeepRows(area, 24, 25)) return;
    ui::Screen& screen = ui::TheScreen();
    // The fill runs on from row 24 into row 25.
    screen.FillCells(24, 1, 2 * ui::kScreenCols, ' ', screen.TextAttr());
}

void RestoreCommandLines(SaveArea& area) { PutBackRows(area); }

}  // namespace quillery
