// A listing destination that keeps every byte in memory, whatever operation
// it comes through, in order.
#pragma once

#include <string>

#include "listing/listing_destination.h"

namespace quillery {

class MemoryDestination final : public ListingDestination {
public:
    void PrinterText(std::string_view text) override { bytes.append(text); }
    uint16_t FileWrite(const uint8_t* data, size_t count) override { return Take(data, count); }
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override { return Take(data, count); }
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override { return Take(data, count); }

    std::string bytes;

private:
    uint16_t Take(const uint8_t* data, size_t count) {
        bytes.append(reinterpret_cast<const char*>(data), count);
        return 0;
    }
};

}  // namespace quillery
