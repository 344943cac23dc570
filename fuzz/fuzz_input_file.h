// The one file a fuzz target writes each input to, named by its DOS path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillery::fuzz {

// A new directory in the temporary directory, named PREFIX-XXXXXX, that is
// removed with all it holds when the program exits: fuzz runs leave nothing
// behind for the later runs to search through.
std::string ScratchDirectory(const char* prefix);
// Sets up the drives and a private directory once, writes the bytes to the
// input file and returns its DOS path.
const std::string& WriteInput(const uint8_t* data, size_t size);
// The DOS path of a second file in the same directory (for outputs).
std::string SiblingPath(const std::string& name);
// A property that must hold did not: says which, and crashes for the fuzzer.
[[noreturn]] void Fail(const char* what);

}  // namespace quillery::fuzz
