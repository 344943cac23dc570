// The fatal error path.
#include "dos/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace quillery::dos {
namespace {

// Keeps one process-wide handler, built on first use, which SetFatalHandler swaps and FatalError
// calls before its own message and exit.
FatalHandler& Handler() {
    static FatalHandler handler;
    return handler;
}

}  // namespace

FatalHandler SetFatalHandler(FatalHandler handler) {
    FatalHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void FatalError(const std::string& what, uint16_t dosError) {
    const std::string report = what + " (DOS error " + std::to_string(dosError) + ")";
    // An empty handler is skipped; one that returns falls through to the exit, which keeps the
    // noreturn promise.
    if (Handler()) Handler()(report);
    std::fprintf(stderr, "quillery: %s\n", report.c_str());
    std::exit(1);
}

void TestFatalHandler(const std::string& report) { throw FatalErrorThrown{report}; }

}  // namespace quillery::dos
