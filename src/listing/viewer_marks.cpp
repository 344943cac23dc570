// Where the viewer's lines begin in a loaded macro.
#include "listing/viewer_marks.h"

namespace quillery {
namespace {

constexpr int32_t kWord = 2;
constexpr uint8_t kLineFeed = 10;

}  // namespace

uint16_t BodyEnd(const MacroImage& image) {
    const int32_t start = image.bodyStart;
    const int32_t size = image.Size();
    if (size <= start) return image.bodyStart;
    return static_cast<uint16_t>(start + (size - start) / kWord * kWord);
}

bool IsLineFeedAt(const MacroImage& image, int32_t mark) {
    if (mark < 0 || mark + kWord > image.Size()) return false;
    const auto at = static_cast<size_t>(mark);
    return image.bytes[at] == kLineFeed && image.bytes[at + 1] == 0;
}

uint16_t MarkBack(const MacroImage& image, uint16_t mark, int lineFeeds, AtBodyStart rule) {
    // Signed, so that a step back from a body start of 0 or 1 stays below it
    // instead of wrapping round to the end of the image.
    int32_t at = mark;
    int counted = 0;
    for (;;) {
        at -= kWord;
        if (at <= image.bodyStart) return rule == AtBodyStart::Start ? image.bodyStart : BodyEnd(image);
        if (IsLineFeedAt(image, at) && ++counted == lineFeeds) return static_cast<uint16_t>(at + kWord);
    }
}

uint16_t NextLineStart(const MacroImage& image, uint16_t mark) {
    const int32_t end = BodyEnd(image);
    for (int32_t at = mark; at < end; at += kWord)
        if (IsLineFeedAt(image, at)) return static_cast<uint16_t>(at + kWord);
    return static_cast<uint16_t>(end);
}

}  // namespace quillery
