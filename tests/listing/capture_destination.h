// A listing destination that keeps every call, for tests that compare bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "listing/listing_destination.h"

namespace quillery::test {

// Stands in for a real listing output by appending each delivery to one list, tagged with the
// operation that made it. Printer text returns nothing and so cannot fail here, while the file and
// clipboard writes share one path that can be told to start failing. Tests compare either the
// separate calls or all their bytes joined in order.
class CaptureDestination : public ListingDestination {
public:
    enum class Kind { Printer, File, ClipboardSave, ClipboardAppend };
    struct Call {
        Kind kind;
        std::string bytes;
    };

    void PrinterText(std::string_view text) override { calls.push_back({Kind::Printer, std::string(text)}); }
    uint16_t FileWrite(const uint8_t* data, size_t count) override { return Take(Kind::File, data, count); }
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override {
        return Take(Kind::ClipboardSave, data, count);
    }
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override {
        return Take(Kind::ClipboardAppend, data, count);
    }

    // Everything delivered, in order, whatever the operation.
    std::string All() const {
        std::string out;
        for (const Call& call : calls) out += call.bytes;
        return out;
    }

    // Blocks answered with an error are kept here too, so All also includes bytes whose write was
    // reported as failed.
    std::vector<Call> calls;
    // Block writes after the first failWritesFrom calls return failWith.
    int failWritesFrom = -1;
    uint16_t failWith = 39;

private:
    // The call is recorded before the limit is tested. With failWritesFrom at 2, the first two
    // calls return 0 and the third returns failWith; at 0 the first block write already fails, and
    // a negative value turns failing off. Printer calls count towards the limit because they share
    // the list.
    uint16_t Take(Kind kind, const uint8_t* data, size_t count) {
        calls.push_back({kind, Str(data, count)});
        if (failWritesFrom >= 0 && static_cast<int>(calls.size()) > failWritesFrom) return failWith;
        return 0;
    }
    // An empty block never touches the pointer, so data may be null when count is 0.
    static std::string Str(const uint8_t* data, size_t count) {
        return count == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), count);
    }
};

}  // namespace quillery::test
