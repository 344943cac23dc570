// The listing run.
#include "listing/list_run.h"

#include <algorithm>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/fatal.h"
#include "frame/dialogs.h"
#include "frame/run_date.h"
#include "listing/destinations.h"
#include "listing/line_assembly.h"
#include "listing/wp_document.h"
#include "listing/xref.h"
#include "macro/decoder.h"
#include "macro/macro_file.h"
#include "ui/printer.h"

namespace quillery {

std::string OutputFileName;
uint16_t CancelRequest = 0;
uint16_t PrintedCount = 0;

namespace {

constexpr size_t kProgressPathWidth = 66;
constexpr size_t kProgressTypeWidth = 10;
constexpr uint8_t kFormFeed = 12;

void FatalIfError(uint16_t error, const char* what) {
    if (error != dos::kOk) dos::FatalError(std::string(what) + OutputFileName, error);
}

// True when the output may be written: the name does not exist, the user
// agreed to replace it, or gave a new name that does not exist.
bool CheckOverwrite(ListRunUi& ui) {
    while (config.verifyOverwrite && dos::FileExists(OutputFileName)) {
        const std::string prompt =
            std::string{kHi1} + "Replace " + kHi2 + OutputFileName + kHi2 + "? " + kHi1;
        if (ui.AskYesNo(prompt)) return true;
        std::string name = OutputFileName;
        if (!ui.ReadPromptLine("New file name = ", kOutputNameLength, name) || name.empty()) return false;
        OutputFileName = name;
    }
    return true;
}

void ShowProgress(ListRunUi& ui) {
    ui.ShowField(kProgressInputRow, PadRight(InputFileName, kProgressPathWidth));
    ui.ShowField(kProgressOutputRow, PadRight(OutputFileName, kProgressPathWidth));
    ui.ShowField(kProgressTypeRow, PadRight(VersionText(), kProgressTypeWidth));
    ui.ShowStatusLine();
    ui.ShowField(kProgressModeRow, ModeName(config.outputMode));
    ui.ShowField(kProgressLineRow, "      ");
}

DecodeOptions OptionsFromConfig() {
    DecodeOptions options;
    options.wordPerfectMode = !IsTextMode(config.outputMode);
    options.boldCommands = config.boldCommands;
    options.dotForSpace = config.dotForSpace;
    options.genuineTabs = config.genuineTabs;
    options.crossReference = config.crossReference;
    return options;
}

}  // namespace

std::string_view ModeName(OutputMode mode) {
    switch (mode) {
        case OutputMode::DosText: return "DOS Text        ";
        case OutputMode::WPDoc: return "WP Doc          ";
        case OutputMode::Presentation: return "Presentation    ";
        case OutputMode::ClipboardAppend: return "Clipboard Append";
        case OutputMode::ClipboardSave: return "Clipboard Save  ";
        case OutputMode::Printer: return "Printer         ";
    }
    return "                ";
}

ListRunResult ListRun(ListRunUi& ui, const ListRunOptions& options) {
    const OutputMode mode = config.outputMode;
    const bool redirected = options.redirect != nullptr;
    const bool fileMode = IsFileMode(mode) && !redirected;
    const bool printerMode = mode == OutputMode::Printer;
    const bool document = mode == OutputMode::WPDoc || mode == OutputMode::Presentation;

    if (fileMode && !CheckOverwrite(ui)) return ListRunResult::Declined;

    ui::PrinterDevice printer;
    if (printerMode && !redirected) {
        const uint16_t status = printer.Open();
        if (status != 0) {
            // Nothing may be sent to a printer that did not open: the file is skipped.
            ui.PrinterFailed("Failed to init printer. Status = " + NumberText(status));
            return ListRunResult::PrinterFailed;
        }
    }

    ShowProgress(ui);
    if (!LoadMacroImage()) {
        if (printer.IsOpen()) printer.Close();
        return ListRunResult::LoadFailed;
    }
    ui.ShowField(kProgressTypeRow, PadRight(VersionText(), kProgressTypeWidth));
    const std::string macroName = dos::FileNamePart(InputFileName);
    if (document) InputFileName = PadRight(macroName, kDocNameLength);

    dos::File outputFile;
    if (fileMode) FatalIfError(outputFile.Create(OutputFileName), "Error creating ");
    RunDestination runDestination(outputFile, printer);
    ListingDestination* destination = redirected ? options.redirect : &runDestination;
    Utf8Destination utf8(*destination);
    if (options.utf8Text && mode == OutputMode::DosText) destination = &utf8;

    LineAssembly& line = Listing();
    line.Configure(mode, config.lineNumbers);
    line.SetDestination(destination);
    line.SetUi(&ui);
    line.SetHeaderTexts(macroName, RunDateText);
    line.TakeWriteError();
    if (!printerMode) line.ObtainOutputBuffer();

    if (document) {
        const DocumentSettings settings{mode, config.tabSet, config.headerFontSize, config.lineNumbers};
        const uint16_t error = WriteDocumentStart(*destination, settings, InputFileName);
        // A redirected listing has no output file; its stream reports its own failure.
        if (fileMode) FatalIfError(error, "Error writing ");
    }
    if (config.crossReference) {
        XrefBegin();
        ResetVariableCapture();
    }
    if (config.lineNumbers && IsTextMode(mode)) line.PageHeader();

    SetDecodeTarget(&line, OptionsFromConfig());
    const size_t end = std::min<size_t>(MacroImage.size, MacroImage.bytes.size());
    while (MacroImage.position + size_t{2} <= end) {
        if (ui.KeyWaiting()) ui.CancelPrompt();
        if (CancelRequest != 0) break;
        const uint8_t code = MacroImage.bytes[MacroImage.position];
        const uint8_t wordClass = MacroImage.bytes[MacroImage.position + 1u];
        MacroImage.position = static_cast<uint16_t>(MacroImage.position + 2);
        DecodeWord(code, wordClass);
    }
    SetDecodeTarget(nullptr, {});

    const bool cancelled = CancelRequest != 0;
    if (!cancelled) {
        if (config.crossReference) {
            XrefReport(line);
        } else if (IsTextMode(mode)) {
            line.AppendByte(kFormFeed);
            line.FlushLine();
        }
    }
    line.ResetAfterRun();
    if (!printerMode) {
        line.WriteOutputBlock();
        // Errors of the earlier block writes surface here, with the last one.
        const uint16_t writeError = line.TakeWriteError();
        if (fileMode) FatalIfError(writeError, "Error writing ");
    }
    line.ReleaseOutputBuffer();
    line.SetDestination(nullptr);
    line.SetUi(nullptr);
    ReleaseMacroImage();

    if (fileMode) FatalIfError(outputFile.Close(), "Error closing ");
    if (cancelled && fileMode) FatalIfError(dos::EraseFile(OutputFileName), "Error deleting ");
    if (config.crossReference) XrefEnd();

    // A printer command that failed (a print queue refusing the job) must not
    // pass for a printed listing, so the printer is closed before counting.
    const bool printerFailed = printer.IsOpen() && printer.Close() != 0;
    if (cancelled) return ListRunResult::Cancelled;
    if (printerFailed) return ListRunResult::PrinterFailed;
    ++PrintedCount;
    return ListRunResult::Listed;
}

}  // namespace quillery
