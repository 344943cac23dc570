// The listing run.
#include "listing/list_run.h"

#include <memory>
#include <optional>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/replacing_write.h"
#include "frame/dialogs.h"
#include "frame/path_fit.h"
#include "frame/shell.h"
#include "listing/destinations.h"
#include "listing/line_assembly.h"
#include "listing/wp_document.h"
#include "listing/xref.h"
#include "macro/decoder.h"
#include "macro/macro_image.h"
#include "ui/printer.h"

namespace quillery {

namespace {

constexpr size_t kProgressPathWidth = 66;
constexpr size_t kProgressTypeWidth = 10;
constexpr uint8_t kFormFeed = 12;
// The one-line editor holds up to this much.
constexpr int kLongestTypedName = 255;

enum class OverwriteCheck { Write, Declined, NameTooLong };

// The listing file's name resolved to its host path once, for the overwrite
// check, the same-file check and the write: each resolution probes the
// letter cases of every name on the way.
struct OutputTarget {
    std::string host;
    uint16_t error = dos::kOk;  // the name resolves to no place for a file

    explicit OutputTarget(const std::string& dosName) : error(dos::WriteTarget(dosName, host)) {}
    bool NameTaken() const { return error == dos::kOk && dos::NameTakenHost(host); }
};

// Write when the output may be written: the name is free (a link there, even
// one that leads nowhere, takes it), the user agreed to replace it, or gave a
// new name that is free. A new name that is the macro itself counts as No:
// the name is asked for again. The entry holds up to 255 characters, so what
// was typed is never cut; one longer than DOS allows is refused (NameTooLong,
// outputFileName set to it). target follows outputFileName.
OverwriteCheck CheckOverwrite(ListRunUi& ui, const ConfigRecord& settings, const std::string& inputFileName,
                              std::string& outputFileName, OutputTarget& target) {
    while (settings.verifyOverwrite && target.NameTaken()) {
        const std::string prompt = std::string{kHi1} + "Replace " + kHi2 + outputFileName + kHi2 + "? " + kHi1;
        if (ui.AskYesNo(prompt)) return OverwriteCheck::Write;
        std::string name = outputFileName;
        do {
            if (!ui.ReadPromptLine("New file name = ", kLongestTypedName, name) || name.empty())
                return OverwriteCheck::Declined;
            if (name.size() > kOutputNameLength) {
                outputFileName = name;
                return OverwriteCheck::NameTooLong;
            }
        } while (dos::SameFile(inputFileName, name));
        outputFileName = name;
        target = OutputTarget(outputFileName);
    }
    return OverwriteCheck::Write;
}

// The progress fields before the macro is loaded; its type is not known yet.
// A path longer than its field is shortened as questions shorten theirs.
void ShowProgress(ListRunUi& ui, const ListJob& job, const std::string& outputFileName) {
    ui.ShowField(kProgressInputRow, PadRight(ShortenPath(job.InputFileName, kProgressPathWidth), kProgressPathWidth));
    ui.ShowField(kProgressOutputRow, PadRight(ShortenPath(outputFileName, kProgressPathWidth), kProgressPathWidth));
    ui.ShowField(kProgressTypeRow, std::string(kProgressTypeWidth, ' '));
    ui.ShowStatusLine();
    ui.ShowField(kProgressModeRow, ModeName(job.settings.outputMode));
    ui.ShowField(kProgressLineRow, "      ");
}

DecodeOptions OptionsOf(const ConfigRecord& settings) {
    DecodeOptions options;
    options.wordPerfectMode = !IsTextMode(settings.outputMode);
    options.boldCommands = settings.boldCommands;
    options.dotForSpace = settings.dotForSpace;
    options.genuineTabs = settings.genuineTabs;
    options.crossReference = settings.crossReference;
    return options;
}

// Every output call goes through here, after the screen side has shown the
// progress: a call may block for as long as the printer or device takes.
class ShownBeforeOutput final : public ListingDestination {
public:
    ShownBeforeOutput(ListingDestination& inner, ListRunUi& ui) : inner_(inner), ui_(ui) {}
    void PrinterText(std::string_view text) override {
        ui_.BeforeOutput();
        inner_.PrinterText(text);
    }
    uint16_t FileWrite(const uint8_t* data, size_t count) override {
        ui_.BeforeOutput();
        return inner_.FileWrite(data, count);
    }
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override {
        ui_.BeforeOutput();
        return inner_.ClipboardSave(data, count);
    }
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override {
        ui_.BeforeOutput();
        return inner_.ClipboardAppend(data, count);
    }

private:
    ListingDestination& inner_;
    ListRunUi& ui_;
};

ListRunOutcome Failed(ListRunOutcome outcome, ListRunResult result, std::string message, uint16_t error = 0) {
    outcome.result = result;
    outcome.message = std::move(message);
    outcome.error = error;
    return outcome;
}

// The outcome as it stands when the clipboard may take the macro's listing,
// else the refusal.
ListRunOutcome CheckClipboard(const ShellClipboardDestination& clipboard, const std::string& macro,
                              ListRunOutcome outcome) {
    switch (clipboard.Check(macro)) {
        case ShellClipboardDestination::Refusal::None:
            break;
        case ShellClipboardDestination::Refusal::SameFile:
            return Failed(std::move(outcome), ListRunResult::SameFile, "The Shell clipboard is the macro " + macro);
        case ShellClipboardDestination::Refusal::NotAFile:
            return Failed(std::move(outcome), ListRunResult::NotAFile,
                          "The Shell clipboard " + ClipboardPath() + " is not a regular file", dos::kAccessDenied);
    }
    return outcome;
}

}  // namespace

ListRunOutcome ListRun(const ListJob& job, ListRunUi& ui) {
    const ConfigRecord& settings = job.settings;
    const OutputMode mode = settings.outputMode;
    const bool redirected = job.redirect != nullptr;
    const bool fileMode = IsFileMode(mode) && !redirected;
    const bool printerMode = mode == OutputMode::Printer;
    const bool clipboardMode = mode == OutputMode::ClipboardSave || mode == OutputMode::ClipboardAppend;
    const bool document = mode == OutputMode::WPDoc || mode == OutputMode::Presentation;

    ListRunOutcome outcome;
    outcome.OutputFileName = job.OutputFileName;
    std::string& outputFileName = outcome.OutputFileName;
    std::optional<OutputTarget> target;
    if (fileMode) target.emplace(outputFileName);
    switch (fileMode ? CheckOverwrite(ui, settings, job.InputFileName, outputFileName, *target) : OverwriteCheck::Write) {
        case OverwriteCheck::Write: break;
        case OverwriteCheck::Declined: outcome.result = ListRunResult::Declined; return outcome;
        case OverwriteCheck::NameTooLong:
            return Failed(std::move(outcome), ListRunResult::OutputFailed, "Error creating " + outputFileName,
                          dos::kPathNotFound);
    }
    if (fileMode && target->error == dos::kOk && dos::SameFileAsHost(job.InputFileName, target->host)) {
        return Failed(std::move(outcome), ListRunResult::SameFile,
                      "The listing " + outputFileName + " would replace the macro " + job.InputFileName);
    }

    ShellClipboardDestination* clipboard = clipboardMode && !redirected ? job.clipboard : nullptr;
    if (clipboard != nullptr) {
        outcome = CheckClipboard(*clipboard, job.InputFileName, std::move(outcome));
        if (outcome.result != ListRunResult::Listed) return outcome;
    }
    // A run left early (by an exception) leaves the clipboard as it was; after
    // the run's own end this finds nothing to do.
    const auto clipboardGuard = [](ShellClipboardDestination* c) {
        if (c != nullptr) c->EndRun(false);
    };
    const std::unique_ptr<ShellClipboardDestination, decltype(clipboardGuard)> clipboardRun(clipboard, clipboardGuard);

    // Everything the run opens is closed by scope on every way out: the
    // printer by its destructor, an unfinished listing file by abandoning it.
    ui::PrinterDevice printer;
    if (printerMode && !redirected) {
        // Opening a device may block until it is ready.
        ui.BeforeOutput();
        const uint16_t status = printer.Open();
        if (status != 0) {
            // Nothing may be sent to a printer that did not open: the file is skipped.
            const std::string message = "Failed to init printer. Status = " + NumberText(status);
            ui.PrinterFailed(message);
            return Failed(std::move(outcome), ListRunResult::PrinterFailed, message, status);
        }
        dev_t device = 0;
        ino_t inode = 0;
        if (printer.OpenOn(device, inode) && dos::IsFileAt(job.InputFileName, device, inode)) {
            printer.Close();
            return Failed(std::move(outcome), ListRunResult::SameFile,
                          "The printer file is the macro " + job.InputFileName);
        }
    }

    ShowProgress(ui, job, outputFileName);
    LoadedMacro loaded = job.inputFile != nullptr ? LoadMacroImageOf(*job.inputFile, job.inputFileSize, job.InputFileName)
                                                  : LoadMacroImage(job.InputFileName);
    if (!loaded.image) return Failed(std::move(outcome), ListRunResult::LoadFailed, loaded.failure, loaded.error);
    MacroImage& image = *loaded.image;
    ui.ShowField(kProgressTypeRow, PadRight(VersionText(image), kProgressTypeWidth));
    const std::string macroName = dos::FileNamePart(job.InputFileName);

    dos::ReplacingWrite outputFile;
    if (fileMode) {
        const uint16_t error =
            target->error != dos::kOk ? target->error : outputFile.BeginHost(target->host, dos::LinkAtTarget::Replace);
        if (error != dos::kOk)
            return Failed(std::move(outcome), ListRunResult::OutputFailed, "Error creating " + outputFileName, error);
    }
    RunDestination runDestination(outputFile, printer, clipboard);
    ListingDestination* destination = redirected ? job.redirect : &runDestination;
    std::optional<Utf8Destination> utf8;
    if (job.utf8Text && mode == OutputMode::DosText) destination = &utf8.emplace(*destination);
    ShownBeforeOutput shown(*destination, ui);
    destination = &shown;

    LineAssembly line;
    line.Configure(mode, settings.lineNumbers);
    line.SetDestination(destination);
    line.SetUi(&ui);
    line.SetHeaderTexts(macroName, job.runDate);
    if (!printerMode) line.ObtainOutputBuffer();

    uint16_t writeError = dos::kOk;
    if (document) {
        const DocumentSettings documentSettings{mode, settings.tabSet, settings.headerFontSize, settings.lineNumbers};
        writeError = WriteDocumentStart(*destination, documentSettings, PadRight(macroName, kDocNameLength));
    }
    XrefTree xref;
    if (settings.crossReference) line.SetCrossReference(&xref);
    if (settings.lineNumbers && IsTextMode(mode)) line.PageHeader();

    MacroDecoder decoder(line, OptionsOf(settings), image.prefixInfo.productType);
    const bool watch = ui.WatchesKeyboard();
    CancelRequest cancel = CancelRequest::None;
    DecodeImage(
        decoder, image, !watch,
        [&] {
            if (watch && ui.KeyWaiting()) cancel = ui.CancelPrompt();
            return cancel == CancelRequest::None;
        },
        [] { return false; });

    const bool cancelled = cancel != CancelRequest::None;
    if (!cancelled) {
        if (settings.crossReference) {
            XrefReport(line, xref);
        } else if (IsTextMode(mode)) {
            line.AppendByte(kFormFeed);
            line.FlushLine();
        }
    }
    line.ResetAfterRun();
    if (!printerMode) line.WriteOutputBlock();
    // Errors of the earlier block writes surface here, with the last one.
    if (const uint16_t error = line.TakeWriteError(); writeError == dos::kOk) writeError = error;
    // A redirected listing's stream reports its own failure to its caller.
    if (redirected) writeError = dos::kOk;

    // A printer command that failed (a print queue refusing the job) must not
    // pass for a printed listing, so the printer is closed before the result.
    const uint16_t printerStatus = printer.IsOpen() ? printer.Close() : uint16_t{0};
    if (cancelled) {
        outputFile.Abandon();
        // The clipboard keeps what was handed over before the cancel.
        if (clipboard != nullptr) clipboard->EndRun(true);
        outcome.result = ListRunResult::Cancelled;
        outcome.cancel = cancel;
        return outcome;
    }
    if (fileMode && writeError == dos::kOk) writeError = outputFile.Commit();
    if (clipboard != nullptr) {
        const uint16_t error = clipboard->EndRun(writeError == dos::kOk);
        if (writeError == dos::kOk) writeError = error;
    }
    if (writeError != dos::kOk) {
        const std::string where = clipboardMode ? std::string("the Shell clipboard") : outputFileName;
        return Failed(std::move(outcome), ListRunResult::OutputFailed, "Error writing " + where, writeError);
    }
    if (printerStatus != 0)
        return Failed(std::move(outcome), ListRunResult::PrinterFailed, "The printer reported a failure", printerStatus);
    return outcome;
}

}  // namespace quillery
