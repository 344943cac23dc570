// A listing destination that keeps every call, for tests that compare bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_destination.h"

namespace quillery::test {

class CaptureDestination : public ListingDestination {
public:
    enum class Kind { Printer, File, ClipboardSave, ClipboardAppend };
    struct Call {
        Kind kind;
        std::string bytes;
    };

    void PrinterText(std::string_view text) override { calls.push_back({Kind::Printer, std::string(text)}); }
    uint16_t FileWrite(const uint8_t* data, size_t count) override {
        calls.push_back({Kind::File, Str(data, count)});
        if (failWritesFrom >= 0 && static_cast<int>(calls.size()) > failWritesFrom) return failWith;
        return 0;
    }
    void ClipboardSave(const uint8_t* data, uint16_t count) override {
        calls.push_back({Kind::ClipboardSave, Str(data, count)});
    }
    void ClipboardAppend(const uint8_t* data, uint16_t count) override {
        calls.push_back({Kind::ClipboardAppend, Str(data, count)});
    }

    // Everything delivered, in order, whatever the operation.
    std::string All() const {
        std::string out;
        for (const Call& call : calls) out += call.bytes;
        return out;
    }

    std::vector<Call> calls;
    // File writes after the first failWritesFrom calls return failWith.
    int failWritesFrom = -1;
    uint16_t failWith = 39;

private:
    static std::string Str(const uint8_t* data, size_t count) {
        return count == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), count);
    }
};

}  // namespace quillery::test
