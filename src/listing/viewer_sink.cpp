// The viewer's decode sink and its screen rows.
#include "listing/viewer_sink.h"

#include <string>

#include "ui/attributes.h"

namespace quillery {
namespace {

constexpr char kHighlightMarker = '\x01';
constexpr uint8_t kNormalAttr = 0x17;
constexpr uint8_t kHighlightAttr = 0x1F;

}  // namespace

void ShowViewerLine(ui::Window& window, int row, std::string_view line) {
    if (row < 1 || row > window.Rows()) return;
    // Written in runs of one attribute by the direct write, which knows no
    // markers: bytes 0, 2 and 3 are cells like any other, so a key such as
    // {ALT ^B} cannot switch colours or shorten the row.
    const uint8_t attrs[2] = {ui::Attr(kNormalAttr), ui::Attr(kHighlightAttr)};
    const int width = window.Cols();
    bool highlight = false;
    int col = 1;
    while (col <= width && !line.empty()) {
        const size_t marker = line.find(kHighlightMarker);
        const std::string_view run = line.substr(0, marker);
        window.WriteText(row, col, run, attrs[highlight]);  // cut at the window's edge
        col += static_cast<int>(run.size());
        if (marker == std::string_view::npos) break;
        highlight = !highlight;
        line.remove_prefix(marker + 1);
    }
    if (col <= width) window.WriteText(row, col, std::string(static_cast<size_t>(width - col + 1), ' '), attrs[0]);
}

void ViewerSink::ViewerLineEnd() {
    ShowViewerLine(window_, listingLineNumber_ & 0xFF, line_.View());
    line_.Clear();
    tabStopIndex_ = 1;
    ++listingLineNumber_;
    ++linesShown_;
}

}  // namespace quillery
