// The main command loop of the full-screen program: the main directory list
// takes keys until its turn ends with a command, the loop carries the command
// out and shows the count and size of the marked entries on the header.
#pragma once

#include <cstdint>
#include <string>

#include "settings/config_record.h"

namespace quillery {

// Writes "Used: " with the size of the marked entries and "Marked:" with
// their count at row 2, columns 44 and 65, when something is marked; else the
// totals of all entries with "Files: ".
void ShowTotals();

// Sets up the main directory list in the layout and order of the settings,
// reads the first directory and processes commands until the user leaves,
// handing each the list, the settings and the run date; then runs
// ExitRoutine with the settings. Returns when the program is to end (exit
// code 0).
void RunMainLoop(ConfigRecord& settings, const std::string& runDate);

}  // namespace quillery
