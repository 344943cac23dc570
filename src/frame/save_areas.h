// Keeping and restoring the two bottom screen rows around a command or a dialogue.
#pragma once

#include <optional>

#include "ui/screen.h"

namespace quillery {

// A kept part of the screen, or none.
using SaveArea = std::optional<ui::ScreenArea>;

// Rows 24-25 while the main loop runs the DOS command menu or the directory printout.
extern SaveArea CommandLinesArea;
// Rows 24-25 around the bottom-line prompts of the commands and the name search.
extern SaveArea PromptLinesArea;
// Rows 24-25 around a Yes/No/Quit question.
extern SaveArea QuestionLinesArea;

// Keeps rows top to bottom (all 80 columns) in area. When the memory cannot
// be had, sounds the bell, writes "Out of memory" and returns false, leaving
// area as none.
bool KeepRows(SaveArea& area, int top, int bottom);
// Writes a kept area back and leaves the variable as none; nothing when none.
void PutBackRows(SaveArea& area);

// Keeps rows 24-25 in area and blanks both in the current text attribute.
void SaveCommandLines(SaveArea& area);
// Writes the kept rows back and releases the area.
void RestoreCommandLines(SaveArea& area);

}  // namespace quillery
