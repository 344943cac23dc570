// What every page of a published site shares: the head with its security
// policy, stylesheet and script, the end, and the facts of a macro as the
// index and its page show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

// Only the site's own stylesheet and script; nothing else is loaded.
inline constexpr std::string_view kSiteSecurityPolicy =
    "default-src 'none'; style-src 'self'; script-src 'self'; img-src 'self'; base-uri 'none'; form-action 'none'";

// Appends the document start to the opening of body. title is escaped text;
// assets is the way from the page to the site's folder ("" or "../").
void AppendPageStart(std::string& out, std::string_view escapedTitle, std::string_view assets,
                     std::string_view bodyClass);
void AppendPageEnd(std::string& out);

// A macro file as the site describes it.
struct MacroFacts {
    std::string name;         // the host file name, as it is
    std::string description;  // code page 437
    std::string product;      // "WP", "DR", ... or "Unknown"
    std::string version;      // "5.1", or empty
    uint32_t size = 0;
    uint32_t dosTime = 0;     // DOS packed, local time
};

// "WP5.1" as product "WP" and version "5.1".
void SplitVersionText(std::string_view versionText, MacroFacts& facts);
// The date and time of a DOS stamp, "1992-03-14 09:30".
std::string StampText(uint32_t dosTime);

}  // namespace quillery
