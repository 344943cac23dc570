// One macro's web page: its facts, its listing with a numbered anchor on
// every line and its kinds of words styled, its cross-reference as a table
// linking the lines, and, within a site, the downloads beside it and the
// links to the macros it starts and that start it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/html_listing.h"
#include "listing/site_frame.h"

namespace quillery {

struct SiteLink {
    std::string name;  // the host file name, as it is
    std::string href;  // relative to the page
};

// Where the page stands: on its own (no site), or in a site.
struct PageLinks {
    bool inSite = false;
    std::string siteTitle;  // UTF-8, not escaped
    std::string assets;     // the way to the site's folder, "../"
    std::string indexHref;
    std::string originalHref, textHref, documentHref;
    // The page of the macro a command starts (by the name the macro gives),
    // or empty when it is not in the site.
    std::function<std::string(std::string_view)> pageOf;
    std::vector<SiteLink> startedBy;
};

std::string RenderMacroPage(const MacroFacts& facts, const HtmlListing& listing, const PageLinks& links);

}  // namespace quillery
