// The display text of a directory entry.
#include "browser/dir_entry.h"

#include "browser/number_mask.h"

namespace quillery {
namespace {

void PadTo(std::string& text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
}

std::string Padded(std::string_view text, size_t width) {
    std::string out(text.substr(0, width));
    PadTo(out, width);
    return out;
}

// The last two decimal digits of value, with a leading zero.
std::string TwoDigits(unsigned value) {
    value %= 100;
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiUpper(std::string text) {
    for (char& c : text) c = AsciiUpper(c);
    return text;
}

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string_view NameStem(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string_view NameExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string StampDate(uint32_t stamp) {
    const unsigned date = stamp >> 16;
    return TwoDigits((date >> 5) & 0x0F) + "/" + TwoDigits(date & 0x1F) + "/" +
           TwoDigits(1980 + (date >> 9));
}

std::string StampTime(uint32_t stamp) {
    const unsigned time = stamp & 0xFFFF;
    const unsigned hour = time >> 11;
    const unsigned hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return TwoDigits(hour12) + ":" + TwoDigits((time >> 5) & 0x3F) + (hour < 12 ? "a" : "p");
}

std::string BuildEntryText(const DirEntry& entry, int width, bool& highlight) {
    const bool wide = width == kLongTextWidth;
    const size_t full = wide ? 79 : 38;
    std::string text;
    if (wide) text = Padded(entry.description, 41);
    const std::string_view name = entry.name;
    if (entry.IsDirectory()) {
        highlight = true;
        if (!name.empty() && name[0] == '.') {
            text += name == "." ? ".    Current     <Dir> " : "..    Parent     <Dir> ";
            PadTo(text, full);
            return text;
        }
        text += Padded(NameStem(name), 8) + "." + Padded(NameExtension(name), 3) + "     <Dir> ";
    } else {
        highlight = (entry.attr & 0x01) != 0;
        text += Padded(NameStem(name), 8) + "." + Padded(NameExtension(name), 3) +
                MaskedNumber(static_cast<uint32_t>(entry.size), kSizeMask) + " ";
    }
    text += StampDate(entry.stamp) + " " + StampTime(entry.stamp);
    return text;
}

}  // namespace quillery
