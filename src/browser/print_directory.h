// The directory listing printout.
#pragma once

namespace quillery {

class MacroDirList;


// Prints list page by page: a heading of the date and time, the directory and
// mask and the totals, then every entry as the list shows it, two entries to a
// line with " │ " between them in the Short layout and one in the Long, 56
// lines to a page, the heading again on every page and a form feed after the
// last. Control bytes in descriptions are printed as blanks. A printer that
// cannot be opened is reported with "Failed to init printer. Status = " and
// the status number, waiting for Enter, and nothing is sent; one that fails
// while printing or closing is reported with "Printer error. Status = " and
// the number, with the bell. The list is left as it was.
void PrintDirectory(const MacroDirList& list);

}  // namespace quillery
