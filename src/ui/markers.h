// The marker bytes of a flexible write (Screen::WriteFlexible): inside a text
// they switch to another attribute and back, and take no cell themselves.
#pragma once

namespace quillery::ui {

// Highlight 1 (a prompt's emphasis, the hot letters of a menu).
constexpr char kHi1 = '\x01';
// Highlight 2 (a file name inside a question).
constexpr char kHi2 = '\x02';

}  // namespace quillery::ui
