// The texts the setup screens show for the settings, each at its screen
// width so that a new value covers the old one whole.
#pragma once

#include <cstdint>
#include <string_view>

#include "settings/config_record.h"

namespace quillery {

// 13 characters: "None", "Name", "Extension", "Size", "Date and Time",
// "Description", padded with blanks.
std::string_view SortOrderText(SortOrder order);
// 15 characters: "Short filenames", "Long filenames ".
std::string_view DisplayModeText(DisplayMode mode);
// 16 characters: "Every .25 inches" (2), "Every .5 inches " (1); empty for any
// other value, which a hand-edited file may hold.
std::string_view TabSetText(uint8_t tabSet);
// 5 characters: "Fine ", "Small", "Large".
std::string_view HeaderFontText(HeaderFontSize size);
// 'Y' or 'N', as the Yes/No items take a value.
inline char YesNo(bool value) { return value ? 'Y' : 'N'; }

}  // namespace quillery
