// The index page of a published site.
#include "listing/site_index.h"

#include "listing/html_text.h"

namespace quillery {
namespace {

// Renders the index as one HTML string: the page start, the filter form, the count, a table with a
// row per macro, and the page end. RenderSiteIndex passes each row's position to AppendRow, which
// writes it as data-order for the script's sort. Text from a macro or its file name is escaped on
// its way into the page.
void AppendRow(std::string& out, const IndexRow& row, size_t order) {
    const MacroFacts& facts = row.facts;
    const std::string name = HtmlEscape(HostNameText(facts.name));
    out += row.problem.empty() ? "<tr data-order=\"" : "<tr class=\"failed\" data-order=\"";
    out += std::to_string(order);
    out += "\"><td>";
    if (row.pageHref.empty()) {
        out += name;
    } else {
        out += "<a href=\"";
        AppendEscaped(out, row.pageHref);
        out += "\">" + name + "</a>";
    }
    out += "</td><td>";
    // The description is in code page 437 and needs its own conversion; the problem text is only
    // escaped.
    out += row.problem.empty() ? Cp437Html(facts.description) : "Cannot be read: " + HtmlEscape(row.problem);
    if (!row.problem.empty()) {
        // Four empty cells keep a failed row at the table's six columns, so the script's column
        // numbers still fit.
        out += "</td><td></td><td></td><td></td><td></td></tr>\n";
        return;
    }
    out += "</td><td>" + HtmlEscape(facts.product) + "</td><td>" + HtmlEscape(facts.version) + "</td>";
    // data-value carries the plain number for sorting, beside the grouped one for reading.
    out += "<td class=\"number\" data-value=\"" + std::to_string(facts.size) + "\">" + GroupedNumber(facts.size) + "</td>";
    out += "<td>" + StampText(facts.dosTime) + "</td></tr>\n";
}

}  // namespace

std::string RenderSiteIndex(std::string_view title, const std::vector<IndexRow>& rows) {
    const std::string escapedTitle = HtmlEscape(title);
    std::string out;
    out.reserve(2048 + rows.size() * 256);
    AppendPageStart(out, escapedTitle, "", "index");
    out += "<header>\n<h1>" + escapedTitle + "</h1>\n</header>\n<main>\n";
    // The form starts hidden because it does nothing until the script shows it.
    out += "<form class=\"filter\" hidden><label>Filter by name or description: "
           "<input type=\"search\" id=\"filter\" autocomplete=\"off\"></label></form>\n";
    out += "<p id=\"shown\">" + GroupedNumber(rows.size()) + (rows.size() == 1 ? " macro" : " macros") + "</p>\n";
    out += "<table class=\"macros\">\n<thead><tr><th>Name</th><th>Description</th><th>Product</th><th>Version</th>"
           "<th class=\"number\">Size</th><th>Date</th></tr></thead>\n<tbody>\n";
    for (size_t i = 0; i < rows.size(); ++i) AppendRow(out, rows[i], i);
    out += "</tbody>\n</table>\n</main>\n";
    AppendPageEnd(out);
    return out;
}

}  // namespace quillery
