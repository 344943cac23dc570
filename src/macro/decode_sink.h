// What the token decoder writes into. Line assembly implements it for
// listings (the listing line, its counters and the cross-reference); the
// viewer implements it for screen lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillery {

class DecodeSink {
public:
    virtual ~DecodeSink() = default;

    // The listing line (LineBuffer): appends never write past its capacity.
    virtual void AppendText(std::string_view text) = 0;
    virtual void AppendByte(uint8_t b) = 0;
    // Delivers the line when it holds more than 200 bytes.
    virtual void FlushIfLong() = 0;
    // Plain listing characters written in place: CharacterSpace gives room
    // for up to `room` of them, each to be taken as AppendByte then
    // FlushIfLong would take it, and CharactersWritten says how many were
    // written there. The default goes through AppendByte.
    virtual uint8_t* CharacterSpace(size_t& room) {
        room = characters_.size();
        return characters_.data();
    }
    virtual void CharactersWritten(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            AppendByte(characters_[i]);
            FlushIfLong();
        }
    }
    // Ends a listing line (line end, numbering, paging).
    virtual void EndListingLine() = 0;
    // The viewer's line end: shows the line, empties it, resets the tab stop,
    // raises ListingLineNumber and PageLineCount.
    virtual void ViewerLineEnd() = 0;
    // Empties the line without delivering it.
    virtual void ClearLine() = 0;

    virtual uint16_t TabStopIndex() const = 0;
    virtual void SetTabStopIndex(uint16_t index) = 0;
    virtual int32_t ListingLineNumber() const = 0;
    virtual void SetListingLineNumber(int32_t line) = 0;

    // Records a cross-reference name (kind V, L or F) on a line.
    virtual void XrefAdd(std::string_view name, char kind, uint16_t line) = 0;

private:
    std::array<uint8_t, 64> characters_{};
};

}  // namespace quillery
