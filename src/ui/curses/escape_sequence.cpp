// Decoding the key sequences of terminals.
#include "ui/curses/escape_sequence.h"

#include <vector>

namespace quillery::ui {
namespace {

bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }
bool IsParameter(char c) { return c >= 0x30 && c <= 0x3F; }

// rxvt marks modified keys by the last byte instead of a parameter.
uint8_t RxvtSuffixModifiers(char c) {
    switch (c) {
        case '$': return kModShift;
        case '^': return kModCtrl;
        case '@': return kModCtrl | kModShift;
        default: return 0;
    }
}

// The parameters of a control sequence: numbers separated by ';', each the
// first of its ':' sub-parameters; an empty one is 0.
std::vector<int> Parameters(std::string_view text) {
    std::vector<int> numbers{0};
    bool inSub = false;
    for (char c : text) {
        if (c == ';') {
            numbers.push_back(0);
            inSub = false;
        } else if (c == ':') {
            inSub = true;
        } else if (c >= '0' && c <= '9' && !inSub) {
            int& n = numbers.back();
            if (n < 100000000) n = n * 10 + (c - '0');
        }
    }
    return numbers;
}

int At(const std::vector<int>& numbers, size_t i) { return i < numbers.size() ? numbers[i] : 0; }

// The cursor and function keys told by a final letter (CSI and SS3 alike).
bool LetterKey(char final, TerminalKey& key) {
    switch (final) {
        case 'A': key.named = NamedKey::Up; return true;
        case 'B': key.named = NamedKey::Down; return true;
        case 'C': key.named = NamedKey::Right; return true;
        case 'D': key.named = NamedKey::Left; return true;
        case 'H': key.named = NamedKey::Home; return true;
        case 'F': key.named = NamedKey::End; return true;
        case 'P': key.function = 1; return true;
        case 'Q': key.function = 2; return true;
        case 'R': key.function = 3; return true;
        case 'S': key.function = 4; return true;
        default: return false;
    }
}

// The keys of CSI n ~, in the VT220's numbering of the function keys.
bool TildeKey(int n, FunctionNumbering numbering, bool modified, TerminalKey& key) {
    switch (n) {
        case 1: case 7: key.named = NamedKey::Home; return true;
        case 2: key.named = NamedKey::Ins; return true;
        case 3: key.named = NamedKey::Del; return true;
        case 4: case 8: key.named = NamedKey::End; return true;
        case 5: key.named = NamedKey::PgUp; return true;
        case 6: key.named = NamedKey::PgDn; return true;
        default: break;
    }
    // F1-F5 are 11-15, F6-F10 17-21, F11-F20 23-26, 28-29, 31-34.
    constexpr int kVtNumbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                  23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
    for (int f = 1; f <= 20; ++f) {
        if (kVtNumbers[f - 1] != n) continue;
        const uint8_t extra = key.modifiers;
        if (f <= 10 || (f <= 12 && modified)) {
            key.function = f;
            return true;
        }
        // F11 and F12 follow the terminal's numbering; F13-F20 only ever come
        // from a terminal that numbers the VT220's way.
        const FunctionNumbering rule = f <= 12 ? numbering : FunctionNumbering::Vt220;
        if (!FunctionKeyOfNumber(f, rule, key)) return false;
        key.modifiers |= extra;
        return true;
    }
    return false;
}

// The keys of the kitty protocol's CSI c u (and xterm's CSI 27;m;c ~).
bool CodeKey(int code, TerminalKey& key) {
    switch (code) {
        case 9: key.named = NamedKey::Tab; return true;
        case 13: case 57414: key.named = NamedKey::Enter; return true;
        case 27: key.named = NamedKey::Esc; return true;
        case 8: case 127: key.named = NamedKey::Backspace; return true;
        default: break;
    }
    // The keypad's own codes: digits and operators, then its cursor keys.
    if (code >= 57399 && code <= 57408) {
        key.ch = static_cast<char32_t>('0' + code - 57399);
        return true;
    }
    constexpr char kKeypadSigns[] = {'.', '/', '*', '-', '+'};
    if (code >= 57409 && code <= 57413) {
        key.ch = static_cast<char32_t>(kKeypadSigns[code - 57409]);
        return true;
    }
    constexpr NamedKey kKeypadKeys[] = {NamedKey::Left, NamedKey::Right, NamedKey::Up,  NamedKey::Down,
                                        NamedKey::PgUp, NamedKey::PgDn,  NamedKey::Home, NamedKey::End,
                                        NamedKey::Ins,  NamedKey::Del};
    if (code >= 57417 && code <= 57426) {
        key.named = kKeypadKeys[code - 57417];
        return true;
    }
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xE000 && code <= 0xF8FF)) return false;
    key.ch = static_cast<char32_t>(code);
    return true;
}

