// The description of a macro file, as the directory list shows it, read from
// the file's prefix as a value of its own: reading one touches no loaded
// macro and no other state.
#pragma once

#include <cstdint>
#include <string>

#include "dos/dos.h"

namespace quillery {

struct MacroDescription {
    enum class Kind : uint8_t {
        Described,       // text is the description
        None,            // a WordPerfect file without a description (text empty)
        NotWordPerfect,  // text empty
        Encrypted,       // text "Macro is encrypted"
        Unreadable,      // the file did not open: "Unable to retrieve this description"
    };
    Kind kind = Kind::None;
    // What the list shows: at most 40 characters, without the blanks and
    // control characters at its ends.
    std::string text;
    // ReadDescription only: the file was read but did not close; a screen
    // that cares rings its bell.
    bool closeFailed = false;
};

// Opens path for reading, reads its description and closes it again; a failed
// close is only noted (closeFailed).
MacroDescription ReadDescription(const std::string& path);
// The description of a file already open for reading, named path in the
// reports of fatal read errors; the file is left open, its position as it was.
MacroDescription ReadDescriptionOf(const dos::File& file, const std::string& path);

}  // namespace quillery
