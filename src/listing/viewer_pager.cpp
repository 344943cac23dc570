// The viewer's moves through a macro.
#include "listing/viewer_pager.h"

#include <utility>

#include "listing/viewer_marks.h"

namespace quillery {
namespace {

// Moving a mark back this many line feeds reaches the previous line's start;
// one more than a window's rows reaches the line a window up.
constexpr int kOneLineBack = 2;
constexpr int kOnePageBack = kViewerRows + 1;

}  // namespace

ViewerPager::ViewerPager(MacroImage image, ui::Window& window, const DecodeOptions& options)
    : image_(std::move(image)), window_(window), sink_(window),
      decoder_(sink_, options, image_.prefixInfo.productType) {
    decoder_.SetLookMode(true);
    viewTop_ = viewBottom_ = image_.position;
}

int ViewerPager::DecodeLinesAt(uint16_t mark, int row, uint16_t lastRow) {
    image_.position = mark;
    sink_.SetListingLineNumber(row);
    sink_.ResetLinesShown();
    decoder_.DecodeLines(image_, lastRow);
    return sink_.LinesShown();
}

void ViewerPager::DecodePage(uint16_t top) {
    window_.Clear();
    viewTop_ = top;
    rowsShown_ = DecodeLinesAt(top, 1, kViewerRows);
    viewBottom_ = image_.position;
}

void ViewerPager::FirstPage() { DecodePage(image_.position); }

void ViewerPager::LineUp() {
    if (viewTop_ <= image_.bodyStart) return;
    window_.ScrollDown();
    viewTop_ = MarkBack(image_, viewTop_, kOneLineBack, AtBodyStart::Start);
    DecodeLinesAt(viewTop_, 1, 1);
    // The bottom mark moves back only when a line really left the window: on
    // a page that did not fill it, the row that scrolled out was empty, and
    // moving the mark would show its last line a second time on the next Down.
    if (rowsShown_ == kViewerRows)
        viewBottom_ = MarkBack(image_, viewBottom_, kOneLineBack, AtBodyStart::End);
    else
        ++rowsShown_;
}

void ViewerPager::LineDown() {
    // A line below the window means a full window: a page that ends early
    // ends with the body.
    if (!LineBelow()) return;
    window_.ScrollUp();
    DecodeLinesAt(viewBottom_, kViewerRows, kViewerRows);
    viewTop_ = NextLineStart(image_, viewTop_);
    viewBottom_ = image_.position;
}

void ViewerPager::PageUp() { DecodePage(MarkBack(image_, viewTop_, kOnePageBack, AtBodyStart::Start)); }

void ViewerPager::PageDown() {
    if (LineBelow()) DecodePage(viewBottom_);
}

}  // namespace quillery
