// The screen program's fatal-error handler.
#include "app/fatal_handler.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "dos/fatal.h"
#include "frame/program_end.h"

namespace quillery {
namespace {

// Raises a fatal error in a child process, as the handler ends it, and matches stderr and exit
// code 1: the closer's line must come before the report.
TEST(FatalHandlerDeathTest, GivesTheTerminalBackThenReports) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InstallFatalHandler();
            SetTerminalCloser([] { std::fputs("terminal closed\n", stderr); });
            dos::FatalError("Seek in C:\\A.WPM", 25);
        },
        testing::ExitedWithCode(1), "terminal closed\nquillery: Seek in C:\\\\A.WPM \\(DOS error 25\\)");
}

}  // namespace
}  // namespace quillery