// SCO's function keys (no parameters): F1-F12, then with Shift, with Ctrl,
// and with Ctrl+Shift. Where a letter means more than this (Z is Shift-Tab,
// a-d are rxvt's Shift with the arrows, [ the Linux console's F1-F5) the
// other meaning is taken first.
bool ScoKey(char final, TerminalKey& key) {
    constexpr std::string_view kFinals = "MNOPQRSTUVWX" "YZabcdefghij" "klmnopqrstuv" "wxyz@[\\]^_`{";
    const size_t index = kFinals.find(final);
    if (index == std::string_view::npos) return false;
    key.function = static_cast<int>(index % 12) + 1;
    constexpr uint8_t kBlocks[] = {0, kModShift, kModCtrl, kModCtrl | kModShift};
    key.modifiers = kBlocks[index / 12];
    return true;
}

bool DecodeCsi(std::string_view rest, FunctionNumbering numbering, TerminalKey& key) {
    if (rest.empty()) return false;
    if (rest[0] == '[') {  // the Linux console's F1-F5
        if (rest.size() != 2 || rest[1] < 'A' || rest[1] > 'E') return false;
        key.function = rest[1] - 'A' + 1;
        return true;
    }
    if (rest[0] == '<' || rest[0] == '>' || rest[0] == '?' || rest[0] == '=') return false;
    const char last = rest.back();
    const std::string_view params = rest.substr(0, rest.size() - 1);
    for (char c : params)
        if (!IsParameter(c)) return false;
    const std::vector<int> numbers = Parameters(params);
    const bool hasParams = !params.empty();

    if (const uint8_t suffix = RxvtSuffixModifiers(last); suffix != 0 && hasParams) {
        key.modifiers = suffix;
        return TildeKey(At(numbers, 0), numbering, true, key);
    }
    if (last == '~') {
        if (At(numbers, 0) == 27 && numbers.size() >= 3) {  // modifyOtherKeys
            key.modifiers = ModifiersOfParameter(At(numbers, 1));
            return CodeKey(At(numbers, 2), key);
        }
        key.modifiers = ModifiersOfParameter(At(numbers, 1));
        return TildeKey(At(numbers, 0), numbering, numbers.size() > 1 && At(numbers, 1) > 1, key);
    }
    if (last == 'u') {
        key.modifiers = ModifiersOfParameter(At(numbers, 1));
        return CodeKey(At(numbers, 0), key);
    }
    if (last == 'Z') {
        key.named = NamedKey::Tab;
        key.modifiers = kModShift | ModifiersOfParameter(At(numbers, 1));
        return true;
    }
    if (hasParams) {
        key.modifiers = ModifiersOfParameter(At(numbers, 1));
        return LetterKey(last, key);
    }
    // rxvt's Shift with the arrows.
    if (last >= 'a' && last <= 'd') {
        key.modifiers = kModShift;
        return LetterKey(static_cast<char>(last - 'a' + 'A'), key);
    }
    if (last >= 'A' && last <= 'H') return LetterKey(last, key);
    return ScoKey(last, key);
}

bool DecodeSs3(std::string_view rest, TerminalKey& key) {
    if (rest.empty()) return false;
    const char last = rest.back();
    int modifierParameter = 0;
    for (char c : rest.substr(0, rest.size() - 1)) {
        if (c < '0' || c > '9') return false;
        modifierParameter = modifierParameter * 10 + (c - '0');
        if (modifierParameter > 1000) return false;
    }
    key.modifiers = ModifiersOfParameter(modifierParameter);
    if (LetterKey(last, key)) return true;
    // rxvt's Ctrl with the arrows.
    if (last >= 'a' && last <= 'd') {
        key.modifiers |= kModCtrl;
        return LetterKey(static_cast<char>(last - 'a' + 'A'), key);
    }
    // The keypad in application mode.
    if (last == 'M') {
        key.named = NamedKey::Enter;
        return true;
    }
    if (last >= 'p' && last <= 'y') {
        key.ch = static_cast<char32_t>('0' + last - 'p');
        return true;
    }
    switch (last) {
        case 'j': key.ch = '*'; return true;
        case 'k': key.ch = '+'; return true;
        case 'l': key.ch = ','; return true;
        case 'm': key.ch = '-'; return true;
        case 'n': key.ch = '.'; return true;
        case 'o': key.ch = '/'; return true;
        default: return false;
    }
}

}  // namespace

bool EscapeSequenceComplete(std::string_view body) {
    if (body.size() < 2) return false;
    if (body[0] == 'O') {
        const char last = body.back();
        return !(last >= '0' && last <= '9') && !(last == ';');
    }
    if (body[0] != '[') return true;
    if (body[1] == '[') return body.size() >= 3;
    const char last = body.back();
    if (body.size() > 2 && last == '$') return true;  // rxvt's Shift suffix
    return IsFinal(last);
}

bool DecodeEscapeSequence(std::string_view body, FunctionNumbering numbering, TerminalKey& key) {
    key = TerminalKey{};
    if (body.size() < 2) return false;
    if (body[0] == '[') return DecodeCsi(body.substr(1), numbering, key);
    if (body[0] == 'O') return DecodeSs3(body.substr(1), key);
    return false;
}

}  // namespace quillery::ui
