// Bytes written as hex pairs in tests: Hex("C3 0C C3").
#pragma once

#include <string>
#include <string_view>

namespace quillery::test {

inline std::string Hex(std::string_view hex) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); ++i) {
        if (hex[i] == ' ') continue;
        out.push_back(static_cast<char>(digit(hex[i]) << 4 | digit(hex[i + 1])));
        ++i;
    }
    return out;
}

}  // namespace quillery::test
