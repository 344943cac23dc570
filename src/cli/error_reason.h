// The reason of a DOS error in words, with the number when the words are
// generic, for the messages of the command line.
#pragma once

#include <cstdint>
#include <string>

namespace quillery {

// "no such file", "permission denied", "disk full" ...; an error without
// words of its own is "DOS error (N)".
std::string ErrorReason(uint16_t dosError);

}  // namespace quillery
