// Text for web pages: every text that comes from a file made safe to stand
// in HTML, whatever bytes it holds.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Appends UTF-8 text with &, <, >, " and ' written as character references.
void AppendEscaped(std::string& out, std::string_view utf8);
std::string HtmlEscape(std::string_view utf8);

// Code page 437 bytes (listing text, descriptions) as escaped UTF-8: control
// bytes show their PC glyphs, except a tab, which stays a tab when keepTabs.
std::string Cp437Html(std::string_view cp437, bool keepTabs = false);

// A host file name as readable UTF-8 (not yet escaped): valid UTF-8 stands as
// it is, any other byte and every control character shows its PC glyph.
std::string HostNameText(std::string_view name);

// 1234567 as "1,234,567".
std::string GroupedNumber(uint64_t n);

}  // namespace quillery
