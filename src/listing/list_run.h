// The listing run: one macro file turned into one listing and delivered to
// the destination chosen by outputMode (a DOS text file, a WordPerfect
// document, a presentation document, the Shell clipboard or the printer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/config.h"
#include "listing/list_run_ui.h"
#include "listing/listing_destination.h"

namespace quillery {

// The path of the output file; set by the caller before each run, changed
// when the user types a new name at the overwrite check.
extern std::string OutputFileName;
// 0 none, 1 cancel the current file, 2 cancel all files; set by CancelPrompt.
extern uint16_t CancelRequest;
// Files whose run ended without cancel in the current Print command.
extern uint16_t PrintedCount;

constexpr int kProgressInputRow = 5;
constexpr int kProgressOutputRow = 6;
constexpr int kProgressModeRow = 7;
constexpr int kProgressTypeRow = 8;
constexpr int kProgressLineRow = 10;
// The longest output name the user may type at the overwrite check.
constexpr int kOutputNameLength = 79;

// DOS Text, WP Doc and Presentation write an output file.
constexpr bool IsFileMode(OutputMode mode) {
    return mode == OutputMode::DosText || mode == OutputMode::WPDoc || mode == OutputMode::Presentation;
}
// The 16-character name of the "Print Mode:" field.
std::string_view ModeName(OutputMode mode);

enum class ListRunResult : uint8_t {
    Listed,         // the listing is complete at its destination
    Declined,       // the output file exists and no other name was given
    LoadFailed,     // the macro could not be loaded (the macro layer reported it)
    PrinterFailed,  // the printer did not open, or reported a failure when closed
    Cancelled,      // the user cancelled; a partial output file was deleted
};

struct ListRunOptions {
    // When set, every byte of the listing goes here instead: no output file is
    // checked, created or deleted, and no printer is opened.
    ListingDestination* redirect = nullptr;
    // DOS Text output is transcoded from code page 437 to UTF-8.
    bool utf8Text = false;
};

// Lists the macro named by InputFileName to OutputFileName (file modes), the
// printer or the clipboard, following config. Counts PrintedCount when the
// run was not cancelled. A load failure and a declined overwrite skip the
// file; I/O errors on the output file (creating, writing, closing, deleting)
// are fatal (dos::FatalError).
ListRunResult ListRun(ListRunUi& ui, const ListRunOptions& options = {});

}  // namespace quillery
