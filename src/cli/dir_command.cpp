// The headless "quillery dir": the directory list's lines on standard output.
#include "cli/dir_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/startup.h"
#include "browser/dir_list.h"
#include "frame/config.h"

namespace quillery {
namespace {

constexpr std::string_view kUsage =
    "usage: quillery dir [--long] [--sort=none|name|ext|size|date|desc] [DIRECTORY]\n";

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

int BadUsage(std::string_view why) {
    std::fprintf(stderr, "quillery dir: %.*s\n%.*s", static_cast<int>(why.size()), why.data(),
                 static_cast<int>(kUsage.size()), kUsage.data());
    return 2;
}

}  // namespace

int RunDirCommand(const std::vector<std::string>& args) {
    SetConfigDefaults();
    LoadConfig();
    DisplayMode mode = config.displayMode;
    SortOrder order = config.sortOrder;
    std::optional<std::string> directory;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        } else if (arg == "--long") {
            mode = DisplayMode::Long;
        } else if (arg.rfind("--sort=", 0) == 0) {
            const auto key = SortKey(std::string_view(arg).substr(7));
            if (!key) return BadUsage("unknown sort key: " + arg.substr(7));
            order = *key;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return BadUsage("unknown option: " + arg);
        } else if (directory) {
            return BadUsage("only one directory can be listed");
        } else if (arg.find('/') != std::string::npos) {
            // A host path, relative ones included, becomes its DOS form.
            directory = std::filesystem::absolute(arg).lexically_normal().string();
        } else {
            directory = arg;
        }
    }

    // The settings are read but never written back: the display mode change
    // below must not reach the configuration file.
    const ConfigRecord kept = config;
    MacroDirList list;
    bool reported = false;
    list.SetErrorProc([&reported](uint16_t number, std::string_view text) {
        reported = true;
        if (text.empty()) std::fprintf(stderr, "quillery dir: error %u\n", static_cast<unsigned>(number));
        else std::fprintf(stderr, "quillery dir: %.*s\n", static_cast<int>(text.size()), text.data());
    });
    list.SetUpperCase(true, true);
    if (mode == DisplayMode::Long) list.SetDisplayMode(DisplayMode::Long);
    list.SetSortOrder(order);
    list.SetFilter(MacroFilter);
    list.SetDirectoryMask(BuildStartDirectory(directory.value_or("")) + "*.*", MacroDirList::kAllEntries);
    list.Refresh();
    config = kept;

    for (uint16_t i = 1; i <= list.EntryCount(); ++i) {
        bool highlight = false;
        const std::string line = list.EntryText(list.EntryAt(i), highlight);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    return reported ? 1 : 0;
}

}  // namespace quillery
