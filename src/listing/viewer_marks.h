// Where the viewer's lines begin in a loaded macro. A mark is the offset of a
// word of the body: the body start plus an even number of bytes, never before
// the body start and never past the end of its last whole word, however the
// body start and the image size fall (a body pointer of 0 or 1 included).
#pragma once

#include <cstdint>

#include "macro/macro_image.h"

namespace quillery {

// Just past the body's last whole word, where no word remains.
uint16_t BodyEnd(const MacroImage& image);

// True when a whole word lies at mark and it is a line feed (code 10, class 0).
bool IsLineFeedAt(const MacroImage& image, int32_t mark);

// What a mark moved back to the body start becomes.
enum class AtBodyStart : uint8_t {
    Start,  // the first line's start (the window's top mark)
    End,    // the body's end, where no line remains below (the bottom mark)
};

// Moves mark back lineFeeds line feeds, one word at a time: it comes to rest
// on the word after the lineFeeds-th line feed before it (2 reach the start
// of the previous line, 25 the line 24 lines up). Reaching the body start
// ends the walk there; the word at the body start itself is never counted.
uint16_t MarkBack(const MacroImage& image, uint16_t mark, int lineFeeds, AtBodyStart rule);

// The start of the line after the one at mark: the word after the first line
// feed at or after mark, or BodyEnd when no line feed follows.
uint16_t NextLineStart(const MacroImage& image, uint16_t mark);

}  // namespace quillery
