// The headless "quillery list" command: lists macros as the Print command
// does, with the settings of the configuration file and this run's options,
// without a screen, questions or cancel.
#include "cli/list_command.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/archive_argument.h"
#include "cli/arguments.h"
#include "cli/cli_main.h"
#include "cli/directory_argument.h"
#include "cli/error_reason.h"
#include "cli/publish_command.h"
#include "cli/quoted_name.h"
#include "dos/archive.h"
#include "dos/dos.h"
#include "dos/directory_handle.h"
#include "dos/dos_path.h"
#include "app/config_location.h"
#include "frame/run_date.h"
#include "frame/shell.h"
#include "listing/destinations.h"
#include "listing/list_run.h"
#include "listing/output_name.h"
#include "frame/printer.h"

namespace quillery {

namespace {

struct ListOptions {
    std::optional<OutputMode> mode;
    std::optional<bool> lineNumbers, bold, dots, tabs, xref;
    std::optional<uint8_t> tabSet;
    std::optional<HeaderFontSize> headerFont;
    std::optional<std::string> outputDirectory;
    bool force = false;
    bool toStdout = false;
    bool utf8 = false;
    std::vector<std::string> macros;
};

template <typename T>
struct Choice {
    std::string_view word;
    T value;
};

constexpr Choice<OutputMode> kModes[] = {
    {"text", OutputMode::DosText},          {"wpdoc", OutputMode::WPDoc},
    {"presentation", OutputMode::Presentation}, {"printer", OutputMode::Printer},
    {"clip-append", OutputMode::ClipboardAppend}, {"clip-save", OutputMode::ClipboardSave},
};
constexpr Choice<bool> kSwitch[] = {{"on", true}, {"off", false}};
constexpr Choice<uint8_t> kTabSets[] = {{"half", 1}, {"quarter", 2}};
constexpr Choice<HeaderFontSize> kFonts[] = {
    {"fine", HeaderFontSize::Fine}, {"small", HeaderFontSize::Small}, {"large", HeaderFontSize::Large}};

template <typename T, size_t N>
bool Pick(const Choice<T> (&choices)[N], std::string_view word, std::optional<T>& out) {
    for (const Choice<T>& choice : choices) {
        if (choice.word == word) {
            out = choice.value;
            return true;
        }
    }
    return false;
}

constexpr std::string_view kListUsage =
    "Usage: quillery list [OPTIONS] MACRO...   list macros as the Print command does\n"
    "       quillery list --mode=html MACRO    one macro's web page on standard output\n"
    "Each option overrides one setting for this run:\n"
    "  --mode=text|wpdoc|presentation|printer|clip-append|clip-save|html\n"
    "  --line-numbers=on|off  --bold=on|off  --dots=on|off  --tabs=on|off  --xref=on|off\n"
    "  --tab-set=half|quarter  --header-font=fine|small|large  --output-dir=DIR\n"
    "  --force  --stdout  --utf8\n";

template <typename T, size_t N>
std::string ChoiceWords(const Choice<T> (&choices)[N]) {
    std::string words;
    for (const Choice<T>& choice : choices) words += (words.empty() ? "" : ", ") + std::string(choice.word);
    return words;
}

// Takes the value of one option into out; false with problem set when the value is none of the choices.
template <typename T, size_t N>
bool PickValue(const Choice<T> (&choices)[N], const GivenOption& option, std::optional<T>& out, std::string& problem) {
    if (Pick(choices, option.value, out)) return true;
    problem = option.name + ": unknown value " + QuotedName(option.value) + " (" + ChoiceWords(choices) + ")";
    return false;
}

// False with problem set for a value that is none of its option's choices.
bool TakeOptions(const ParsedArguments& parsed, ListOptions& o, std::string& problem) {
    for (const GivenOption& option : parsed.options) {
        const std::string& name = option.name;
        bool ok = true;
        if (name == "--force") {
            o.force = true;
        } else if (name == "--stdout") {
            o.toStdout = true;
        } else if (name == "--utf8") {
            o.utf8 = true;
        } else if (name == "--mode") {
            ok = PickValue(kModes, option, o.mode, problem);
        } else if (name == "--line-numbers") {
            ok = PickValue(kSwitch, option, o.lineNumbers, problem);
        } else if (name == "--bold") {
            ok = PickValue(kSwitch, option, o.bold, problem);
        } else if (name == "--dots") {
            ok = PickValue(kSwitch, option, o.dots, problem);
        } else if (name == "--tabs") {
            ok = PickValue(kSwitch, option, o.tabs, problem);
        } else if (name == "--xref") {
            ok = PickValue(kSwitch, option, o.xref, problem);
        } else if (name == "--tab-set") {
            ok = PickValue(kTabSets, option, o.tabSet, problem);
        } else if (name == "--header-font") {
            ok = PickValue(kFonts, option, o.headerFont, problem);
        } else if (name == "--output-dir") {
            ok = !option.value.empty();
            if (!ok) problem = "--output-dir needs a directory";
            o.outputDirectory = option.value;
        }
        if (!ok) return false;
    }
    o.macros = parsed.operands;
    if (o.macros.empty()) {
        problem = "no macro given";
        return false;
    }
    return true;
}

void Apply(const ListOptions& o, ConfigRecord& config) {
    if (o.mode) config.outputMode = *o.mode;
    if (o.lineNumbers) config.lineNumbers = *o.lineNumbers;
    if (o.bold) config.boldCommands = *o.bold;
    if (o.dots) config.dotForSpace = *o.dots;
    if (o.tabs) config.genuineTabs = *o.tabs;
    if (o.xref) config.crossReference = *o.xref;
    if (o.tabSet) config.tabSet = *o.tabSet;
    if (o.headerFont) config.headerFontSize = *o.headerFont;
    if (o.force) config.verifyOverwrite = false;
}

// No screen: the headless defaults, so an existing output file is left alone
// and reported; a printer failure is reported from the run's result.
class HeadlessRunUi final : public ListRunUi {};

// The directory of the macros being listed, resolved once and held open, so
// that the macros of one directory (a shell's wildcard gives many) are found
// and opened relative to it instead of each path being resolved again; a
// macro costs a lookup of its own name, never a reading of the directory.
class MacroDirectory {
public:
    // Opens the macro at dosPath (its file name in capitals) into file, with
    // its size; false when it is not found in its directory, so the run
    // opens it by its path and reports what that gives.
    bool Open(const std::string& dosPath, dos::File& file, uint32_t& size) {
        const std::string name = dos::FileNamePart(dosPath);
        const std::string directory = dosPath.substr(0, dosPath.size() - name.size());
        if (directory != directory_) {
            directory_ = directory;
            if (handle_.Open(directory) != dos::kOk) handle_.Close();
        }
        dos::DirectoryName entry;
        return handle_.IsOpen() && handle_.Find(name, entry) == dos::kOk &&
               handle_.OpenFile(entry, file, size) == dos::kOk;
    }

private:
    std::string directory_;
    dos::DirectoryHandle handle_;
};

// The macro's DOS path with its file name in capitals, as the directory list
// hands entries to the Print command.
std::string MacroPath(const std::string& dosPath) {
    const std::string name = dos::FileNamePart(dosPath);
    std::string upper = name;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return dosPath.substr(0, dosPath.size() - name.size()) + upper;
}

// The output of a run in this mode, as a message names it.
std::string OutputNamed(OutputMode mode, const std::string& outputFileName) {
    if (IsClipboardMode(mode)) return "the Shell clipboard";
    if (mode == OutputMode::Printer) return "the printer file";
    return "the listing " + QuotedName(outputFileName);
}

}  // namespace

uint16_t CommandLinePath(const std::string& arg, std::string& dosPath) {
    if (uint16_t error = dos::kOk; ArchiveArgumentPath(arg, dosPath, error)) return error;
    if (arg.find('/') != std::string::npos) return dos::FromHostPath(arg, dosPath);
    return dos::ExpandPath(arg, dosPath);
}

int RunListCommand(const std::vector<std::string>& args) { return RunListCommand(args, stdout, stderr); }

int RunListCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const ParsedArguments parsed = ParseArguments(
        args, {{"--mode", {}, true}, {"--line-numbers", {}, true}, {"--bold", {}, true}, {"--dots", {}, true},
               {"--tabs", {}, true}, {"--xref", {}, true}, {"--tab-set", {}, true}, {"--header-font", {}, true},
               {"--output-dir", {}, true}, {"--force"}, {"--stdout"}, {"--utf8"}});
    if (parsed.help) return AnswerHelp(out, kListUsage);
    if (!parsed.Ok()) return BadUsage(err, "quillery list", parsed.problem);
    if (parsed.Value("--mode") == "html") return RunHtmlPageCommand(parsed, out, err);
    ListOptions options;
    std::string problem;
    if (!TakeOptions(parsed, options, problem)) return BadUsage(err, "quillery list", problem);

