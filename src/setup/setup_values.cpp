// The texts the setup screens show for the settings.
#include "setup/setup_values.h"

namespace quillery {

// Turns stored settings into the texts of the value column. The sort order and the header font
// fall back to blanks of full width for a value outside their enum, so the old text is still
// covered.
std::string_view SortOrderText(SortOrder order) {
    switch (order) {
        case SortOrder::None: return "None         ";
        case SortOrder::Name: return "Name         ";
        case SortOrder::Extension: return "Extension    ";
        case SortOrder::Size: return "Size         ";
        case SortOrder::DateTime: return "Date and Time";
        case SortOrder::Description: return "Description  ";
    }
    return "             ";
}

// Any value but Long reads as Short.
std::string_view DisplayModeText(DisplayMode mode) {
    return mode == DisplayMode::Long ? "Long filenames " : "Short filenames";
}

// Takes the raw byte because the record keeps it as read from the file; a 0 matches neither
// constant and gives the empty text.
std::string_view TabSetText(uint8_t tabSet) {
    if (tabSet == static_cast<uint8_t>(TabSet::EveryQuarterInch)) return "Every .25 inches";
    if (tabSet == static_cast<uint8_t>(TabSet::EveryHalfInch)) return "Every .5 inches ";
    return "";
}

std::string_view HeaderFontText(HeaderFontSize size) {
    switch (size) {
        case HeaderFontSize::Fine: return "Fine ";
        case HeaderFontSize::Small: return "Small";
        case HeaderFontSize::Large: return "Large";
    }
    return "     ";
}

}  // namespace quillery
