// The key table of the ncurses terminal.
#include "ui/curses/curses_keys.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "ui/curses/escape_sequence.h"
#include "ui/curses/ncurses_wide.h"

namespace quillery::ui {
namespace {

// The keys of ncurses codes whose meaning does not hang on their sequence.
struct CodeRow {
    int code;
    NamedKey named;
    uint8_t modifiers;
};
const CodeRow kCodeTable[] = {
    {KEY_UP, NamedKey::Up, 0}, {KEY_DOWN, NamedKey::Down, 0},
    {KEY_LEFT, NamedKey::Left, 0}, {KEY_RIGHT, NamedKey::Right, 0},
    {KEY_HOME, NamedKey::Home, 0}, {KEY_END, NamedKey::End, 0},
    {KEY_PPAGE, NamedKey::PgUp, 0}, {KEY_NPAGE, NamedKey::PgDn, 0},
    {KEY_IC, NamedKey::Ins, 0}, {KEY_DC, NamedKey::Del, 0},
    {KEY_BACKSPACE, NamedKey::Backspace, 0}, {KEY_ENTER, NamedKey::Enter, 0},
    {KEY_BTAB, NamedKey::Tab, kModShift},
    // Scroll forward and back are what some entries call Shift with the
    // arrows, or (PuTTY) the arrows themselves in their normal mode.
    {KEY_SR, NamedKey::Up, 0}, {KEY_SF, NamedKey::Down, 0},
    {KEY_SLEFT, NamedKey::Left, kModShift}, {KEY_SRIGHT, NamedKey::Right, kModShift},
    {KEY_SHOME, NamedKey::Home, kModShift}, {KEY_SEND, NamedKey::End, kModShift},
    {KEY_SPREVIOUS, NamedKey::PgUp, kModShift}, {KEY_SNEXT, NamedKey::PgDn, kModShift},
    {KEY_SIC, NamedKey::Ins, kModShift}, {KEY_SDC, NamedKey::Del, kModShift},
    // The keypad's corners and the VT220 names of Home and End.
    {KEY_A1, NamedKey::Home, 0}, {KEY_A3, NamedKey::PgUp, 0},
    {KEY_C1, NamedKey::End, 0}, {KEY_C3, NamedKey::PgDn, 0},
    {KEY_FIND, NamedKey::Home, 0}, {KEY_SELECT, NamedKey::End, 0},
};

FunctionNumbering g_numbering = FunctionNumbering::Xterm;

// What each code decoded to (false: nothing), filled as codes come.
std::unordered_map<int, std::pair<bool, TerminalKey>>& Decoded() {
    static std::unordered_map<int, std::pair<bool, TerminalKey>> cache;
    return cache;
}

bool DecodeBoundSequence(int code, TerminalKey& key) {
    char* bound = keybound(code, 0);
    if (bound == nullptr) return false;
    const bool found = bound[0] == '\033' && DecodeEscapeSequence(bound + 1, g_numbering, key);
    std::free(bound);
    return found;
}

}  // namespace

void PrepareCursesKeys() {
    // A terminal that numbers its keys the VT220's way calls Shift-F3 F13.
    const char* f13 = tigetstr("kf13");
    const bool vt220 = f13 != nullptr && f13 != reinterpret_cast<char*>(-1) && std::strcmp(f13, "\033[25~") == 0;
    g_numbering = vt220 ? FunctionNumbering::Vt220 : FunctionNumbering::Xterm;
    define_key(nullptr, KEY_MOUSE);
    Decoded().clear();
}

FunctionNumbering CursesNumbering() { return g_numbering; }

bool TerminalKeyOfCode(int code, TerminalKey& key) {
    key = TerminalKey{};
    for (const CodeRow& row : kCodeTable) {
        if (row.code != code) continue;
        key.named = row.named;
        key.modifiers = row.modifiers;
        return true;
    }
    if (code == KEY_SUSPEND) {  // Ctrl-Z, as the Linux console's entry names it
        key.ch = 'Z';
        key.modifiers = kModCtrl;
        return true;
    }
    if (code >= KEY_F(1) && code <= KEY_F(63)) return FunctionKeyOfNumber(code - KEY_F0, g_numbering, key);
    auto& cache = Decoded();
    if (auto it = cache.find(code); it != cache.end()) {
        key = it->second.second;
        return it->second.first;
    }
    const bool found = DecodeBoundSequence(code, key);
    cache.emplace(code, std::make_pair(found, key));
    return found;
}

bool MapFunctionKey(int code, Key& key) {
    TerminalKey terminalKey;
    return TerminalKeyOfCode(code, terminalKey) && ToPcKey(terminalKey, key);
}

bool MapCharacter(wint_t ch, Key& key) {
    switch (ch) {
        case 13: key = kbEnter; return true;
        case 27: key = kbEsc; return true;
        case 8:
        case 127: key = kbBackspace; return true;
        case 9: key = kbTab; return true;
        default: break;
    }
    if (ch == 0) return false;  // Ctrl-Space: no PC key
    if (ch < 0x20) {
        key = Key{static_cast<uint8_t>(ch), 0};
        return true;
    }
    return ToPcKey(TerminalKey{0, NamedKey::None, static_cast<char32_t>(ch), 0}, key);
}

bool MapAltCharacter(wint_t ch, Key& key) {
    return ToPcKey(TerminalKey{0, NamedKey::None, static_cast<char32_t>(ch), kModAlt}, key);
}

Key WithSecondWaysIn(Key key) {
    if (key == kbF2) return kbCtrlF1;
    if (key == Key{0, scan::F5}) return kbAltF5;
    if (key == CtrlKey('o')) return kbShiftF1;
    if (key == CtrlKey('p')) return kbShiftF7;
    return key;
}

}  // namespace quillery::ui