    ConfigRecord config = LoadProgramConfig();
    ShellDetect();
    // As at startup: without a Shell a configured clipboard mode becomes WP Doc.
    if (!ShellPresent() && IsClipboardMode(config.outputMode)) config.outputMode = OutputMode::WPDoc;
    Apply(options, config);
    if (options.utf8 && config.outputMode != OutputMode::DosText) {
        return BadUsage(err, "quillery list", "--utf8 needs --mode=text");
    }
    const bool clipboard = IsClipboardMode(config.outputMode);
    if (clipboard && !ShellPresent() && !options.toStdout) {
        return BadUsage(err, "quillery list", "no Shell clipboard (QUILLERY_SHELL_CLIPBOARD is not set)");
    }
    if (options.outputDirectory) {
        const DirectoryArgument directory = CheckDirectoryArgument(*options.outputDirectory);
        if (!directory.problem.empty()) {
            ReportNamed(err, "quillery list", *options.outputDirectory, directory.problem);
            return 2;
        }
        config.outputDirectory = directory.directory;
    }

    HeadlessRunUi ui;
    StreamDestination stream(out);
    // One command lists all its macros as one Print command does: the first
    // Clipboard Save block of the command replaces the clipboard.
    ShellClipboardDestination shellClipboard;
    ListJob job;
    job.settings = config;
    job.runDate = BuildRunDateText(ProgramNow());
    job.utf8Text = options.utf8;
    job.clipboard = &shellClipboard;

