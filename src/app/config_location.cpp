// Where the program's configuration file lives.
#include "app/config_location.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "settings/config_file.h"
#include "ui/program_location.h"

namespace quillery {
namespace {

constexpr char kConfigFileName[] = "QUILLERY.CFG";

std::string PerUserConfigPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/quillery/" + kConfigFileName;
}

struct Location {
    std::string path;
    bool perUser = false;  // the per-user default, whose directory may not exist yet
};

Location FindLocation() {
    if (const char* env = std::getenv("QUILLERY_CONFIG"); env && *env) return {env, false};
    // An installed program keeps its settings per user even where it may
    // write its own directory (root, or a prefix in the home directory).
    const std::string exeDir = ui::ExecutableDirectory();
    if (!exeDir.empty() && !ui::RunsFromInstalledTree(exeDir) && ::access(exeDir.c_str(), W_OK) == 0)
        return {exeDir + "/" + kConfigFileName, false};
    return {PerUserConfigPath(), true};
}

}  // namespace

std::string ConfigFilePath() { return FindLocation().path; }

ConfigRecord LoadProgramConfig() { return LoadConfig(ConfigFilePath()); }

void SaveProgramConfig(const ConfigRecord& settings) {
    const Location location = FindLocation();
    if (location.perUser) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(location.path).parent_path(), ec);
    }
    SaveConfig(location.path, settings);
}

}  // namespace quillery
