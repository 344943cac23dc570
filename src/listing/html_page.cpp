// One macro's web page.
#include "listing/html_page.h"

#include "listing/html_text.h"

namespace quillery {
namespace {

// Builds a macro's web page by appending its sections, in page order, to one string.
// RenderMacroPage drives the rest: it writes the head, the facts, the listing and the
// cross-reference, and adds the site link, the downloads and the list of starting macros only for
// a page within a site. Text is escaped before it reaches the helpers that write it out, while
// link addresses are escaped in AppendLink. The listing and the cross-reference are tied by the
// line anchors, which both form from the same line numbers.
const char* ClassOf(RunKind kind) {
    switch (kind) {
        case RunKind::Command: return "cmd";
        case RunKind::Key: return "key";
        case RunKind::Variable: return "var";
        case RunKind::Label: return "lbl";
        case RunKind::MacroName: return "mac";
        case RunKind::Text: break;
    }
    return nullptr;
}

const char* KindName(char kind) {
    switch (kind) {
        case 'V': return "Variable";
        case 'L': return "Label";
        default: return "Macro";
    }
}

// Writes escapedText as it stands, so the caller must have escaped it; href must come in
// unescaped, or it would be escaped twice. A null cssClass leaves the class attribute out.
void AppendLink(std::string& out, std::string_view href, std::string_view escapedText, const char* cssClass = nullptr) {
    out += "<a";
    if (cssClass) {
        out += " class=\"";
        out += cssClass;
        out += '"';
    }
    out += " href=\"";
    AppendEscaped(out, href);
    out += "\">";
    out += escapedText;
    out += "</a>";
}

void AppendRun(std::string& out, const ListingRun& run, const PageLinks& links) {
    const std::string text = Cp437Html(run.text, true);
    const char* cssClass = ClassOf(run.kind);
    // A macro name becomes a link only when pageOf is set and gives an address for its target.
    // Otherwise it falls through to the plain span and keeps its colour class.
    if (run.kind == RunKind::MacroName && links.pageOf) {
        if (const std::string href = links.pageOf(run.target); !href.empty()) {
            AppendLink(out, href, text, cssClass);
            return;
        }
    }
    // Plain text has no class and goes out without a span around it.
    if (!cssClass) {
        out += text;
        return;
    }
    out += "<span class=\"";
    out += cssClass;
    out += "\">";
    out += text;
    out += "</span>";
}

void AppendFacts(std::string& out, const MacroFacts& facts) {
    // The value is written as it stands, so each one passed must already be fit for HTML.
    const auto fact = [&](const char* term, const std::string& escaped) {
        out += "<dt>";
        out += term;
        out += "</dt><dd>";
        out += escaped;
        out += "</dd>\n";
    };
    out += "<dl class=\"facts\">\n";
    fact("Product", HtmlEscape(facts.product));
    fact("Version", HtmlEscape(facts.version));
    fact("Size", GroupedNumber(facts.size) + " bytes");
    fact("Date", StampText(facts.dosTime));
    out += "</dl>\n";
}

// escapedName is the name RenderMacroPage has already escaped; escaping it again would show the
// entities as text.
void AppendDownloads(std::string& out, const PageLinks& links, const std::string& escapedName) {
    out += "<p class=\"downloads\">Download: ";
    AppendLink(out, links.originalHref, escapedName + " (the macro)");
    out += ", ";
    AppendLink(out, links.textHref, "its DOS Text listing (UTF-8)");
    out += ", ";
    AppendLink(out, links.documentHref, "its WP Doc listing");
    out += "</p>\n";
}

void AppendStartedBy(std::string& out, const PageLinks& links) {
    out += "<h2>Started by</h2>\n";
    // An empty list gets a sentence of its own, which avoids a ul element without items.
    if (links.startedBy.empty()) {
        out += "<p>No macro of this site starts it.</p>\n";
        return;
    }
    out += "<ul class=\"started-by\">\n";
    for (const SiteLink& link : links.startedBy) {
        out += "<li>";
        AppendLink(out, link.href, HtmlEscape(HostNameText(link.name)));
        out += "</li>\n";
    }
    out += "</ul>\n";
}

void AppendListing(std::string& out, const HtmlListing& listing, const PageLinks& links) {
    out += "<h2>Listing</h2>\n<pre class=\"listing\">";
    for (size_t i = 0; i < listing.lines.size(); ++i) {
        // Numbers start at 1, so lines[0] gets the id L1. The cross-reference links to these ids,
        // and a change of the numbering or the prefix has to be made in both places.
        const std::string number = std::to_string(i + 1);
        out += "<span class=\"line\" id=\"L" + number + "\"><a class=\"ln\" href=\"#L" + number + "\">" + number + "</a>";
        for (const ListingRun& run : listing.lines[i].runs) AppendRun(out, run, links);
        // Within the pre element this line feed is what breaks the line on the page.
        out += "</span>\n";
    }
    out += "</pre>\n";
}

void AppendXref(std::string& out, const HtmlListing& listing, const PageLinks& links) {
    out += "<h2>Cross-reference</h2>\n";
    if (listing.xref.empty()) {
        out += "<p>No variables, labels or macros are named.</p>\n";
        return;
    }
    out += "<table class=\"xref\">\n<thead><tr><th>Kind</th><th>Name</th><th>Lines</th></tr></thead>\n<tbody>\n";
    for (const HtmlXrefRow& row : listing.xref) {
        out += "<tr><td>";
        out += KindName(row.kind);
        out += "</td><td>";
        const std::string name = Cp437Html(row.name);
        // Only macro rows can lead to another page; variables and labels get an empty address and
        // are written as plain names.
        const std::string href = row.kind == 'F' && links.pageOf ? links.pageOf(row.name) : std::string();
        if (href.empty())
            out += name;
        else
            AppendLink(out, href, name);
        out += "</td><td class=\"lines\">";
        for (const uint16_t line : row.lines) {
            const std::string number = std::to_string(line);
            AppendLink(out, "#L" + number, number);
        }
        out += "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

}  // namespace

std::string RenderMacroPage(const MacroFacts& facts, const HtmlListing& listing, const PageLinks& links) {
    // Escaped once here and then used in the title, the heading and the downloads.
    const std::string name = HtmlEscape(HostNameText(facts.name));
    const std::string title = links.inSite ? name + " - " + HtmlEscape(links.siteTitle) : name;
    std::string out;
    // An estimate that saves reallocations, not a limit: 100 lines reserve 4096 + 9600 = 13696
    // bytes, and the string still grows when the page needs more.
    out.reserve(4096 + listing.lines.size() * 96);
    AppendPageStart(out, title, links.assets, "macro");
    out += "<header>\n";
    if (links.inSite) {
        out += "<p class=\"site\">";
        AppendLink(out, links.indexHref, HtmlEscape(links.siteTitle));
        out += "</p>\n";
    }
    // The description is in code page 437 and is converted as well as escaped, unlike the name,
    // which was made from a host file name.
    out += "<h1>" + name + "</h1>\n<p class=\"description\">" + Cp437Html(facts.description) + "</p>\n</header>\n";
    out += "<main>\n";
    AppendFacts(out, facts);
    if (links.inSite) {
        AppendDownloads(out, links, name);
        AppendStartedBy(out, links);
    }
    AppendListing(out, listing, links);
    AppendXref(out, listing, links);
    out += "</main>\n";
    AppendPageEnd(out);
    return out;
}

}  // namespace quillery