    MacroDirectory macros;
    int status = 0;
    for (const std::string& arg : options.macros) {
        const auto report = [&](const std::string& why) {
            // Listings already made come out before the message about the next.
            stream.Flush();
            ReportNamed(err, "quillery", arg, why);
            status = 1;
        };
        std::string dosPath;
        if (const uint16_t pathError = CommandLinePath(arg, dosPath); pathError != dos::kOk) {
            report(ErrorReason(pathError));
            continue;
        }
        // A listing of an archive's member goes beside it only into a folder asked for.
        const bool fileOutput = !clipboard && config.outputMode != OutputMode::Printer;
        const bool besideArchive = dos::IsArchiveDrive(dosPath[0]) && config.outputDirectory.empty() && fileOutput;
        job.redirect = options.toStdout || besideArchive ? &stream : nullptr;
        job.InputFileName = MacroPath(dosPath);
        job.OutputFileName = ListingOutputName(job.InputFileName, config.outputDirectory);
        dos::File input;
        job.inputFile = macros.Open(job.InputFileName, input, job.inputFileSize) ? &input : nullptr;
        const ListRunOutcome outcome = ListRun(job, ui);
        switch (outcome.result) {
            case ListRunResult::Listed:
            case ListRunResult::Cancelled:
                break;
            case ListRunResult::Declined:
                report(QuotedName(outcome.OutputFileName) + " exists; skipped (--force replaces it)");
                break;
            case ListRunResult::LoadFailed:
                report(outcome.error == dos::kOk ? std::string("not a WordPerfect file")
                                                 : FileErrorReason(outcome.error, dosPath));
                break;
            case ListRunResult::SameFile:
                report(OutputNamed(config.outputMode, outcome.OutputFileName) + " is the macro itself; skipped");
                break;
            case ListRunResult::NotAFile:
                report("the Shell clipboard " + QuotedName(ClipboardPath()) + " is not a regular file; skipped");
                break;
            case ListRunResult::OutputFailed:
                report((clipboard ? std::string("cannot write to the Shell clipboard")
                                  : "cannot write the listing " + QuotedName(outcome.OutputFileName)) +
                       ": " + FileErrorReason(outcome.error, clipboard ? std::string() : outcome.OutputFileName));
                break;
            case ListRunResult::PrinterFailed:
                report(outcome.message + ": " + PrinterDevice::StatusText(outcome.error));
                break;
        }
    }
    if (ReportArchiveProblems(err, "quillery list")) status = 1;
    if (stream.Flush() != dos::kOk || stream.Failed() || std::ferror(out)) {
        std::fprintf(err, "quillery list: writing to standard output failed\n");
        status = 1;
    }
    return status;
}

}  // namespace quillery
