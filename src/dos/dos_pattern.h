// DOS wildcard matching on 8.3 names, by the file control block rule: a name
// and a pattern are compared as 8 + 3 blank-padded characters, "?" matches
// any character (a pad blank too) and "*" fills the rest of its field with "?".
#pragma once

#include <string>
#include <string_view>

namespace quillery::dos::detail {

// The 11-character blank-padded form, upper-cased; "." and ".." keep their dots.
std::string FcbForm(std::string_view text);
// True when the name matches the pattern (letter case ignored).
bool MatchesDosPattern(std::string_view pattern, std::string_view name);
bool HasWildcards(std::string_view text);

}  // namespace quillery::dos::detail
