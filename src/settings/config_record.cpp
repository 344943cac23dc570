// The names of the output modes.
#include "settings/config_record.h"

namespace quillery {

// Gives every name the same length, so writing a new mode over an old one on screen leaves no
// letters behind; a value outside the enum gives 16 blanks.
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

}  // namespace quillery
