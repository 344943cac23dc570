// The names of the output modes and the font numbers of the header sizes.
#include "settings/config_record.h"

namespace quillery {

std::string_view ModeName(OutputMode mode) {
    switch (mode) {
        case OutputMode::DosText: return "DOS Text        ";
        case OutputMode::WPDoc: return "WP Doc          ";
        case OutputMode::Presentation: return "Presentation    ";
        case OutputMode::ClipboardAppend: return "Clipboard Append";
        case OutputMode::ClipboardSave: return "Clipboard Save  ";
        case OutputMode::Printer: return "Printer         ";
    }
    return "                ";
}

uint8_t HeaderFontAttribute(HeaderFontSize size) {
    switch (size) {
        case HeaderFontSize::Fine: return 4;
        case HeaderFontSize::Small: return 3;
        case HeaderFontSize::Large: return 2;
    }
    return 4;
}

}  // namespace quillery
