// Fuzzes the description rewrite on the fault-injecting DOS layer. The input's
// first byte chooses a host call kind, the second which call of that kind
// fails (0: none), the third the length of the new text that follows; the
// rest is the macro file. Afterwards the file is the old one byte for byte,
// or, when the rewrite reports success, the new one: the prefix and index as
// they were but for the body pointer, the text and its NUL at 56, and the old
// body behind them. No temporary file is left.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/fatal.h"
#include "dos/fault_injection.h"
#include "fuzz_input_file.h"
#include "macro/description_rewrite.h"

namespace {

using namespace quillery;

std::vector<uint8_t> ReadHost(const std::string& dosPath) {
    std::string host;
    if (dos::ToHostPath(dosPath, host) != dos::kOk) __builtin_trap();
    std::FILE* f = std::fopen(host.c_str(), "rb");
    if (f == nullptr) __builtin_trap();
    std::vector<uint8_t> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

// The new file the rewrite of old with text must leave.
bool IsRewritten(const std::vector<uint8_t>& old, const std::string& text, const std::vector<uint8_t>& now) {
    if (old.size() < 56 || now.size() < 56 + text.size() + 1) return false;
    const uint32_t oldBody = Le32(old, 4);
    const uint32_t newBody = static_cast<uint32_t>(56 + text.size() + 1);
    if (Le32(now, 4) != newBody || oldBody > old.size()) return false;
    // The identifier and the fixed fields after the body pointer stay.
    if (!std::equal(old.begin(), old.begin() + 4, now.begin()) || !std::equal(old.begin() + 8, old.begin() + 16, now.begin() + 8))
        return false;
    if (std::memcmp(text.data(), now.data() + 56, text.size()) != 0 || now[56 + text.size()] != 0) return false;
    return std::equal(old.begin() + oldBody, old.end(), now.begin() + newBody, now.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const auto kind = static_cast<dos::FaultCall>(data[0] % 6);
    const unsigned nth = data[1] % 8;
    const size_t textLength = std::min<size_t>(data[2] % 48, size - 3);
    const std::string text(reinterpret_cast<const char*>(data + 3), textLength);
    const std::string& path = fuzz::WriteInput(data + 3 + textLength, size - 3 - textLength);
    const std::vector<uint8_t> old(data + 3 + textLength, data + size);
    std::string hostDir;
    if (dos::ToHostPath(path, hostDir) != dos::kOk) __builtin_trap();
    hostDir = std::filesystem::path(hostDir).parent_path().string();

    DescriptionRewrite result;
    dos::ClearFaults();
    if (nth != 0) dos::InjectFault(kind, nth, kind == dos::FaultCall::Write ? dos::kDiskFull : dos::kGeneralFailure);
    try {
        result = RewriteDescriptionPacket(path, text);
    } catch (const dos::FatalErrorThrown&) {
        result.outcome = DescriptionRewrite::Outcome::ReadFailed;
    }
    dos::ClearFaults();

    const std::vector<uint8_t> now = ReadHost(path);
    if (result.Ok() && !IsRewritten(old, text, now)) fuzz::Fail("the rewritten file is not the new one");
    if (!result.Ok() && now != old) fuzz::Fail("a failed rewrite changed the file");
    if (result.Ok() && textLength > kRewrittenDescriptionMax) fuzz::Fail("a text too long was written");
    const auto entries = std::distance(std::filesystem::directory_iterator(hostDir), std::filesystem::directory_iterator{});
    if (entries != 1) fuzz::Fail("a temporary file was left");
    return 0;
}
