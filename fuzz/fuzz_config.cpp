// Fuzzes the configuration file: any bytes load without harm into settings
// within their ranges, and those settings saved and loaded again come back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_input_file.h"
#include "settings/config_file.h"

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
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    const ConfigRecord loaded = LoadConfig(path);
    if (static_cast<unsigned>(loaded.outputMode) > 5 || static_cast<unsigned>(loaded.sortOrder) > 5 ||
        static_cast<unsigned>(loaded.headerFontSize) > 2 || static_cast<unsigned>(loaded.displayMode) > 1)
        __builtin_trap();
    if (SaveConfig(path, loaded) != 0) __builtin_trap();
    if (!(LoadConfig(path) == loaded)) __builtin_trap();
    return 0;
}
