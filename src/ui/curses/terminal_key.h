// A key as terminals describe it (a function key, a cursor or editing key, or
// a character, each with Shift, Alt and Ctrl) and the PC key it is.
#pragma once

#include <cstdint>

#include "ui/keys.h"

namespace quillery::ui {

enum KeyModifier : uint8_t { kModShift = 1, kModAlt = 2, kModCtrl = 4 };

enum class NamedKey : uint8_t {
    None, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Tab, Enter, Backspace, Esc
};

struct TerminalKey {
    int function = 0;  // F1-F12 as 1-12; 0 when the key is no function key
    NamedKey named = NamedKey::None;
    char32_t ch = 0;  // a character key when neither of the above
    uint8_t modifiers = 0;
};

// The modifiers of xterm's parameter form: the parameter is 1 plus a bit set
// (1 Shift, 2 Alt, 4 Ctrl, 8 Meta taken as Alt; higher bits, such as the lock
// keys of the kitty protocol, are ignored).
uint8_t ModifiersOfParameter(int parameter);

// How a terminal numbers its function keys beyond F12. xterm's way: F13-F24
// are Shift-F1..F12, F25-F36 Ctrl, F37-F48 Ctrl+Shift, F49-F60 Alt, F61-F63
// Alt+Shift. The VT220's way (the Linux console, rxvt, PuTTY): Shift adds ten,
// so F11-F20 are Shift-F1..F10 and F11 and F12 themselves are not told apart
// from Shift-F1 and Shift-F2.
enum class FunctionNumbering : uint8_t { Xterm, Vt220 };

// Function key n of the terminal's numbering; false beyond its range.
bool FunctionKeyOfNumber(int n, FunctionNumbering numbering, TerminalKey& key);

// The PC key (the BIOS keystroke) of a terminal key; false when a PC keyboard
// has no such key. With several modifiers Alt wins over Ctrl, Ctrl over Shift.
bool ToPcKey(const TerminalKey& key, Key& pc);

}  // namespace quillery::ui
