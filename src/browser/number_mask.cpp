// Number masks of the directory list and its totals.
#include "browser/number_mask.h"

#include <algorithm>
#include <cstdio>

namespace quillery {
namespace {

std::string Grouped(uint64_t value) {
    std::string digits = std::to_string(value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// 1024-based units, as DOS counts K; the smallest unit that brings the value
// under 1000, with one decimal when the width has room for it.
std::string Scaled(uint64_t value, size_t width) {
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double scaled = static_cast<double>(value);
    size_t unit = 0;
    for (scaled /= 1024.0; scaled >= 999.95 && unit + 1 < std::size(kUnits); scaled /= 1024.0) ++unit;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", scaled, kUnits[unit]);
    if (std::string_view(text).size() > width)
        std::snprintf(text, sizeof text, "%.0f %s", scaled, kUnits[unit]);
    return text;
}

}  // namespace

std::string MaskedNumber(uint64_t value, std::string_view mask) {
    const size_t digitPlaces = static_cast<size_t>(std::count(mask.begin(), mask.end(), '#'));
    const std::string grouped = Grouped(value);
    const size_t digits = std::to_string(value).size();
    return RightAligned(digits <= digitPlaces ? grouped : Scaled(value, mask.size()), mask.size());
}

}  // namespace quillery
