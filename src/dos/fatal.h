// The one path for errors the program cannot go on from (a failed seek, size
// query or read on an open file, a failed write of listing output): it reports
// and ends the program. The frame installs a handler that restores the
// terminal first; tests install one that throws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quillery::dos {

// Called with the report text ("<what> (DOS error <n>)"); must not return
// normally (exit, or throw).
using FatalHandler = std::function<void(const std::string& report)>;

// Installs a handler; returns the previous one. The default writes the report
// to standard error and exits with status 1.
FatalHandler SetFatalHandler(FatalHandler handler);

[[noreturn]] void FatalError(const std::string& what, uint16_t dosError);

// Thrown by the handler that tests install (see TestFatalHandler).
struct FatalErrorThrown {
    std::string report;
};
// A handler that throws FatalErrorThrown, for tests.
void TestFatalHandler(const std::string& report);

}  // namespace quillery::dos
