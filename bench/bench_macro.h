// The macro the listing benchmarks decode: text lines mixed with key names,
// commands with captured names, variables, tabs and blanks, padded to a size.
#pragma once

#include <cstddef>
#include <string>

#include "support/macro_builder.h"

namespace quillery::bench {

inline std::string BenchMacro(size_t size, const std::string& description) {
    using namespace quillery::test;
    MacroBuilder macro;
    macro.descriptions = {description};
    std::vector<Word> body;
    while (body.size() * 2 < size - 200) {
        const auto part = Join({{Cmd(code::kAssign)}, Text("Total~"), {Var(1)}, Text("\tnext line of text\n"),
                                {KeyW(code::kBoldKey)}, Text("bold words "), {KeyW(code::kBoldKey)},
                                {Cmd(code::kLabel)}, Text("loop~\n"), {AltW('x'), CharsetW(1, 20)},
                                Text("{"), {Cmd(code::kGo)}, Text("loop~\n")});
        body.insert(body.end(), part.begin(), part.end());
    }
    macro.body = body;
    macro.padToSize = size;
    return macro.Build();
}

}  // namespace quillery::bench
