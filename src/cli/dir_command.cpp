// The headless "quillery dir": the directory list's lines on standard output.
#include "cli/dir_command.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "browser/dir_list.h"
#include "cli/archive_argument.h"
#include "cli/arguments.h"
#include "cli/directory_argument.h"
#include "cli/error_reason.h"
#include "cli/quoted_name.h"
#include "dos/dos.h"
#include "app/config_location.h"
#include "ui/cp437.h"

namespace quillery {
namespace {

constexpr std::string_view kUsage =
    "Usage: quillery dir [--long|--short] [--sort=none|name|ext|size|date|desc] [DIRECTORY]\n";

std::optional<SortOrder> SortKey(std::string_view key) {
    struct Name {
        std::string_view key;
        SortOrder order;
    };
    static constexpr Name kKeys[] = {
        {"none", SortOrder::None},     {"name", SortOrder::Name},
        {"ext", SortOrder::Extension}, {"size", SortOrder::Size},
        {"date", SortOrder::DateTime}, {"desc", SortOrder::Description},
    };
    for (const Name& n : kKeys)
        if (n.key == key) return n.order;
    return std::nullopt;
}

// The words of a list report; the reports of an empty list that carry no
// text of their own are DOS errors.
std::string ReportText(uint16_t number, std::string_view text) {
    if (!text.empty()) return std::string(text);
    if (number >= kErrDosBase && number < kErrDosBase + 256)
        return ErrorReason(static_cast<uint16_t>(number - kErrDosBase));
    return "error " + std::to_string(number);
}

}  // namespace

int RunDirCommand(const std::vector<std::string>& args) { return RunDirCommand(args, stdout, stderr); }

int RunDirCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    // The settings are read, never written back: the options choose for this run only.
    const ConfigRecord settings = LoadProgramConfig();
    DisplayMode mode = settings.displayMode;
    SortOrder order = settings.sortOrder;
    const ParsedArguments parsed = ParseArguments(args, {{"--long"}, {"--short"}, {"--sort", {}, true}});
    if (parsed.help) return AnswerHelp(out, kUsage);
    if (!parsed.Ok()) return BadUsage(err, "quillery dir", parsed.problem);
    for (const GivenOption& option : parsed.options) {
        if (option.name == "--long") {
            mode = DisplayMode::Long;
        } else if (option.name == "--short") {
            mode = DisplayMode::Short;
        } else if (option.name == "--sort") {
            const auto key = SortKey(option.value);
            if (!key) return BadUsage(err, "quillery dir", "unknown sort key " + QuotedName(option.value));
            order = *key;
        }
    }
    if (parsed.operands.size() > 1) return BadUsage(err, "quillery dir", "only one directory can be listed");
    const std::optional<std::string> argument =
        parsed.operands.empty() ? std::nullopt : std::optional<std::string>(parsed.operands[0]);
    const DirectoryArgument directory = CheckDirectoryArgument(argument.value_or(""));
    if (!directory.problem.empty()) {
        ReportNamed(err, "quillery dir", *argument, directory.problem);
        return 1;
    }

    // Every entry: the screen's memory limit is no limit of the command line.
    MacroDirList list(MacroDirList::kIndexLimit);
    bool reported = false;
    // Reports name the directory as it was given, or the one listed when none was.
    list.SetErrorProc([&](uint16_t number, std::string_view text) {
        reported = true;
        const std::string name = argument ? *argument : list.ListDirectory();
        ReportNamed(err, "quillery dir", name, ReportText(number, text));
    });
    list.SetUpperCase(true, true);
    if (mode == DisplayMode::Long) list.SetDisplayMode(DisplayMode::Long);
    list.SetSortOrder(order);
    list.SetFilter(MacroFilter, IsMacroExtension);
    list.SetDirectoryMask(directory.directory + "*.*", MacroDirList::kAllEntries);
    list.Refresh();

    // The lines are shown as the screen shows them: a description's control
    // bytes are PC glyphs, never terminal controls or line breaks.
    int writeError = 0;
    for (uint16_t i = 1; i <= list.EntryCount() && writeError == 0; ++i) {
        bool highlight = false;
        std::string line = ui::Cp437ToUtf8(list.EntryText(list.EntryAt(i), highlight), ui::ControlBytes::AsGlyphs);
        line += '\n';
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) writeError = errno;
    }
    if (std::fflush(out) != 0 && writeError == 0) writeError = errno;
    if (writeError != 0 || std::ferror(out)) {
        if (writeError == 0) writeError = EIO;
        std::fprintf(err, "quillery dir: writing to standard output failed: %s\n",
                     ErrorReason(dos::DosErrorFromErrno(writeError)).c_str());
        return 1;
    }
    if (ReportArchiveProblems(err, "quillery dir")) reported = true;
    return reported ? 1 : 0;
}

}  // namespace quillery
