// Text for web pages.
#include "listing/html_text.h"

#include <cstdint>

#include "ui/cp437.h"

namespace quillery {

void AppendEscaped(std::string& out, std::string_view utf8) {
    for (const char c : utf8) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
}

std::string HtmlEscape(std::string_view utf8) {
    std::string out;
    // This is only a starting size, since each replaced character grows to four to six bytes.
    out.reserve(utf8.size());
    AppendEscaped(out, utf8);
    return out;
}

std::string Cp437Html(std::string_view cp437, bool keepTabs) {
    std::string utf8;
    utf8.reserve(cp437.size());
    for (const char c : cp437) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte >= 0x20 && byte < 0x7F)
            utf8 += c;
        else if (byte == '\t' && keepTabs)
            utf8 += '\t';
        else
            ui::AppendUtf8(utf8, ui::Cp437ToUnicode(byte));
    }
    // Escaping waits until the whole text is UTF-8, so the loop may copy & and < as they are;
    // escaping the result again would double the references.
    return HtmlEscape(utf8);
}

std::string HostNameText(std::string_view name) {
    std::string out;
    size_t pos = 0;
    while (pos < name.size()) {
        const size_t at = pos;
        char32_t cp = 0;
        // Control characters U+0080 to U+009F are turned down even when validly encoded.
        if (ui::DecodeUtf8(name, pos, cp) && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
            out.append(name.substr(at, pos - at));
        } else {
            // Only one byte is used up, wherever the decoder left pos: the bytes C2 85 (U+0085)
            // give two glyphs, one each.
            pos = at + 1;
            ui::AppendUtf8(out, ui::Cp437ToUnicode(static_cast<uint8_t>(name[at])));
        }
    }
    return out;
}

std::string GroupedNumber(uint64_t n) {
    std::string digits = std::to_string(n);
    // Working from the right keeps the positions still to come valid: 1234567 gets commas at 4,
    // then 1.
    for (size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, 1, ',');
    return digits;
}

}  // namespace quillery
