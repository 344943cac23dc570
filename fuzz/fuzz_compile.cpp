// Fuzzes the compiler both ways: the input as a macro, whose listing must
// compile without an error into a macro that lists byte for byte the same;
// and the input as source text, which must compile (or fail with messages)
// without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/compile_command.h"
#include "dos/replacing_write.h"
#include "fuzz_input_file.h"
#include "macro/macro_compiler.h"
#include "macro/macro_writer.h"
#include "macro/prefix.h"

namespace {

using namespace quillery;

void CheckRoundTrip(const uint8_t* data, size_t size) {
    const std::string& input = fuzz::WriteInput(data, size);
    std::string listing, why;
    if (!ListAsSource(input, listing, why)) return;
    const PrefixFields prefix = ParsePrefix(data, size);
    CompileOptions options;
    options.productType = prefix.productType;
    const CompiledBody body = CompileSource(SourceCharacters(listing), options);
    if (body.Failed()) std::abort();
    const std::string file = NewMacroFile(prefix, "", body.bytes);
    static const std::string compiled = fuzz::SiblingPath("COMPILED.WPM");
    dos::ReplacingWrite write;
    if (write.Begin(compiled) != 0 || write.Write(file.data(), file.size()) != 0 || write.Commit() != 0) std::abort();
    std::string again;
    if (!ListAsSource(compiled, again, why) || again != listing) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRoundTrip(data, size);
    CompileOptions options;
    options.productType = size == 0 ? 1 : data[0];
    options.strict = size > 1 && (data[1] & 1) != 0;
    const CompiledBody body =
        CompileSource(SourceCharacters(std::string_view(reinterpret_cast<const char*>(data), size)), options);
    if (body.bytes.size() > options.maxBodyBytes || (body.bytes.size() & 1) != 0) std::abort();
    return 0;
}
