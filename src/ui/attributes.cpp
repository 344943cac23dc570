// The colour-to-monochrome attribute map.
#include "ui/attributes.h"

#include "ui/screen.h"

namespace quillery::ui {

uint8_t MonoAttr(uint8_t colour) {
    const int fg = colour & 0x0F;
    const int bg = (colour >> 4) & 0x07;
    if (bg == 0 || bg == 1) {
        // Blue was the colour screens' dark background; it reads as black.
        if ((fg & 0x07) == bg && (fg & 0x08) == 0) return 0x00;
        return static_cast<uint8_t>(0x07 | (fg & 0x08));
    }
    return 0x70;
}

uint8_t Attr(uint8_t colour, uint8_t mono) { return TheScreen().Mono() ? mono : colour; }

uint8_t Attr(uint8_t colour) { return Attr(colour, MonoAttr(colour)); }

}  // namespace quillery::ui
