// Fuzzes the description reader: prefix, index chain and description packets.
#include <cstddef>
#include <cstdint>

#include "dos/fatal.h"
#include "fuzz_input_file.h"
#include "macro/description.h"
#include "macro/prefix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillery;
    const std::string& path = fuzz::WriteInput(data, size);
    // WriteInput has installed the handler that throws on a fatal error, so such an error ends the
    // input quietly; only a description longer than kDescriptionCapacity traps.
    try {
        const std::string description = ReadDescription(path).text;
        if (description.size() > kDescriptionCapacity) __builtin_trap();
    } catch (const dos::FatalErrorThrown&) {
    }
    return 0;
}
