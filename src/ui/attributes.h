// PC text attributes on colour and monochrome screens: the colour-to-monochrome
// map of the windowing kit and the choice between the two forms.
#pragma once

#include <cstdint>

namespace quillery::ui {

// The monochrome form of a colour attribute, as a PC monochrome adapter shows
// text: on a dark background (black or blue) light grey text, bright when the
// colour was bright (0x17 -> 0x07, 0x1F -> 0x0F); on any lighter background
// reverse video (0x70, 0x7F -> 0x70, 0x4F -> 0x70); text in the colour of its
// background stays invisible (0x00). Monochrome attributes map to themselves.
uint8_t MonoAttr(uint8_t colour);

// `mono` on a monochrome screen (TheScreen().Mono()), else `colour`.
uint8_t Attr(uint8_t colour, uint8_t mono);
// The same with the monochrome form taken from MonoAttr.
uint8_t Attr(uint8_t colour);

}  // namespace quillery::ui
