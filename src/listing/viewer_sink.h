// The viewer's decode sink: the screen line being built, shown in a row of
// the viewer window at every line feed. It has its own line and counters, so
// viewing leaves nothing behind for a listing made afterwards.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/line_assembly.h"
#include "macro/decode_sink.h"
#include "ui/window.h"

namespace quillery {

// The number of rows a viewer window shows.
constexpr int kViewerRows = 24;

// Shows line in row `row` (1-based) of window: byte 1 switches between the
// normal text (0x17) and the highlight (0x1F); every other byte is one cell
// with its glyph. The row is always the window's full width: a longer line is
// cut, a shorter one padded with blanks. A row outside the window is not shown.
void ShowViewerLine(ui::Window& window, int row, std::string_view line);

class ViewerSink final : public DecodeSink {
public:
    // Shows its lines in window, which must outlive the sink.
    explicit ViewerSink(ui::Window& window) : window_(window) {}

    void AppendText(std::string_view text) override { quillery::AppendText(line_, text); }
    void AppendByte(uint8_t b) override { quillery::AppendByte(line_, b); }
    // A screen line is never delivered in pieces.
    void FlushIfLong() override {}
    // Shows the line at window row ListingLineNumber (its low 8 bits), empties
    // it, sets the tab stop back and moves to the next row.
    void ViewerLineEnd() override;
    // Only a listing decoder ends listing lines; the viewer's end them as screen lines.
    void EndListingLine() override { ViewerLineEnd(); }
    void ClearLine() override { line_.Clear(); }

    uint16_t TabStopIndex() const override { return tabStopIndex_; }
    void SetTabStopIndex(uint16_t index) override { tabStopIndex_ = index; }
    int32_t ListingLineNumber() const override { return listingLineNumber_; }
    void SetListingLineNumber(int32_t line) override { listingLineNumber_ = line; }
    // The viewer keeps no cross-reference.
    void XrefAdd(std::string_view, char, uint16_t) override {}

    // The lines shown since the count was last reset.
    int LinesShown() const { return linesShown_; }
    void ResetLinesShown() { linesShown_ = 0; }

private:
    ui::Window& window_;
    LineText line_;
    uint16_t tabStopIndex_ = 1;
    int32_t listingLineNumber_ = 1;
    int linesShown_ = 0;
};

}  // namespace quillery
