// The headless "quillery dir": the directory list's lines on standard output.
#include "cli/dir_command.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "browser/dir_list.h"
#include "cli/archive_argument.h"
#include "cli/directory_argument.h"
#include "cli/error_reason.h"
#include "cli/quoted_name.h"
#include "dos/dos.h"
#include "frame/config.h"
#include "ui/cp437.h"

namespace quillery {
namespace {

constexpr std::string_view kUsage =
    "usage: quillery dir [--long|--short] [--sort=none|name|ext|size|date|desc] [DIRECTORY]\n";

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

int BadUsage(std::FILE* err, std::string_view why) {
    std::fprintf(err, "quillery dir: %.*s\n%.*s", static_cast<int>(why.size()), why.data(),
                 static_cast<int>(kUsage.size()), kUsage.data());
    return 2;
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
    SetConfigDefaults();
    LoadConfig();
    DisplayMode mode = config.displayMode;
    SortOrder order = config.sortOrder;
    std::optional<std::string> argument;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), out);
            return 0;
        } else if (arg == "--long") {
            mode = DisplayMode::Long;
        } else if (arg == "--short") {
            mode = DisplayMode::Short;
        } else if (arg.rfind("--sort=", 0) == 0) {
            const auto key = SortKey(std::string_view(arg).substr(7));
            if (!key) return BadUsage(err, "unknown sort key: " + QuotedName(arg.substr(7)));
            order = *key;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return BadUsage(err, "unknown option: " + QuotedName(arg));
        } else if (argument) {
            return BadUsage(err, "only one directory can be listed");
        } else {
            argument = arg;
        }
    }
    const DirectoryArgument directory = CheckDirectoryArgument(argument.value_or(""));
    if (!directory.problem.empty()) {
        ReportNamed(err, "quillery dir", *argument, directory.problem);
        return 1;
    }

    // The settings are read but never written back: the display mode change
    // below must not reach the configuration file.
    const ConfigRecord kept = config;
    MacroDirList list;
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
    config = kept;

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
