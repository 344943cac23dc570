// DOS wildcard matching.
#include "dos/dos_pattern.h"

#include "dos/short_names.h"

namespace quillery::dos::detail {
namespace {

void AppendField(std::string& out, std::string_view text, size_t width) {
    size_t used = 0;
    for (const char c : text) {
        if (used == width) break;
        if (c == '*') {
            out.append(width - used, '?');
            return;
        }
        out += c;
        ++used;
    }
    out.append(width - used, ' ');
}

}  // namespace

std::string FcbForm(std::string_view text) {
    std::string out;
    if (text == "." || text == "..") {
        AppendField(out, text, 8);
        AppendField(out, "", 3);
        return out;
    }
    const size_t dot = text.find('.');
    AppendField(out, UpperAscii(text.substr(0, dot)), 8);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    // Only the text up to a second dot counts as extension: "A.B.C" has the name "A" and the
    // extension "B".
    ext = ext.substr(0, ext.find('.'));
    AppendField(out, UpperAscii(ext), 3);
    return out;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;  // eleven "?": every name
    const std::string p = FcbForm(pattern);
    const std::string n = FcbForm(name);
    // Both forms are 11 characters long, so one index serves both. A lone "*" becomes eight "?"
    // and three blanks, and so matches only names without an extension.
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace quillery::dos::detail
