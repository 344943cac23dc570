// The listing run: one macro file turned into one listing and delivered to
// the destination chosen by outputMode (a DOS text file, a WordPerfect
// document, a presentation document, the Shell clipboard or the printer).
// A run is a job in and a result out: it shares nothing with other runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "settings/config_record.h"
#include "listing/list_run_ui.h"
#include "listing/listing_destination.h"

namespace quillery {

class ShellClipboardDestination;

constexpr int kProgressInputRow = 5;
constexpr int kProgressOutputRow = 6;
constexpr int kProgressModeRow = 7;
constexpr int kProgressTypeRow = 8;
constexpr int kProgressLineRow = 10;
// The longest output name DOS takes at the overwrite check; a longer typed
// name is refused with "Error creating " and the name.
constexpr size_t kOutputNameLength = 79;

// DOS Text, WP Doc and Presentation write an output file.
constexpr bool IsFileMode(OutputMode mode) {
    return mode == OutputMode::DosText || mode == OutputMode::WPDoc || mode == OutputMode::Presentation;
}

// One listing to make.
struct ListJob {
    // The full DOS path of the macro.
    std::string InputFileName;
    // The macro already open for reading, when the caller opened it (from a
    // directory it holds open), and its size as the open file gave it; else
    // the run opens InputFileName.
    dos::File* inputFile = nullptr;
    uint32_t inputFileSize = 0;
    // The path of the listing file in the file modes; only shown otherwise.
    std::string OutputFileName;
    // The settings of this run (outputMode, verifyOverwrite, lineNumbers,
    // boldCommands, dotForSpace, genuineTabs, crossReference, tabSet,
    // headerFontSize).
    ConfigRecord settings;
    // The date and time of the page headers.
    std::string runDate;
    // The Shell clipboard, for the clipboard modes; made by the caller, one
    // for all runs of a command (it knows which block is a command's first).
    ShellClipboardDestination* clipboard = nullptr;
    // When set, every byte of the listing goes here instead: no output file
    // is checked or written, no printer opened, no clipboard written, and a
    // failing write is for the caller to notice.
    ListingDestination* redirect = nullptr;
    // DOS Text output is transcoded from code page 437 to UTF-8.
    bool utf8Text = false;
};

enum class ListRunResult : uint8_t {
    Listed,         // the listing is complete at its destination
    Declined,       // the output file exists and no other name was given
    LoadFailed,     // the macro could not be loaded
    SameFile,       // the output file, the clipboard or the printer file is the macro itself
    NotAFile,       // the clipboard is no regular file (a FIFO, a device, a folder)
    OutputFailed,   // the listing file or the clipboard could not be written; what was there is kept
    PrinterFailed,  // the printer did not open, or reported a failure when closed
    Cancelled,      // the user cancelled; no listing file is left
};

struct ListRunOutcome {
    ListRunResult result = ListRunResult::Listed;
    // The output name the run ended with (the user may have typed another).
    std::string OutputFileName;
    // Cancelled: the user's answer (the current file, or all files).
    CancelRequest cancel = CancelRequest::None;
    // Why the run failed, in the program's words ("Error opening C:\X.WPM",
    // "This does not appear to be a WordPerfect File"), for the caller to report.
    std::string message;
    // OutputFailed and LoadFailed: the DOS error (0 for a file that is not a
    // WordPerfect file); PrinterFailed: the printer's status number.
    uint16_t error = 0;

    bool Printed() const { return result == ListRunResult::Listed; }
};

// Lists the job's macro. A load failure, a declined overwrite, an output that
// is the macro itself and a failed write skip the file; nothing of a failed
// or cancelled listing file is left and an old file of its name is kept; a
// failed clipboard write leaves the clipboard as it was before the run.
ListRunOutcome ListRun(const ListJob& job, ListRunUi& ui);

}  // namespace quillery
