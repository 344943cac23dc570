// Code page 437, the PC character set, and Unicode: the glyph of every byte,
// UTF-8 output of cp437 text and the way back for typed characters and help text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery::ui {

// The PC glyph of a byte as a Unicode code point. The control bytes 0x01-0x1F
// and 0x7F give their PC pictures (0x01 is U+263A, 0x7F is U+2302); 0x00 is a
// blank. No byte gives a control character.
char32_t Cp437ToUnicode(uint8_t byte);

// The cp437 byte that shows the code point; false when the code page has none.
// Code points below U+0080 give themselves (control characters included).
bool UnicodeToCp437(char32_t cp, uint8_t& byte);

// What to do with the layout bytes of a text when it becomes UTF-8.
enum class ControlBytes {
    AsGlyphs,    // every byte becomes its glyph (screen text)
    KeepLayout,  // tab, line feed, form feed and carriage return stay themselves
};

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// The UTF-8 form of a cp437 byte string.
std::string Cp437ToUtf8(std::string_view bytes, ControlBytes controls = ControlBytes::KeepLayout);

// Reads one UTF-8 sequence at bytes[pos] and moves pos past it; false (pos
// unchanged) for a malformed, overlong or truncated sequence or a surrogate.
bool DecodeUtf8(std::string_view bytes, size_t& pos, char32_t& cp);

// The cp437 form of UTF-8 text; characters the code page lacks become '?'.
// False when the text is not valid UTF-8.
bool Utf8ToCp437(std::string_view utf8, std::string& out);

}  // namespace quillery::ui
