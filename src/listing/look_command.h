// The Look command: the decoded macro of the current entry on screen.
#pragma once

namespace quillery {

// The Look command (key L, Enter on a file).
void LookCommand();

}  // namespace quillery
