// The shared stylesheet and script of a published site.
#include "listing/site_assets.h"

namespace quillery {

// Holds the stylesheet and the script of a published site as constant text built into the program.
// Both functions return views of string literals, so nothing is allocated and the text lives as
// long as the program runs. The two work together: the script marks the sorted column with
// aria-sort, and the stylesheet draws the arrow from that attribute. Both depend on the class
// names, ids and attributes that the index page writes, so a name changed there must change here
// too.
std::string_view SiteStylesheet() {
    // The raw literal ends only at the closing parenthesis followed by css and a quote, so quotes
    // and backslashes inside need no escaping: \25B2 reaches the browser as a CSS escape for the
    // arrow. The line:target rule lights up the line that a link's fragment names, and
    // user-select: none keeps the line numbers out of text copied from a listing.
    return R"css(body { font-family: system-ui, sans-serif; margin: 1.5em auto; max-width: 72em; padding: 0 1em; color: #1b1b1b; background: #fdfdfb; }
a { color: #0645ad; }
h1 { font-size: 1.6em; margin: 0.2em 0; }
h2 { font-size: 1.2em; margin-top: 1.5em; }
.site { margin: 0; font-size: 0.95em; }
.description { font-size: 1.1em; margin: 0.3em 0 0.8em; }
dl.facts { display: grid; grid-template-columns: max-content auto; gap: 0.2em 1em; margin: 0; }
dl.facts dt { font-weight: bold; }
dl.facts dd { margin: 0; }
table { border-collapse: collapse; }
th, td { text-align: left; padding: 0.25em 0.7em; border-bottom: 1px solid #ddd; vertical-align: top; }
th { background: #eee; }
th button { font: inherit; font-weight: bold; border: 0; background: none; cursor: pointer; padding: 0; }
th[aria-sort="ascending"] button::after { content: " \25B2"; }
th[aria-sort="descending"] button::after { content: " \25BC"; }
td.number { text-align: right; }
tr.failed td { color: #a00; }
.filter { margin: 0.8em 0; }
.filter input { font: inherit; padding: 0.2em 0.4em; min-width: 20em; }
pre.listing { background: #fff; border: 1px solid #ccc; padding: 0.5em; overflow-x: auto; line-height: 1.35; tab-size: 8; }
pre.listing .line:target { background: #fff3b0; }
pre.listing a.ln { display: inline-block; min-width: 4.5em; margin-right: 1em; text-align: right; color: #888; text-decoration: none; user-select: none; }
.cmd { color: #7b1fa2; font-weight: bold; }
.key { color: #1565c0; font-weight: bold; }
.var { color: #2e7d32; font-weight: bold; }
.lbl { color: #b35c00; font-weight: bold; }
.mac { color: #c62828; font-weight: bold; }
a.mac { text-decoration: underline; }
table.xref td.lines a { margin-right: 0.5em; }
)css";
}

// The script leaves at once on a page without a table of class macros, so pages other than the
// index can load it too. It takes the rows into an array once. A sort reorders that array and
// appends the same row elements again, which moves them instead of copying them, so rows hidden by
// the filter stay hidden.
std::string_view SiteScript() {
    // A number column compares data-value, since the grouped digits on show may not parse as a
    // number; a failed row has an empty cell there and sorts as 0. Equal cells fall back to
    // data-order, the order the index was made in, and a descending sort reverses that too. An
    // address ending in #filter=next+page fills the box with "next page"; a malformed percent
    // escape makes the decoding throw, and the text is then used as it stands.
    return R"js(// Sorting by any column and filtering by name or description; the page
// shows every row without this script.
"use strict";
(function () {
  var table = document.querySelector("table.macros");
  if (!table) return;
  var body = table.tBodies[0];
  var rows = Array.prototype.slice.call(body.rows);
  var box = document.getElementById("filter");
  var shown = document.getElementById("shown");

  function cellValue(row, column) {
    var cell = row.cells[column];
    if (!cell) return "";
    return cell.hasAttribute("data-value") ? cell.getAttribute("data-value") : cell.textContent.toLowerCase();
  }

  function applyFilter() {
    var words = box.value.toLowerCase().trim();
    var count = 0;
    rows.forEach(function (row) {
      var text = (row.cells[0].textContent + " " + row.cells[1].textContent).toLowerCase();
      var hit = words === "" || text.indexOf(words) >= 0;
      row.hidden = !hit;
      if (hit) count++;
    });
    shown.textContent = count === rows.length ? rows.length + " macros" : count + " of " + rows.length + " macros shown";
  }

  Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th, column) {
    var button = document.createElement("button");
    button.type = "button";
    button.textContent = th.textContent;
    th.textContent = "";
    th.appendChild(button);
    button.addEventListener("click", function () {
      var ascending = th.getAttribute("aria-sort") !== "ascending";
      Array.prototype.forEach.call(table.tHead.rows[0].cells, function (other) { other.removeAttribute("aria-sort"); });
      th.setAttribute("aria-sort", ascending ? "ascending" : "descending");
      var numeric = th.classList.contains("number");
      rows.sort(function (a, b) {
        var x = cellValue(a, column), y = cellValue(b, column);
        var order = numeric ? Number(x) - Number(y) : (x < y ? -1 : x > y ? 1 : 0);
        if (order === 0) order = Number(a.getAttribute("data-order")) - Number(b.getAttribute("data-order"));
        return ascending ? order : -order;
      });
      rows.forEach(function (row) { body.appendChild(row); });
    });
  });

  document.querySelector("form.filter").hidden = false;
  document.querySelector("form.filter").addEventListener("submit", function (event) { event.preventDefault(); });
  box.addEventListener("input", applyFilter);
  var match = /^#filter=(.*)$/.exec(location.hash);
  if (match) {
    try { box.value = decodeURIComponent(match[1].replace(/\+/g, " ")); } catch (e) { box.value = match[1]; }
  }
  applyFilter();
})();
)js";
}

}  // namespace quillery
