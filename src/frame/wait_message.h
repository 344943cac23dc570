// The message of a failure the program reports as a line of its own (the
// printer that cannot be opened): shown on the bottom row with the bell until
// the user presses Enter.
#pragma once

#include <string_view>

namespace quillery {

// Blanks rows 24-25, writes text (cut to 79 characters) at row 25, column 1
// in the message attribute with the cursor after it, sounds the bell, drops
// the keys typed before and waits for Enter; every other key is ignored.
// Rows 24-25, the cursor and its shape are then as they were. Nothing else on
// the screen moves.
void WaitMessage(std::string_view text);

}  // namespace quillery
