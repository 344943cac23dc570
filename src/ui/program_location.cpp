// The executable's directory and the data files found from it.
#include "ui/program_location.h"

#include <filesystem>

// Both are set by the build: the data directory of the configured prefix, and
// the path from the install's program directory to its data directory.
#ifndef QUILLERY_DATA_DIR
#define QUILLERY_DATA_DIR "/usr/local/share/quillery"
#endif
#ifndef QUILLERY_DATA_FROM_BIN
#define QUILLERY_DATA_FROM_BIN "../share/quillery"
#endif

namespace quillery::ui {

namespace fs = std::filesystem;

std::string ExecutableDirectory() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::string DataDirectoryBeside(const std::string& exeDir) {
    if (exeDir.empty()) return {};
    return (fs::path(exeDir) / QUILLERY_DATA_FROM_BIN).lexically_normal().string();
}

bool RunsFromInstalledTree(const std::string& exeDir) {
    std::error_code ec;
    const std::string data = DataDirectoryBeside(exeDir);
    return !data.empty() && fs::is_directory(data, ec);
}

std::string LocateDataFile(const std::string& exeDir, std::string_view fileName) {
    std::error_code ec;
    const std::string name(fileName);
    const fs::path beside = exeDir.empty() ? fs::path(name) : fs::path(exeDir) / name;
    if (fs::is_regular_file(beside, ec)) return beside.string();
    if (!exeDir.empty()) {
        const fs::path relative = fs::path(DataDirectoryBeside(exeDir)) / name;
        if (fs::is_regular_file(relative, ec)) return relative.string();
    }
    const fs::path configured = fs::path(QUILLERY_DATA_DIR) / name;
    if (fs::is_regular_file(configured, ec)) return configured.string();
    return beside.string();
}

std::string LocateHelpFile(std::string_view fileName) {
    return LocateDataFile(ExecutableDirectory(), fileName);
}

}  // namespace quillery::ui
