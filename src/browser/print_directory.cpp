// The directory listing printout.
#include "browser/print_directory.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "browser/dir_list.h"
#include "browser/number_mask.h"
#include "frame/dialogs.h"
#include "frame/run_date.h"
#include "frame/wait_message.h"
#include "frame/printer.h"

namespace quillery {
namespace {

constexpr int kLinesPerPage = 56;
constexpr std::string_view kLineEnd = "\r\n";
// A blank, the box-drawing vertical line of code page 437, a blank.
constexpr std::string_view kColumnSeparator = " \xB3 ";

// The date and time, "Directory " and the mask, then the totals and an empty
// line. Only the first heading starts with a carriage return; the later ones
// follow a form feed.
std::string PageHeading(const MacroDirList& list, bool first) {
    const std::tm now = ProgramNow();
    std::string text = first ? "\r" : "";
    text += HeaderDateText(now) + "  " + HeaderTimeText(now);
    text += "          Directory " + list.ListMask();
    text += kLineEnd;
    text += "Used: " + MaskedNumber(list.TotalSize(), kSizeMask);
    text += "  Files: " + MaskedNumber(list.EntryCount(), kCountMask);
    text += kLineEnd;
    text += kLineEnd;
    return text;
}

// A description comes from the macro file, so it could hold a form feed or a
// printer escape; each control byte is printed as a blank, which keeps the
// columns where they are.
DirEntry WithPrintableDescription(DirEntry entry) {
    for (char& c : entry.description) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return entry;
}

// Sends every page; false as soon as a write fails, since nothing more can
// arrive.
bool PrintPages(PrinterDevice& printer, const MacroDirList& list) {
    const bool twoColumns = list.GetDisplayMode() == DisplayMode::Short;
    if (!printer.WriteText(PageHeading(list, true))) return false;
    int printedLine = 1;
    bool lineOpen = false;  // the line holds its first entry and waits for the second
    for (uint16_t i = 1; i <= list.EntryCount(); ++i) {
        bool highlight = false;
        std::string line = list.EntryText(WithPrintableDescription(list.EntryAt(i)), highlight);
        if (!twoColumns || lineOpen) {
            line += kLineEnd;
            lineOpen = false;
            ++printedLine;
        } else {
            line += kColumnSeparator;
            lineOpen = true;
        }
        if (!printer.WriteText(line)) return false;
        if (printedLine > kLinesPerPage) {
            printedLine = 1;
            if (!printer.NewPage() || !printer.WriteText(PageHeading(list, false))) return false;
        }
    }
    return printer.NewPage();
}

}  // namespace

void PrintDirectory(const MacroDirList& list) {
    PrinterDevice printer;
    const uint16_t opened = printer.Open();
    if (opened != printer_status::kOk) {
        WaitMessage("Failed to init printer. Status = " + std::to_string(opened));
        return;
    }
    PrintPages(printer, list);
    // A failed write is also reported by the close.
    const uint16_t closed = printer.Close();
    if (closed != printer_status::kOk)
        PressAnyKey("Printer error. Status = " + std::to_string(closed), true);
}

}  // namespace quillery
