// The Print command: listing the current or the marked macros.
#include "listing/print_command.h"

#include <cstdint>

#include "frame/dialogs.h"
#include "frame/run_date.h"
#include "listing/destinations.h"
#include "listing/line_assembly.h"
#include "listing/list_run.h"
#include "listing/output_name.h"
#include "listing/print_screen.h"
#include "ui/attributes.h"
#include "ui/screen.h"

namespace quillery {
namespace {

constexpr uint8_t kMessageAttr = 0x1F;

// The confirmation; on Yes with nothing marked, the current entry is marked
// so that the job lists it (a directory cannot be, and the job lists nothing).
// Returns the index Print marked itself, 0 when none, or -1 to stop.
int Confirm(MacroDirList& list) {
    if (list.MarkedCount() > 0) {
        const std::string prompt = std::string{kHi1} + "Print selected files?" + kHi1 + " ";
        return AskYesNo(prompt) ? 0 : -1;
    }
    const std::string prompt = std::string{kHi1} + "Print " + kHi2 + list.CurrentPath() + kHi2 + "?" + kHi1 + " ";
    if (!AskYesNo(prompt)) return -1;
    const uint16_t current = list.CurrentIndex();
    list.MarkEntry(current);
    return list.IsMarked(current) ? current : 0;
}

// A file that was not listed is reported once: the printer that did not open
// has shown its message already, a declined overwrite and a cancel are the
// user's own doing.
void ReportFailure(const ListRunOutcome& outcome, bool printerMessageShown) {
    switch (outcome.result) {
        case ListRunResult::Listed:
        case ListRunResult::Declined:
        case ListRunResult::Cancelled:
            return;
        case ListRunResult::PrinterFailed:
            if (!printerMessageShown) PressAnyKey("Printer error. Status = " + NumberText(outcome.error), true);
            return;
        case ListRunResult::LoadFailed:
        case ListRunResult::SameFile:
        case ListRunResult::NotAFile:
        case ListRunResult::OutputFailed:
            PressAnyKey(outcome.message, true);
            return;
    }
}

}  // namespace

void PrintCommand(const CommandContext& context) { PrintCommand(context.list, context.settings, context.runDate); }

void PrintCommand(MacroDirList& list, const ConfigRecord& settings, const std::string& runDate) {
    // With no entry there is nothing to name in the question.
    if (list.EntryCount() == 0 || list.CurrentIndex() == 0) return;
    const int markedByPrint = Confirm(list);
    if (markedByPrint < 0) return;

    uint16_t printedCount = 0;
    bool cancelledAll = false;
    {
        // One clipboard for the whole command: its first Clipboard Save block
        // replaces what the Shell held, every later one is added.
        ShellClipboardDestination clipboard;
        ListJob job;
        job.settings = settings;
        job.runDate = runDate;
        job.clipboard = &clipboard;
        ScreenRunUi ui;
        ProgressWindow window;

        for (uint16_t i = 1; i <= list.EntryCount(); ++i) {
            if (!list.IsMarked(i)) continue;
            job.InputFileName = list.EntryPath(i);
            job.OutputFileName = ListingOutputName(job.InputFileName, settings.outputDirectory);
            const ListRunOutcome outcome = ListRun(job, ui);
            ReportFailure(outcome, ui.TakePrinterMessageShown());
            if (outcome.Printed()) ++printedCount;
            if (outcome.cancel == CancelRequest::AllFiles) {
                cancelledAll = true;
                // The entry Print marked for itself goes back to unmarked,
                // or a following command would act on it.
                if (markedByPrint == i) list.UnmarkEntry(i);
                break;
            }
            list.UnmarkEntry(i);
        }

        ui::Screen& screen = ui::TheScreen();
        screen.FillCells(ui::kScreenRows, 1, ui::kScreenCols, ' ', ui::Attr(kMessageAttr));
        // A cancel of the current file only leaves the count of those listed.
        if (cancelledAll) {
            PressAnyKey(" Operation canceled by user", true);
        } else {
            PressAnyKey(" " + NumberText(printedCount) + " file(s) printed", true);
        }
    }
    list.Draw();
}

}  // namespace quillery
