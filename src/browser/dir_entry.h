// One entry of the directory list and the one-line text it is shown as.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

constexpr size_t kEntryNameMax = 12;
constexpr size_t kDescriptionMax = 40;
// Text widths of the two layouts.
constexpr int kShortTextWidth = 38;
constexpr int kLongTextWidth = 80;

struct DirEntry {
    uint8_t attr = 0;      // DOS attribute byte as found
    uint32_t stamp = 0;    // DOS packed time (low 16 bits) and date (high 16 bits)
    int32_t size = 0;      // bytes; 0 for directories
    std::string name;      // at most 12 characters
    std::string description;  // at most 40 characters

    bool IsDirectory() const { return (attr & 0x10) != 0; }
    bool operator==(const DirEntry&) const = default;
};

// The name without its extension and the extension (the text after the last
// full stop; empty when there is none).
std::string_view NameStem(std::string_view name);
std::string_view NameExtension(std::string_view name);

// DOS upper and lower case: the ASCII letters only, whatever the locale.
char AsciiUpper(char c);
std::string AsciiUpper(std::string text);
std::string AsciiLower(std::string text);

// "mm/dd/yy" and "hh:mmt" (12-hour clock, "a" or "p") of a DOS packed stamp.
std::string StampDate(uint32_t stamp);
std::string StampTime(uint32_t stamp);

// The entry's line for a text width of 38 (name, size or <Dir>, date, time)
// or 80 (the same after the description padded to 41 columns); highlight
// tells whether it is shown highlighted (directories and read-only files).
std::string BuildEntryText(const DirEntry& entry, int width, bool& highlight);

}  // namespace quillery
