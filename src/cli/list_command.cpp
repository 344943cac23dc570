// The headless "quillery list" command: lists macros as the Print command
// does, with the settings of the configuration file and this run's options,
// without a screen, questions or cancel.
#include "cli/list_command.h"

#include <optional>
#include <string_view>

#include "cli/cli_main.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "frame/config.h"
#include "frame/run_date.h"
#include "frame/shell.h"
#include "listing/destinations.h"
#include "listing/line_assembly.h"
#include "listing/list_run.h"
#include "listing/output_name.h"
#include "macro/macro_file.h"
#include "macro/macro_messages.h"

namespace quillery {

namespace {

struct ListOptions {
    std::optional<OutputMode> mode;
    std::optional<bool> lineNumbers, bold, dots, tabs, xref;
    std::optional<uint8_t> tabSet;
    std::optional<HeaderFontSize> headerFont;
    std::optional<std::string> outputDirectory;
    bool help = false;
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

// False with error set for an unknown option or value.
bool ParseOptions(const std::vector<std::string>& args, ListOptions& o, std::string& error) {
    bool options = true;
    for (const std::string& arg : args) {
        if (options && (arg == "--help" || arg == "-h")) {
            o.help = true;
            return true;
        }
        if (!options || arg.empty() || arg[0] != '-') {
            o.macros.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        if (arg == "--force" || arg == "--stdout" || arg == "--utf8") {
            (arg == "--force" ? o.force : arg == "--stdout" ? o.toStdout : o.utf8) = true;
            continue;
        }
        const size_t eq = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, eq);
        const std::string_view value = eq == std::string::npos ? std::string_view() : std::string_view(arg).substr(eq + 1);
        bool ok = false;
        if (eq == std::string::npos) {
            ok = false;
        } else if (name == "--mode") {
            ok = Pick(kModes, value, o.mode);
        } else if (name == "--line-numbers") {
            ok = Pick(kSwitch, value, o.lineNumbers);
        } else if (name == "--bold") {
            ok = Pick(kSwitch, value, o.bold);
        } else if (name == "--dots") {
            ok = Pick(kSwitch, value, o.dots);
        } else if (name == "--tabs") {
            ok = Pick(kSwitch, value, o.tabs);
        } else if (name == "--xref") {
            ok = Pick(kSwitch, value, o.xref);
        } else if (name == "--tab-set") {
            ok = Pick(kTabSets, value, o.tabSet);
        } else if (name == "--header-font") {
            ok = Pick(kFonts, value, o.headerFont);
        } else if (name == "--output-dir") {
            ok = !value.empty();
            o.outputDirectory = std::string(value);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "unknown option or value " + arg;
            return false;
        }
    }
    if (o.macros.empty()) {
        error = "no macro given";
        return false;
    }
    return true;
}

void Apply(const ListOptions& o) {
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
// and reported; a printer failure is reported on the error stream.
class HeadlessRunUi final : public ListRunUi {
public:
    explicit HeadlessRunUi(std::FILE* err) : err_(err) {}

    void PrinterFailed(std::string_view message) override {
        std::fprintf(err_, "quillery: %s: %.*s\n", current.c_str(), static_cast<int>(message.size()),
                     message.data());
        printerReported = true;
    }

    std::string current;  // the macro being listed, as given
    bool printerReported = false;

private:
    std::FILE* err_;
};

bool SameHostFile(const std::string& a, const std::string& b) {
    std::string hostA, hostB;
    return dos::ToHostPath(a, hostA) == dos::kOk && dos::ToHostPath(b, hostB) == dos::kOk && hostA == hostB;
}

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

}  // namespace

uint16_t CommandLinePath(const std::string& arg, std::string& dosPath) {
    if (arg.find('/') != std::string::npos) return dos::FromHostPath(arg, dosPath);
    return dos::ExpandPath(arg, dosPath);
}

int RunListCommand(const std::vector<std::string>& args) { return RunListCommand(args, stdout, stderr); }

int RunListCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    ListOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(err, "quillery list: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), out);
        return 0;
    }

    SetConfigDefaults();
    LoadConfig();
    ShellDetect();
    // As at startup: without a Shell a configured clipboard mode becomes WP Doc.
    if (!ShellPresent() &&
        (config.outputMode == OutputMode::ClipboardAppend || config.outputMode == OutputMode::ClipboardSave)) {
        config.outputMode = OutputMode::WPDoc;
    }
    Apply(options);
    const bool clipboard =
        config.outputMode == OutputMode::ClipboardAppend || config.outputMode == OutputMode::ClipboardSave;
    if (clipboard && !ShellPresent() && !options.toStdout) {
        std::fprintf(err, "quillery list: no Shell clipboard (QUILLERY_SHELL_CLIPBOARD is not set)\n");
        return 2;
    }
    if (options.outputDirectory) {
        std::string directory;
        if (CommandLinePath(*options.outputDirectory, directory) != dos::kOk || !dos::IsDirectory(directory)) {
            std::fprintf(err, "quillery list: %s: no such directory\n", options.outputDirectory->c_str());
            return 2;
        }
        config.outputDirectory = dos::AddBackslash(directory);
    }
    RunDateText = BuildRunDateText(ProgramNow());

    HeadlessRunUi ui(err);
    MacroMessageHandler previous = SetMacroMessageHandler([&](const std::string& text) {
        std::fprintf(err, "quillery: %s: %s\n", ui.current.c_str(), text.c_str());
    });
    StreamDestination stream(out);
    ListRunOptions runOptions;
    runOptions.utf8Text = options.utf8;
    if (options.toStdout) runOptions.redirect = &stream;

    // One command lists all its macros as one Print command does.
    PrintedCount = 0;
    CancelRequest = 0;
    Listing().SetClipboardFirstSave(true);
    int status = 0;
    for (const std::string& arg : options.macros) {
        ui.current = arg;
        ui.printerReported = false;
        std::string dosPath;
        if (CommandLinePath(arg, dosPath) != dos::kOk) {
            std::fprintf(err, "quillery: %s: path not found\n", arg.c_str());
            status = 1;
            continue;
        }
        InputFileName = MacroPath(dosPath);
        OutputFileName = ListingOutputName(InputFileName, config.outputDirectory);
        if (IsFileMode(config.outputMode) && !options.toStdout && SameHostFile(InputFileName, OutputFileName)) {
            std::fprintf(err, "quillery: %s: the listing would replace the macro itself; skipped\n", arg.c_str());
            status = 1;
            continue;
        }
        const ListRunResult result = ListRun(ui, runOptions);
        if (result == ListRunResult::Declined) {
            std::fprintf(err, "quillery: %s: %s exists; skipped (--force replaces it)\n", arg.c_str(),
                         OutputFileName.c_str());
        }
        if (result == ListRunResult::PrinterFailed && !ui.printerReported) {
            std::fprintf(err, "quillery: %s: the printer reported a failure\n", arg.c_str());
        }
        if (result != ListRunResult::Listed) status = 1;
    }
    std::fflush(out);
    if (stream.Failed() || std::ferror(out)) {
        std::fprintf(err, "quillery list: writing to standard output failed\n");
        status = 1;
    }
    SetMacroMessageHandler(previous);
    return status;
}

}  // namespace quillery
