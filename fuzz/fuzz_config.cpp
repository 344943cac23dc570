// Fuzzes the configuration file: any bytes load without harm into settings
// within their ranges, and those settings saved and loaded again come back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/config.h"
#include "fuzz_input_file.h"

namespace {

const std::string& ConfigFile() {
    static const std::string path = [] {
        return quillery::fuzz::ScratchDirectory("qfuzz-cfg") + "/QUILLERY.CFG";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillery;
    const std::string& path = ConfigFile();
    setenv("QUILLERY_CONFIG", path.c_str(), 1);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    SetConfigDefaults();
    LoadConfig();
    if (static_cast<unsigned>(config.outputMode) > 5 || static_cast<unsigned>(config.sortOrder) > 5 ||
        static_cast<unsigned>(config.headerFontSize) > 2 || static_cast<unsigned>(config.displayMode) > 1)
        __builtin_trap();
    const ConfigRecord loaded = config;
    SaveConfig();
    SetConfigDefaults();
    LoadConfig();
    if (!(config == loaded)) __builtin_trap();
    return 0;
}
