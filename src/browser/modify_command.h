// The descRiption command: editing the description of the current or marked macros.
#pragma once

namespace quillery {

// The descRiption command (key R).
void ModifyCommand();

}  // namespace quillery
