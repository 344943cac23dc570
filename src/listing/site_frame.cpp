// The frame of every published page.
#include "listing/site_frame.h"

#include <cstdio>

#include "listing/site_assets.h"

namespace quillery {

// Builds the shared start and end of a page by appending to the caller's string, and turns a
// version text and a DOS stamp into the facts shown. The page's own content goes between
// AppendPageStart and AppendPageEnd. The title, assets and body class are inserted as given, so
// they must already be fit for HTML.
void AppendPageStart(std::string& out, std::string_view escapedTitle, std::string_view assets,
                     std::string_view bodyClass) {
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    out += kSiteSecurityPolicy;
    out += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    out += escapedTitle;
    out += "</title>\n<link rel=\"stylesheet\" href=\"";
    out += assets;
    out += kSiteStylesheetName;
    out += "\">\n<script src=\"";
    out += assets;
    out += kSiteScriptName;
    // defer runs the script after the page is parsed, so it finds the table it looks for.
    out += "\" defer></script>\n</head>\n<body class=\"";
    out += bodyClass;
    out += "\">\n";
}

void AppendPageEnd(std::string& out) { out += "</body>\n</html>\n"; }

void SplitVersionText(std::string_view versionText, MacroFacts& facts) {
    // "WP5.1" stops at 2, giving "WP" and "5.1"; a text without digits becomes all product and
    // leaves the version empty.
    size_t digit = 0;
    while (digit < versionText.size() && !(versionText[digit] >= '0' && versionText[digit] <= '9')) ++digit;
    facts.product = std::string(versionText.substr(0, digit));
    facts.version = std::string(versionText.substr(digit));
}

std::string StampText(uint32_t dosTime) {
    // 0x186E4BC0 splits into date 0x186E, 1992-03-14, and time 0x4BC0, 09:30.
    const unsigned date = dosTime >> 16;
    const unsigned time = dosTime & 0xFFFF;
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", 1980 + (date >> 9), (date >> 5) & 15, date & 31,
                  time >> 11, (time >> 5) & 63);
    return text;
}

}  // namespace quillery
