// The WordPerfect format values the program reads and writes, each named
// once: the classes of a macro body's words, the product numbers of a file's
// prefix, the function codes of WordPerfect 5.1 text (attributes on and off,
// bold, extended characters, tabs) and the listing's control bytes.
#pragma once

#include <cstdint>

namespace quillery::wp {

// The class byte of a body word (its high byte); the low byte is its code.
inline constexpr uint8_t kCharacterClass = 0;     // 1-18: a WordPerfect character set
inline constexpr uint8_t kLastCharsetClass = 18;
inline constexpr uint8_t kLastMappedCharset = 12;  // sets 13-18 have no code page 437 map
inline constexpr uint8_t kLastReservedClass = 127;
inline constexpr uint8_t kKeyClass = 128;
inline constexpr uint8_t kProductCommandClass = 130;
inline constexpr uint8_t kAltCtrlShiftClass = 248;
inline constexpr uint8_t kAltCtrlClass = 249;
inline constexpr uint8_t kAltShiftClass = 250;
inline constexpr uint8_t kCtrlShiftClass = 251;
inline constexpr uint8_t kCommandClass = 252;
inline constexpr uint8_t kKeyMacroClass = 253;
inline constexpr uint8_t kAltKeyClass = 254;
inline constexpr uint8_t kVariableClass = 255;

// The product numbers of a prefix.
inline constexpr uint8_t kWordPerfectProduct = 1;
inline constexpr uint8_t kShellProduct = 2;
inline constexpr uint8_t kEditorProduct = 7;
inline constexpr uint8_t kPlanPerfectProduct = 9;
inline constexpr uint8_t kDrawPerfectProduct = 15;

// WordPerfect 5.1 function codes.
inline constexpr uint8_t kExtendedCharacter = 0xC0;
inline constexpr uint8_t kTabFunction = 0xC1;
inline constexpr uint8_t kAttributeOn = 0xC3;
inline constexpr uint8_t kAttributeOff = 0xC4;
// The attribute numbers that follow an attribute code.
inline constexpr uint8_t kBoldAttribute = 0x0C;
inline constexpr uint8_t kLargePrintAttribute = 2;
inline constexpr uint8_t kSmallPrintAttribute = 3;
inline constexpr uint8_t kFinePrintAttribute = 4;

// A page break in a listing, and the form feed of a listing source.
inline constexpr uint8_t kFormFeed = 12;

}  // namespace quillery::wp
