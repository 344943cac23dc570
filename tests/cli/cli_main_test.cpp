// The command line: which program part the arguments select, and the exit
// statuses of help, version and bad usage.
#include "cli/cli_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/fatal.h"

namespace quillery {
namespace {

TEST(ParseCommandLine, Table) {
    using Args = std::vector<std::string>;
    struct Case {
        Args args;
        CliAction action;
        bool mono;
        std::string directory;
        Args commandArgs;
    };
    const Case cases[] = {
        {{}, CliAction::FullScreen, false, "", {}},
        {{"C:\\MACROS"}, CliAction::FullScreen, false, "C:\\MACROS", {}},
        {{"--mono"}, CliAction::FullScreen, true, "", {}},
        {{"/home/ann/macros", "--mono"}, CliAction::FullScreen, true, "/home/ann/macros", {}},
        {{"--", "--mono"}, CliAction::FullScreen, false, "--mono", {}},
        {{"./list"}, CliAction::FullScreen, false, "./list", {}},
        {{"--mono", "list"}, CliAction::FullScreen, true, "list", {}},
        {{"list", "--mode=text", "A.WPM"}, CliAction::List, false, "", {"--mode=text", "A.WPM"}},
        {{"describe", "A.WPM", "B.WPM"}, CliAction::Describe, false, "", {"A.WPM", "B.WPM"}},
        {{"dir", "--long", "--help"}, CliAction::Dir, false, "", {"--long", "--help"}},
        {{"dir"}, CliAction::Dir, false, "", {}},
        {{"--help"}, CliAction::Help, false, "", {}},
        {{"-h"}, CliAction::Help, false, "", {}},
        {{"--mono", "--version"}, CliAction::Version, true, "", {}},
        {{"--colour"}, CliAction::UsageError, false, "", {}},
        {{"-x", "C:\\"}, CliAction::UsageError, false, "", {}},
        {{"A", "B"}, CliAction::UsageError, false, "", {}},
    };
    for (const auto& k : cases) {
        std::string joined;
        for (const auto& a : k.args) joined += "[" + a + "]";
        SCOPED_TRACE(joined);
        const CliRequest r = ParseCommandLine(k.args);
        EXPECT_EQ(r.action, k.action);
        EXPECT_EQ(r.mono, k.mono);
        EXPECT_EQ(r.directory, k.directory);
        EXPECT_EQ(r.commandArgs, k.commandArgs);
        EXPECT_EQ(r.error.empty(), k.action != CliAction::UsageError);
    }
}

TEST(CliMain, UnknownOptionIsBadUsageOnStandardError) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = CliMain({"--colour"}, {});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("--colour"), std::string::npos);
    EXPECT_NE(err.find("Usage: quillery"), std::string::npos);
}

TEST(CliMain, HelpAndVersionGoToStandardOutput) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(CliMain({"--version"}, {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Quillery 1.5\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(CliMain({"--help"}, {}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), UsageText());
}

TEST(CliMain, NoTerminalEndsWithAMessage) {
    bool asked = false, mono = false;
    TerminalAccess access;
    access.open = [&](bool m) -> std::unique_ptr<ui::Terminal> {
        asked = true;
        mono = m;
        return nullptr;
    };
    testing::internal::CaptureStderr();
    const dos::FatalHandler previous = dos::SetFatalHandler(nullptr);
    EXPECT_EQ(CliMain({"--mono"}, access), 1);
    dos::SetFatalHandler(previous);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("terminal"), std::string::npos);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(mono);
}

}  // namespace
}  // namespace quillery
