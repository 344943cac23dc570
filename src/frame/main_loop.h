// The main command loop of the full-screen program.
#pragma once

namespace quillery {

// Sets up the main directory list and processes commands until the user
// leaves; then runs ExitRoutine. Returns when the program is to end (exit 0).
void RunMainLoop();

}  // namespace quillery
