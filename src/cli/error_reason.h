// The reason of a DOS error in words, with the number when the words are
// generic, for the messages of the command line.
#pragma once

#include <cstdint>
#include <string>

namespace quillery {

// "no such file", "permission denied", "disk full" ...; an error without
// words of its own is "DOS error (N)".
std::string ErrorReason(uint16_t dosError);
// Why a file could not be opened, read or written: "is a directory" when
// dosPath names one, else ErrorReason.
std::string FileErrorReason(uint16_t error, const std::string& dosPath);

}  // namespace quillery
