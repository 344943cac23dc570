// Where the bytes of a listing go: the output file, the printer, the Shell
// clipboard, or (headless, and in tests) a stream or memory that takes all of
// them. Line assembly decides which operation a block goes through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillery {

class ListingDestination {
public:
    virtual ~ListingDestination() = default;

    // Printer mode: one text for the printer object, as it stands.
    virtual void PrinterText(std::string_view text) = 0;
    // File modes: one block write; returns 0 or a DOS error number (a short
    // write counts as an error).
    virtual uint16_t FileWrite(const uint8_t* data, size_t count) = 0;
    // Clipboard modes: a block of Clipboard Save (the Shell clipboard takes
    // the first one of a Print command in place of what it held, and adds the
    // others) or of Clipboard Append; 0 or a DOS error number.
    virtual uint16_t ClipboardSave(const uint8_t* data, uint16_t count) = 0;
    virtual uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) = 0;
};

}  // namespace quillery
