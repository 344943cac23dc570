// Paths made to fit their place on a row: a long path keeps its drive, its
// first folder and as many of its last components as fit, with "..." for the
// folders left out (C:\MACROS\...\OLD\LETTER.WPM).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillery {

// The path itself when it has at most width characters. Otherwise the drive
// and root, the first folder, "...\" and the last components, as many as fit
// (the name always among them): C:\MACROS\...\OLD\LETTER.WPM. When even the
// first folder and the name do not fit, the first folder goes too
// (C:\...\LETTER.WPM); when that does not fit either, "..." and the end of
// the path, width characters in all (at least four). Backslash and slash
// both separate components; the form keeps the separator the path uses.
std::string ShortenPath(std::string_view path, size_t width);

// A text of a question or message (marker bytes 0x01-0x03 take no column)
// made to fit width columns by shortening the paths in it (ShortenPath),
// the longest first, none below 20 characters. A path is a run of
// characters without blanks or marker bytes that holds a backslash or slash.
// A text that fits is given back unchanged; one that still does not fit once
// its paths are as short as they go is given back with them shortened, for
// the caller to cut as before.
std::string FitPathsToWidth(std::string_view text, size_t width);

}  // namespace quillery
