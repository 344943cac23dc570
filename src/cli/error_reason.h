// The reason of a DOS error in words, with the number when the words are
// generic, for the messages of the command line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillery {

// "no such file", "permission denied", "disk full" ...; an error without
// words of its own is "DOS error (N)".
std::string ErrorReason(uint16_t dosError);
// Why a file could not be opened, read or written: "is a directory" when
// dosPath names one; "not a valid DOS file name" for a path DOS did not find
// whose directory exists (the name holds a control byte or another character
// DOS refuses); else ErrorReason.
std::string FileErrorReason(uint16_t error, const std::string& dosPath);

// Prints the message "PREFIX: NAME: WHY" and a line end on err, with the
// name quoted as QuotedName quotes it, so that no name can drive the terminal.
void ReportNamed(std::FILE* err, std::string_view prefix, std::string_view name, std::string_view why);

}  // namespace quillery
