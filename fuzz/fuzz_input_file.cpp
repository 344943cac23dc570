// The fuzz targets' input file.
#include "fuzz_input_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "dos/dos.h"
#include "dos/fatal.h"

namespace quillery::fuzz {

namespace {

std::vector<std::string>& ScratchDirectories() {
    static std::vector<std::string> dirs;
    return dirs;
}

void RemoveScratchDirectories() {
    for (const std::string& dir : ScratchDirectories()) {
        // With an error code passed, a failed removal does not throw, and the remaining
        // directories are still tried.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
}

}  // namespace

std::string ScratchDirectory(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    // The empty list means the handler is registered once. Asking for the list first also
    // constructs it before the registration; exit undoes these in reverse order, so the handler
    // runs while the list still exists.
    if (ScratchDirectories().empty()) std::atexit(RemoveScratchDirectories);
    ScratchDirectories().push_back(pattern);
    return pattern;
}

namespace {

struct Place {
    std::string hostDir;
    std::string dosDir;
    std::string input;
};

Place& Setup() {
    static Place place = [] {
        Place p;
        p.hostDir = ScratchDirectory("qfuzz");
        // Must precede InitDrives, so that a drive mapping inherited from the environment does not
        // shape the run.
        unsetenv("QUILLERY_DRIVES");
        dos::InitDrives();
        if (dos::FromHostPath(p.hostDir, p.dosDir) != dos::kOk) std::abort();
        p.input = p.dosDir + "\\INPUT.WPM";
        // A fatal error is an answer of the program, not a crash: it throws.
        dos::SetFatalHandler(dos::TestFatalHandler);
        return p;
    }();
    return place;
}

}  // namespace

// Opening with "wb" truncates the file, so a shorter input keeps no tail of the previous one, and
// an empty input leaves an empty file. The returned reference stays valid because the place is
// static.
const std::string& WriteInput(const uint8_t* data, size_t size) {
    Place& place = Setup();
    std::FILE* f = std::fopen((place.hostDir + "/INPUT.WPM").c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return place.input;
}

// Only forms the path and creates no file; it runs the setup itself if no input has been written
// yet.
std::string SiblingPath(const std::string& name) { return Setup().dosDir + "\\" + name; }

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    __builtin_trap();
}

}  // namespace quillery::fuzz
