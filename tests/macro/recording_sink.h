// A DecodeSink for tests: a 255-byte line that drops what does not fit, the
// delivered output, line ends in the text or WordPerfect form, the viewer's
// shown rows and the cross-reference calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "macro/decode_sink.h"

namespace quillery::test {

// Records what a decoder sends, so that a test can compare it afterwards. Text gathers in line; a
// flush moves it to output, while a viewer line end moves it to shown with the current line number
// and leaves output alone. Both kinds of line end set the tab stop index back to 1 and advance the
// line number.
struct XrefCall {
    std::string name;
    char kind = 0;
    uint16_t line = 0;
    bool operator==(const XrefCall&) const = default;
};

struct ShownRow {
    int32_t row = 0;
    std::string text;
    bool operator==(const ShownRow&) const = default;
};

class RecordingSink : public DecodeSink {
public:
    explicit RecordingSink(bool wordPerfectMode = false) : wordPerfectMode_(wordPerfectMode) {}

    void AppendText(std::string_view text) override {
        for (const char c : text) AppendByte(static_cast<uint8_t>(c));
    }
    void AppendByte(uint8_t b) override {
        // The check is made for each byte, so a text of 10 bytes added to a line of 250 keeps its
        // first 5.
        if (line.size() < kCapacity) line.push_back(static_cast<char>(b));
    }
    void FlushIfLong() override {
        // A line of 200 bytes stays and one of 201 goes to output, without a line end.
        if (line.size() > 200) Flush();
    }
    void EndListingLine() override {
        // Added past the capacity check of AppendByte, so even a full line of 255 bytes gets its
        // line end.
        line += wordPerfectMode_ ? "\n" : "\r\n";
        Flush();
        tabStopIndex = 1;
        ++listingLineNumber;
    }
    void ViewerLineEnd() override {
        shown.push_back({listingLineNumber, line});
        line.clear();
        tabStopIndex = 1;
        ++listingLineNumber;
    }
    void ClearLine() override { line.clear(); }
    uint16_t TabStopIndex() const override { return tabStopIndex; }
    void SetTabStopIndex(uint16_t index) override { tabStopIndex = index; }
    int32_t ListingLineNumber() const override { return listingLineNumber; }
    void SetListingLineNumber(int32_t number) override { listingLineNumber = number; }
    void XrefAdd(std::string_view name, char kind, uint16_t lineNumber) override {
        xref.push_back({std::string(name), kind, lineNumber});
    }

    // Everything delivered plus the line still being built.
    std::string Text() const { return output + line; }

    static constexpr size_t kCapacity = 255;
    std::string line;
    std::string output;
    std::vector<ShownRow> shown;
    std::vector<XrefCall> xref;
    uint16_t tabStopIndex = 1;
    int32_t listingLineNumber = 1;

private:
    void Flush() {
        output += line;
        line.clear();
    }
    bool wordPerfectMode_;
};

}  // namespace quillery::test
