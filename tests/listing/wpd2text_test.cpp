// WordPerfect's document readers must accept our documents: libwpd's
// wpd2text reads WP Doc and Presentation listings and finds their lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "list_run_fixture.h"

namespace quillery {
namespace {

using namespace test;

// The shell's own lookup gives the answer: "command -v" exits with 0 only when it can resolve the
// name, and its output is thrown away.
bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The text wpd2text extracts, and its exit status.
std::string Extract(const std::string& hostPath, int& status) {
    std::string out;
    // The single quotes keep a path with blanks one argument. Standard error is merged into the
    // text, so a failing run explains itself in the message of the assertion.
    std::FILE* pipe = popen(("wpd2text '" + hostPath + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // Called only after the output was read to its end, so the child is never cut off while
    // writing. The value is a wait status, not the plain exit code; 0 still means a normal exit
    // with 0.
    status = pclose(pipe);
    return out;
}

TEST_F(ListRunTest, Wpd2textAcceptsDocumentListings) {
    if (!OnPath("wpd2text")) GTEST_SKIP() << "wpd2text is not installed";
    const auto body = Join({Text("First line\n"), {Cmd(code::kAssign)}, Text("Total~5\n"),
                            {KeyW(code::kBoldKey)}, Text("\tTabbed and spaced\n"), {Var(3)}});
    for (OutputMode mode : {OutputMode::WPDoc, OutputMode::Presentation}) {
        for (bool options : {false, true}) {
            settings.outputMode = mode;
            settings.lineNumbers = options;
            settings.boldCommands = options;
            settings.genuineTabs = options;
            settings.dotForSpace = false;
            settings.crossReference = options;
            settings.tabSet = options ? 1 : 2;
            settings.verifyOverwrite = false;
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " options " << options);
            // Must be an ASSERT: without a fresh listing the extraction below would say nothing
            // about this combination.
            ASSERT_EQ(List("WPD.WPM", body), ListRunResult::Listed);
            int status = 0;
            const std::string text = Extract(box.Host("WPD.LST"), status);
            EXPECT_EQ(status, 0) << text;
            for (const char* line : {"First line", "{ASSIGN}Total~5", "{Bold}", "Tabbed and spaced", "{VAR 3}"}) {
                EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
            }
            // The cross-reference is switched on together with the other options, and its report
            // heading begins with this word.
            if (options) {
                EXPECT_NE(text.find("Variable"), std::string::npos) << text;
            }
        }
    }
}

}  // namespace
}  // namespace quillery
