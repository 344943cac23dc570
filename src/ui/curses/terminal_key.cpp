// Terminal keys as PC keys: the BIOS scan codes of the modified keys.
#include "ui/curses/terminal_key.h"

#include "ui/cp437.h"

namespace quillery::ui {
namespace {

// The scan codes of a cursor or editing key: alone (Shift too), with Ctrl,
// with Alt.
struct CursorScans {
    NamedKey named;
    uint8_t plain, ctrl, alt;
};
// One row per key, searched by name. The codes go out with character 0, which marks an extended
// key.
constexpr CursorScans kCursorScans[] = {
    {NamedKey::Home, 0x47, 0x77, 0x97}, {NamedKey::Up, 0x48, 0x8D, 0x98},
    {NamedKey::PgUp, 0x49, 0x84, 0x99}, {NamedKey::Left, 0x4B, 0x73, 0x9B},
    {NamedKey::Right, 0x4D, 0x74, 0x9D}, {NamedKey::End, 0x4F, 0x75, 0x9F},
    {NamedKey::Down, 0x50, 0x91, 0xA0}, {NamedKey::PgDn, 0x51, 0x76, 0xA1},
    {NamedKey::Ins, 0x52, 0x92, 0xA2}, {NamedKey::Del, 0x53, 0x93, 0xA3},
};

// The PC scan codes of the letter keys A-Z.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Expects n from 1 to 12. F1-F10 lie in four runs of ten codes, so Ctrl-F3 is 0x5D + 3 = 0x60. F11
// and F12 have pairs of their own further up: Alt-F12 is 0x8B + 12 - 11 = 0x8C. The order of the
// tests is what makes Alt win over Ctrl and Ctrl over Shift.
uint8_t FunctionScan(int n, uint8_t modifiers) {
    if (n <= 10) {
        if (modifiers & kModAlt) return static_cast<uint8_t>(0x67 + n);
        if (modifiers & kModCtrl) return static_cast<uint8_t>(0x5D + n);
        if (modifiers & kModShift) return static_cast<uint8_t>(0x53 + n);
        return static_cast<uint8_t>(0x3A + n);
    }
    const int base = modifiers & kModAlt ? 0x8B : modifiers & kModCtrl ? 0x89 : modifiers & kModShift ? 0x87 : 0x85;
    return static_cast<uint8_t>(base + n - 11);
}

// Tab, Enter, Backspace and Esc are handled apart because some of their forms carry a character
// code; the other keys come from the table. A modifier without a form of its own falls back to the
// plain key, as Shift does with Enter.
bool NamedPcKey(NamedKey named, uint8_t modifiers, Key& pc) {
    const bool alt = modifiers & kModAlt, ctrl = modifiers & kModCtrl, shift = modifiers & kModShift;
    switch (named) {
        case NamedKey::Tab:
            pc = alt ? Key{0, 0xA5} : ctrl ? Key{0, 0x94} : shift ? Key{0, 0x0F} : kbTab;
            return true;
        case NamedKey::Enter:
            pc = alt ? Key{0, 0x1C} : ctrl ? Key{10, 0x1C} : kbEnter;
            return true;
        case NamedKey::Backspace:
            pc = alt ? Key{0, 0x0E} : ctrl ? Key{0x7F, 0x0E} : kbBackspace;
            return true;
        case NamedKey::Esc:
            pc = alt ? Key{0, 0x01} : kbEsc;
            return true;
        default: break;
    }
    for (const CursorScans& row : kCursorScans) {
        if (row.named != named) continue;
        pc = Key{0, alt ? row.alt : ctrl ? row.ctrl : row.plain};
        return true;
    }
    return false;
}

bool CharacterPcKey(char32_t ch, uint8_t modifiers, Key& pc) {
    // Only letters and digits have an Alt form here. The digits follow the keyboard's order, with
    // 0 after 9: '1' gives 0x78, '9' gives 0x80 and '0' gives 0x81.
    if (modifiers & kModAlt) {
        if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
        if (ch >= 'A' && ch <= 'Z') pc = Key{0, kLetterScan[ch - 'A']};
        else if (ch >= '1' && ch <= '9') pc = Key{0, static_cast<uint8_t>(0x78 + (ch - '1'))};
        else if (ch == '0') pc = Key{0, 0x81};
        else return false;
        return true;
    }
    if (modifiers & kModCtrl) {
        if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
        // The control code is the distance from '@': Ctrl-c is first raised to 'C' (0x43) and
        // becomes 3. Ctrl with a digit or most punctuation has no key.
        if (ch >= '@' && ch <= '_') {
            if (ch == '@') return false;  // Ctrl-Space and Ctrl-@: no PC key
            pc = Key{static_cast<uint8_t>(ch - '@'), 0};
            return true;
        }
        return false;
    }
    // Shift changes only a-z; other characters are taken as the terminal reported them.
    if ((modifiers & kModShift) && ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if (ch == ' ') {
        pc = kbSpace;
        return true;
    }
    if (ch >= 0x20 && ch < 0x7F) {
        pc = Key{static_cast<uint8_t>(ch), 0};
        return true;
    }
    uint8_t byte;
    // What is left below 0x80 is control codes and 0x7F, which are no character keys. The order
    // matters: byte is read only after a conversion that succeeded.
    if (ch < 0x80 || !UnicodeToCp437(ch, byte) || byte < 0x80) return false;
    pc = Key{byte, 0};
    return true;
}

}  // namespace

uint8_t ModifiersOfParameter(int parameter) {
    // Parameters 0 and 1 mean no modifiers. From 2 on the bits are the parameter less one: 5 gives
    // 4, which is Ctrl, and 9 gives 8, which becomes Alt.
    if (parameter < 2) return 0;
    const int bits = parameter - 1;
    uint8_t modifiers = static_cast<uint8_t>(bits & (kModShift | kModAlt | kModCtrl));
    if (bits & 8) modifiers |= kModAlt;  // Meta
    if (bits & 32) modifiers |= kModAlt;  // the kitty protocol's Meta
    return modifiers;
}

bool FunctionKeyOfNumber(int n, FunctionNumbering numbering, TerminalKey& key) {
    // Cleared first, so a refused number leaves an empty key and not the caller's old one.
    key = TerminalKey{};
    if (n < 1) return false;
    if (numbering == FunctionNumbering::Vt220) {
        if (n > 20) return false;
        key.function = n > 10 ? n - 10 : n;
        key.modifiers = n > 10 ? kModShift : 0;
        return true;
    }
    constexpr uint8_t kBlocks[] = {0, kModShift, kModCtrl, kModCtrl | kModShift, kModAlt, kModAlt | kModShift};
    // Blocks of twelve keys share a modifier set: for n = 28 the block is 27 / 12 = 2, Ctrl, and
    // the key is 27 % 12 + 1 = 4, so Ctrl-F4.
    const int block = (n - 1) / 12;
    if (block >= 6) return false;
    key.function = (n - 1) % 12 + 1;
    key.modifiers = kBlocks[block];
    return true;
}

// The fields are tried in order: function, then named, then character. An empty key gets as far as
// the character step and is refused there, since character 0 has no PC key.
bool ToPcKey(const TerminalKey& key, Key& pc) {
    if (key.function >= 1 && key.function <= 12) {
        pc = Key{0, FunctionScan(key.function, key.modifiers)};
        return true;
    }
    if (key.named != NamedKey::None) return NamedPcKey(key.named, key.modifiers, pc);
    return CharacterPcKey(key.ch, key.modifiers, pc);
}

}  // namespace quillery::ui
