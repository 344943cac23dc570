// What the token decoder writes into. Line assembly implements it for
// listings (the listing line, its counters and the cross-reference); the
// viewer implements it for screen lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillery {

// The listing line holds at most this many bytes; a character that leaves it
// longer than kLongLine delivers it.
constexpr size_t kLineCapacity = 255;
constexpr uint8_t kLongLine = 200;

// A line written in place: length bytes at bytes, room for kLineCapacity.
struct LineWindow {
    uint8_t* bytes = nullptr;
    uint8_t length = 0;
};

class DecodeSink {
public:
    virtual ~DecodeSink() = default;

    // The listing line (LineBuffer): appends never write past its capacity.
    virtual void AppendText(std::string_view text) = 0;
    virtual void AppendByte(uint8_t b) = 0;
    // Delivers the line when it holds more than 200 bytes.
    virtual void FlushIfLong() = 0;
    // The line itself, for a sink that lets the decoder write it in place
    // (listings): bytes there count as AppendText and AppendByte would put
    // them, and DeliverLine is the delivery those make when the line is full
    // or long. None: every append goes through the calls above.
    virtual LineWindow* InPlaceLine() { return nullptr; }
    virtual void DeliverLine() {}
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

};

}  // namespace quillery
