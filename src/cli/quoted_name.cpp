// File names quoted for the messages of the command line.
#include "cli/quoted_name.h"

#include "ui/cp437.h"

namespace quillery {
namespace {

// Characters that are printable but move or reorder the text around them:
// the line and paragraph separators, the bidirectional embeddings, overrides
// and isolates, and the byte order mark.
bool ReordersText(char32_t cp) {
    return cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0x200E || cp == 0x200F || cp == 0xFEFF;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

bool NeedsQuotes(std::string_view name) {
    if (name.substr(0, 2) == "$'") return true;
    for (size_t pos = 0; pos < name.size();) {
        char32_t cp = 0;
        if (!ui::DecodeUtf8(name, pos, cp) || IsControl(cp) || ReordersText(cp)) return true;
    }
    return false;
}

void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// The escape of a control byte that has a letter of its own, or 0.
char LetterEscape(unsigned char byte) {
    switch (byte) {
        case '\a': return 'a';
        case '\b': return 'b';
        case '\t': return 't';
        case '\n': return 'n';
        case '\v': return 'v';
        case '\f': return 'f';
        case '\r': return 'r';
        default: return 0;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the escape after a backslash at text[pos] into byte, moving pos past it.
bool ReadEscape(std::string_view text, size_t& pos, unsigned char& byte) {
    if (pos >= text.size()) return false;
    const char c = text[pos++];
    switch (c) {
        case 'a': byte = '\a'; return true;
        case 'b': byte = '\b'; return true;
        case 'e':
        case 'E': byte = 0x1B; return true;
        case 'f': byte = '\f'; return true;
        case 'n': byte = '\n'; return true;
        case 'r': byte = '\r'; return true;
        case 't': byte = '\t'; return true;
        case 'v': byte = '\v'; return true;
        case '\\':
        case '\'':
        case '"':
        case '?': byte = static_cast<unsigned char>(c); return true;
        case 'x': {
            int value = 0, digits = 0;
            for (; digits < 2 && pos < text.size() && HexValue(text[pos]) >= 0; ++digits, ++pos)
                value = value * 16 + HexValue(text[pos]);
            byte = static_cast<unsigned char>(value);
            return digits > 0;
        }
        default:
            if (c < '0' || c > '7') return false;
            int value = c - '0';
            for (int digits = 1; digits < 3 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++digits)
                value = value * 8 + (text[pos++] - '0');
            byte = static_cast<unsigned char>(value);
            return true;
    }
}

}  // namespace

std::string QuotedName(std::string_view name) {
    if (!NeedsQuotes(name)) return std::string(name);
    std::string out = "$'";
    for (size_t pos = 0; pos < name.size();) {
        size_t next = pos;
        char32_t cp = 0;
        const bool decoded = ui::DecodeUtf8(name, next, cp);
        if (decoded && !IsControl(cp) && !ReordersText(cp)) {
            if (cp == '\\' || cp == '\'') out += '\\';
            out.append(name.substr(pos, next - pos));
            pos = next;
            continue;
        }
        // A character that must not reach the terminal has each of its bytes
        // escaped; a byte that is not UTF-8 is escaped alone.
        const size_t end = decoded ? next : pos + 1;
        for (; pos < end; ++pos) {
            const auto byte = static_cast<unsigned char>(name[pos]);
            if (const char letter = LetterEscape(byte)) {
                out += '\\';
                out += letter;
            } else {
                AppendHex(out, byte);
            }
        }
    }
    out += '\'';
    return out;
}

bool UnquotedName(std::string_view text, std::string& name) {
    if (text.substr(0, 2) != "$'") {
        name = std::string(text);
        return true;
    }
    std::string out;
    for (size_t pos = 2; pos < text.size();) {
        const char c = text[pos++];
        if (c == '\'') {
            if (pos != text.size()) return false;
            name = std::move(out);
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        unsigned char byte = 0;
        if (!ReadEscape(text, pos, byte) || byte == 0) return false;
        out += static_cast<char>(byte);
    }
    return false;
}

}  // namespace quillery
