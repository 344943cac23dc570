// The key table of the ncurses terminal.
#include "ui/curses/curses_keys.h"

#include <vector>

#include "ui/cp437.h"
#include "ui/curses/ncurses_wide.h"

namespace quillery::ui {
namespace {

// Keys a desktop commonly takes for itself (Alt-F5, Ctrl-F1) also come from
// an F-key the program uses for nothing else.
constexpr Key kbAltF5Alternate = kbAltF5;    // from F5
constexpr Key kbCtrlF1Alternate = kbCtrlF1;  // from F2

// One row of the table: a key code of ncurses, or a terminfo key name whose
// code is looked up once the terminal is open.
struct KeyRow {
    int code;
    const char* terminfoName;
    Key key;
};

constexpr Key Ext(uint8_t scanCode) { return Key{0, scanCode}; }

const KeyRow kKeyTable[] = {
    {KEY_UP, nullptr, kbUp},
    {KEY_DOWN, nullptr, kbDown},
    {KEY_LEFT, nullptr, kbLeft},
    {KEY_RIGHT, nullptr, kbRight},
    {KEY_HOME, nullptr, kbHome},
    {KEY_END, nullptr, kbEnd},
    {KEY_PPAGE, nullptr, kbPgUp},
    {KEY_NPAGE, nullptr, kbPgDn},
    {KEY_IC, nullptr, kbIns},
    {KEY_DC, nullptr, kbDel},
    {KEY_BACKSPACE, nullptr, kbBackspace},
    {KEY_ENTER, nullptr, kbEnter},
    {KEY_BTAB, nullptr, Ext(0x0F)},  // Shift-Tab
    // The keypad's corners and the VT220 names of Home and End.
    {KEY_A1, nullptr, kbHome},
    {KEY_A3, nullptr, kbPgUp},
    {KEY_C1, nullptr, kbEnd},
    {KEY_C3, nullptr, kbPgDn},
    {KEY_FIND, nullptr, kbHome},
    {KEY_SELECT, nullptr, kbEnd},
    // F1-F10 plain, with Shift (F13-F22), Ctrl (F25-F34) and Alt (F49-F58).
    {KEY_F(1), nullptr, kbF1},
    {KEY_F(2), nullptr, kbCtrlF1Alternate},
    {KEY_F(3), nullptr, kbF3},
    {KEY_F(4), nullptr, Ext(scan::F4)},
    {KEY_F(5), nullptr, kbAltF5Alternate},
    {KEY_F(6), nullptr, Ext(scan::F6)},
    {KEY_F(7), nullptr, kbF7},
    {KEY_F(8), nullptr, Ext(scan::F8)},
    {KEY_F(9), nullptr, Ext(scan::F9)},
    {KEY_F(10), nullptr, Ext(scan::F10)},
    {KEY_F(11), nullptr, Ext(0x85)},
    {KEY_F(12), nullptr, Ext(0x86)},
    {KEY_F(13), nullptr, kbShiftF1},
    {KEY_F(14), nullptr, Ext(0x55)},
    {KEY_F(15), nullptr, Ext(0x56)},
    {KEY_F(16), nullptr, Ext(0x57)},
    {KEY_F(17), nullptr, Ext(0x58)},
    {KEY_F(18), nullptr, Ext(0x59)},
    {KEY_F(19), nullptr, kbShiftF7},
    {KEY_F(20), nullptr, Ext(0x5B)},
    {KEY_F(21), nullptr, Ext(0x5C)},
    {KEY_F(22), nullptr, Ext(0x5D)},
    {KEY_F(25), nullptr, kbCtrlF1},
    {KEY_F(26), nullptr, Ext(0x5F)},
    {KEY_F(27), nullptr, Ext(0x60)},
    {KEY_F(28), nullptr, Ext(0x61)},
    {KEY_F(29), nullptr, Ext(0x62)},
    {KEY_F(30), nullptr, Ext(0x63)},
    {KEY_F(31), nullptr, Ext(0x64)},
    {KEY_F(32), nullptr, Ext(0x65)},
    {KEY_F(33), nullptr, Ext(0x66)},
    {KEY_F(34), nullptr, Ext(0x67)},
    {KEY_F(49), nullptr, Ext(0x68)},
    {KEY_F(50), nullptr, Ext(0x69)},
    {KEY_F(51), nullptr, Ext(0x6A)},
    {KEY_F(52), nullptr, Ext(0x6B)},
    {KEY_F(53), nullptr, kbAltF5},
    {KEY_F(54), nullptr, Ext(0x6D)},
    {KEY_F(55), nullptr, Ext(0x6E)},
    {KEY_F(56), nullptr, Ext(0x6F)},
    {KEY_F(57), nullptr, Ext(0x70)},
    {KEY_F(58), nullptr, Ext(0x71)},
    // Ctrl with the cursor keys: codes above KEY_MAX, known by name only.
    {0, "kHOM5", kbCtrlHome},
    {0, "kEND5", kbCtrlEnd},
    {0, "kPRV5", kbCtrlPgUp},
    {0, "kNXT5", kbCtrlPgDn},
    {0, "kLFT5", Ext(scan::CtrlLeft)},
    {0, "kRIT5", Ext(scan::CtrlRight)},
    {0, "kUP5", Ext(scan::CtrlUp)},
    {0, "kDN5", Ext(scan::CtrlDown)},
};

// Sequences some terminals send that their terminfo entry does not list.
struct ExtraSequence {
    const char* sequence;
    int code;
};
const ExtraSequence kExtraSequences[] = {
    {"\033[1~", KEY_HOME}, {"\033[4~", KEY_END}, {"\033[7~", KEY_HOME}, {"\033[8~", KEY_END},
};

struct CodeKey {
    int code;
    Key key;
};

std::vector<CodeKey>& Resolved() {
    static std::vector<CodeKey> table;
    return table;
}

// The PC scan codes of the letter keys A-Z and of the digit row 1-9, 0.
constexpr uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

}  // namespace

void PrepareCursesKeys() {
    for (const ExtraSequence& extra : kExtraSequences)
        if (key_defined(extra.sequence) <= 0) define_key(extra.sequence, extra.code);

    std::vector<CodeKey>& table = Resolved();
    table.clear();
    for (const KeyRow& row : kKeyTable) {
        int code = row.code;
        if (row.terminfoName) {
            char* sequence = tigetstr(row.terminfoName);
            if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
            code = key_defined(sequence);
            if (code <= 0) continue;
        }
        table.push_back({code, row.key});
    }
}

bool MapFunctionKey(int code, Key& key) {
    if (Resolved().empty()) PrepareCursesKeys();
    for (const CodeKey& entry : Resolved()) {
        if (entry.code == code) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

bool MapCharacter(wint_t ch, Key& key) {
    switch (ch) {
        case 13: key = kbEnter; return true;
        case 27: key = kbEsc; return true;
        case 8:
        case 127: key = kbBackspace; return true;
        case 9: key = kbTab; return true;
        case ' ': key = kbSpace; return true;
        default: break;
    }
    if (ch == 0) return false;  // Ctrl-Space: no PC key
    if (ch < 0x80) {
        key = Key{static_cast<uint8_t>(ch), 0};
        return true;
    }
    uint8_t byte;
    if (!UnicodeToCp437(static_cast<char32_t>(ch), byte) || byte < 0x80) return false;
    key = Key{byte, 0};
    return true;
}

bool MapAltCharacter(wint_t ch, Key& key) {
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    if (ch >= 'A' && ch <= 'Z') {
        key = Key{0, kLetterScan[ch - 'A']};
        return true;
    }
    if (ch >= '1' && ch <= '9') {
        key = Key{0, static_cast<uint8_t>(0x78 + (ch - '1'))};
        return true;
    }
    if (ch == '0') {
        key = Key{0, 0x81};
        return true;
    }
    return false;
}

}  // namespace quillery::ui
