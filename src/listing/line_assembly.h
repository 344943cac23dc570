// Listing line assembly and page layout: the listing line (LineBuffer), the
// output block (OutputBuffer), line ends, line numbers and page headers. It is
// the decoder's sink for listings and hands finished text to a destination.
// Each listing run has its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/config.h"
#include "listing/list_run_ui.h"
#include "listing/listing_destination.h"
#include "macro/decode_sink.h"

namespace quillery {

constexpr size_t kOutputBufferSize = 65521;
// A block is handed on once the collected output passes this many bytes.
constexpr uint16_t kOutputBlockThreshold = 64000;
// A line end that raises the page's line count past this starts a new page.
constexpr int32_t kPageLines = 56;
constexpr int kLineNumberRow = 10;

// A length-counted byte text of at most 255 bytes.
struct LineText {
    uint8_t length = 0;
    std::array<uint8_t, kLineCapacity> bytes{};

    std::string_view View() const {
        return {reinterpret_cast<const char*>(bytes.data()), length};
    }
    size_t Room() const { return kLineCapacity - length; }
    void Clear() { length = 0; }
};

// Copies text behind the end of target. Bytes that do not fit are dropped, so
// the text is never written past its capacity.
void AppendText(LineText& target, std::string_view text);
// Adds one byte at the end of target; dropped when target is full.
void AppendByte(LineText& target, uint8_t b);
// The decimal digits of n, without leading zeros or blanks ("0" for zero).
std::string NumberText(uint16_t n);
// n right-aligned in width columns, blank-filled (the number masks "#####").
std::string NumberMask(int32_t n, size_t width);
// text padded on the right with blanks to width (a longer text stays whole).
std::string PadRight(std::string_view text, size_t width);
// The line-number prefix: the number in five columns, a bar and two blanks.
std::string LineNumberPrefix(int32_t line);

class XrefTree;

class LineAssembly final : public DecodeSink {
public:
    LineAssembly();
    LineAssembly(const LineAssembly&) = delete;
    LineAssembly& operator=(const LineAssembly&) = delete;

    // The settings read here: the destination mode and line numbering.
    void Configure(OutputMode mode, bool lineNumbers);
    OutputMode Mode() const { return mode_; }
    bool LineNumbers() const { return lineNumbers_; }
    // Where flushed text and output blocks go; none drops them.
    void SetDestination(ListingDestination* destination) { destination_ = destination; }
    // The progress screen for the line number field; none shows nothing.
    void SetUi(ListRunUi* ui) { ui_ = ui; }
    // The cross-reference that captured names go to; none drops them.
    void SetCrossReference(XrefTree* xref) { xref_ = xref; }
    // The macro file name (without directory) and the run date of page headers.
    void SetHeaderTexts(std::string_view macroName, std::string_view runDate);

    // Takes OutputBuffer for a run, blank, OutputCount := 0.
    void ObtainOutputBuffer();
    void ReleaseOutputBuffer();
    bool HasOutputBuffer() const { return outputBuffer_ != nullptr; }
    // The whole block: the collected output, blanks behind it.
    const uint8_t* OutputBuffer();
    uint16_t OutputCount() const { return outputCount_; }

    // A copy of LineBuffer.
    LineText LineBuffer() const;

    // Moves LineBuffer to the destination (the printer directly, otherwise
    // OutputBuffer, written out once it holds more than 64000 bytes).
    void FlushLine();
    // Hands the OutputCount bytes of OutputBuffer to the destination. Returns
    // the write's DOS error (0 in Printer mode) and keeps the first error for
    // TakeWriteError.
    uint16_t WriteOutputBlock();
    // The first error of a block write since the last call, then 0.
    uint16_t TakeWriteError();
    // Writes a page header (text modes only).
    void PageHeader();

    // End of a run: line 1, page 1, tab stop 1, LineBuffer empty.
    void ResetAfterRun();

    int32_t PageLineCount() const { return pageLineCount_; }
    uint16_t PageNumber() const { return pageNumber_; }

    // DecodeSink: the listing line and its counters.
    void AppendText(std::string_view text) override;
    void AppendByte(uint8_t b) override;
    void FlushIfLong() override;
    LineWindow* InPlaceLine() override { return &line_; }
    void DeliverLine() override { FlushLine(); }
    void EndListingLine() override;
    void ViewerLineEnd() override;
    void ClearLine() override;
    uint16_t TabStopIndex() const override { return tabStopIndex_; }
    void SetTabStopIndex(uint16_t index) override { tabStopIndex_ = index; }
    int32_t ListingLineNumber() const override { return listingLineNumber_; }
    void SetListingLineNumber(int32_t line) override { listingLineNumber_ = line; }
    // Adds the name to the cross-reference, when there is one.
    void XrefAdd(std::string_view name, char kind, uint16_t line) override;

    // Line end of the current mode: CR LF in the text modes, LF otherwise.
    std::string_view LineEnd() const;

private:
    uint16_t WriteBlock(const uint8_t* data, uint16_t count);
    void AppendLineNumberPrefix();
    // Makes OutputBuffer blank to a line's length past the collected output.
    void BlankAhead();
    size_t Room() const { return kLineCapacity - line_.length; }
    std::string_view LineView() const { return {reinterpret_cast<const char*>(line_.bytes), line_.length}; }
    // The decimal digits of ListingLineNumber, kept up to date by counting
    // (a line end adds one), so no line formats its number.
    std::string_view LineNumberDigits();

    OutputMode mode_ = OutputMode::DosText;
    bool lineNumbers_ = false;
    ListingDestination* destination_ = nullptr;
    ListRunUi* ui_ = nullptr;
    XrefTree* xref_ = nullptr;
    // The name and date fields of the page headers, padded and centred.
    std::string headerName_;
    std::string headerDate_;

    // LineBuffer: in OutputBuffer behind the collected output while there is
    // one, else in ownLine_.
    LineWindow line_;
    std::array<uint8_t, kLineCapacity> ownLine_{};
    std::unique_ptr<uint8_t[]> outputBuffer_;
    uint16_t outputCount_ = 0;
    size_t blankTo_ = 0;  // OutputBuffer is blank (or collected output) below this
    uint16_t writeError_ = 0;

    int32_t listingLineNumber_ = 1;
    int32_t digitsOf_ = 0;  // the number digits_ hold
    uint8_t digitCount_ = 0;
    std::array<char, 12> digits_{};
    int32_t pageLineCount_ = 0;
    uint16_t pageNumber_ = 1;
    uint16_t tabStopIndex_ = 1;
};

}  // namespace quillery
