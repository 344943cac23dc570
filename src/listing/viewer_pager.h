// The viewer's moves through a macro: the first page, a line up or down and a
// page up or down, each decoding only the lines it brings into the window.
// ViewTop is the mark of the line in the window's first row, ViewBottom the
// mark where the next line below the window begins.
#pragma once

#include <cstdint>

#include "listing/viewer_sink.h"
#include "macro/decoder.h"
#include "macro/macro_image.h"
#include "ui/window.h"

namespace quillery {

class ViewerPager {
public:
    // Views image (its position at the body start) in the rows of window,
    // which must be open and outlive the pager, decoded as the viewer decodes
    // with the given switches (only dotForSpace matters there).
    ViewerPager(MacroImage image, ui::Window& window, const DecodeOptions& options);

    // Shows the first 24 lines (fewer when the body has fewer) from row 1.
    void FirstPage();
    // One line more at the top: the window moves down, the line before the
    // first row comes in at row 1. Nothing when the first line is at the top.
    void LineUp();
    // One line more at the bottom: the window moves up, the line after the
    // last row comes in at row 24. Nothing when no line follows the window.
    void LineDown();
    // The 24 lines before the window, from row 1 (from the first line when
    // fewer lie before it).
    void PageUp();
    // The 24 lines after the window, from row 1. Nothing when no line follows.
    void PageDown();

    uint16_t ViewTop() const { return viewTop_; }
    uint16_t ViewBottom() const { return viewBottom_; }
    // The window rows that show a line (from row 1 on).
    int RowsShown() const { return rowsShown_; }

private:
    // Decodes from mark into the window from row on, until the row after
    // lastRow would be reached or the body ends; returns the lines shown.
    int DecodeLinesAt(uint16_t mark, int row, uint16_t lastRow);
    void DecodePage(uint16_t top);
    bool LineBelow() const { return size_t{viewBottom_} + 2 <= image_.bytes.size(); }

    MacroImage image_;
    ui::Window& window_;
    ViewerSink sink_;
    MacroDecoder decoder_;
    uint16_t viewTop_ = 0;
    uint16_t viewBottom_ = 0;
    int rowsShown_ = 0;
};

}  // namespace quillery
