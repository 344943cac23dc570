// Rewriting the description packet of a macro file: the one layout that can be
// rewritten without touching any other offset is checked first, and the new
// file is written whole beside the old one and put in its place, so that a
// failure leaves the old file byte for byte.
#pragma once

#include <cstdint>
#include <string>

namespace quillery {

// The longest description the packet rewrite stores.
constexpr size_t kRewrittenDescriptionMax = 39;

// What a check or a rewrite came to. Everything but Done and AttributesLost
// leaves the file as it was; message says why, with the path (for the bottom
// line or stderr).
struct DescriptionRewrite {
    enum class Outcome : uint8_t {
        Done,            // checked (and, for a rewrite, the new file is in place)
        OpenFailed,      // "Error opening " + path
        NotWordPerfect,  // "This does not appear to be a WordPerfect File"
        Encrypted,       // refused: the packet of an encrypted macro is not rewritten
        OtherLayout,     // refused: not the layout below
        TooLong,         // refused: the new text has more than 39 characters
        ReadFailed,      // "An error has occured while reading " + path
        WriteFailed,     // "An error has occured while writing " + path
        CloseFailed,     // "An error has occured while closing " + path (the old file, before it is replaced)
        AttributesLost,  // the new file is in place, but the old file's attributes could not be given to it
    };
    Outcome outcome = Outcome::Done;
    uint16_t error = 0;   // the DOS error behind OpenFailed, ReadFailed, WriteFailed, CloseFailed
    std::string message;  // empty when Done
    // The packet's present text, from the check: at most 40 bytes, a NUL
    // inside it kept, the NULs at its end left off.
    std::string oldText;

    bool Ok() const { return outcome == Outcome::Done; }
};

// Checks that the macro at path (a DOS path) has the rewritable layout and
// reads its present text. The layout, checked with the full 32-bit values: at
// least 56 bytes; one index block at 16 of four records with nextBlock 0;
// entry 1 of type 1 whose packet starts at 56; the body pointer equal to 56 +
// the packet length and within the file; entries 2 and 3 all zero; not
// encrypted. The file is only read.
DescriptionRewrite CheckDescriptionLayout(const std::string& path);

// Replaces the description packet of the macro at path with text (code page
// 437 bytes, at most 39) and its NUL, the body moved to follow it: the same
// checks as above on the bytes being copied, then the new file through a
// replacing write (a link at path is followed and kept). The body is copied
// whole, in blocks. The new file keeps the old one's attribute bits (hidden,
// system), with the archive bit set as for any file written.
DescriptionRewrite RewriteDescriptionPacket(const std::string& path, const std::string& text);

}  // namespace quillery
