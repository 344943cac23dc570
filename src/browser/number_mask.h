// Numbers written in the list's masks ("##,###,###", "###,###"): right-aligned,
// commas between thousands, blanks in the leading places.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

constexpr std::string_view kSizeMask = "##,###,###";
constexpr std::string_view kCountMask = "###,###";

// The number in the mask's width. A number with more digits than the mask
// holds is shown scaled ("   80.1 GB"), so it keeps the width and is never cut.
std::string MaskedNumber(uint64_t value, std::string_view mask);

}  // namespace quillery
