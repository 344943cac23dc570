// PC keys: the BIOS keystroke word of a character and a scan code. An extended
// key (function and cursor keys) has character 0 and is told by its scan code.
#pragma once

#include <cstdint>

namespace quillery::ui {

struct Key {
    uint8_t ch = 0;
    uint8_t scan = 0;
    constexpr bool operator==(const Key&) const = default;
    constexpr bool IsExtended() const { return ch == 0; }
};

// Scan codes of the extended keys the program uses.
namespace scan {
constexpr uint8_t F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40,
                  F7 = 0x41, F8 = 0x42, F9 = 0x43, F10 = 0x44;
constexpr uint8_t ShiftF1 = 0x54, ShiftF7 = 0x5A, CtrlF1 = 0x5E, AltF5 = 0x6C;
constexpr uint8_t Home = 0x47, Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D,
                  End = 0x4F, Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
constexpr uint8_t CtrlLeft = 0x73, CtrlRight = 0x74, CtrlEnd = 0x75, CtrlPgDn = 0x76,
                  CtrlHome = 0x77, CtrlPgUp = 0x84, CtrlUp = 0x8D, CtrlDown = 0x91;
}  // namespace scan

constexpr Key kbF1{0, scan::F1}, kbF2{0, scan::F2}, kbF3{0, scan::F3}, kbF7{0, scan::F7};
constexpr Key kbShiftF1{0, scan::ShiftF1}, kbShiftF7{0, scan::ShiftF7},
              kbCtrlF1{0, scan::CtrlF1}, kbAltF5{0, scan::AltF5};
constexpr Key kbHome{0, scan::Home}, kbEnd{0, scan::End}, kbUp{0, scan::Up},
              kbDown{0, scan::Down}, kbLeft{0, scan::Left}, kbRight{0, scan::Right},
              kbPgUp{0, scan::PgUp}, kbPgDn{0, scan::PgDn}, kbIns{0, scan::Ins},
              kbDel{0, scan::Del};
constexpr Key kbCtrlHome{0, scan::CtrlHome}, kbCtrlEnd{0, scan::CtrlEnd},
              kbCtrlPgUp{0, scan::CtrlPgUp}, kbCtrlPgDn{0, scan::CtrlPgDn};
// Character keys carry their scan code as a real keyboard would.
constexpr Key kbEnter{13, 0x1C}, kbEsc{27, 0x01}, kbBackspace{8, 0x0E}, kbTab{9, 0x0F},
              kbSpace{' ', 0x39};

// A character key as typed (scan code left 0; the program never looks at it).
constexpr Key CharKey(char c) { return Key{static_cast<uint8_t>(c), 0}; }
// Ctrl plus a letter: the control character.
constexpr Key CtrlKey(char letter) {
    return Key{static_cast<uint8_t>((letter | 0x20) - 'a' + 1), 0};
}

}  // namespace quillery::ui
