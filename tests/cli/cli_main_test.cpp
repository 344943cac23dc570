// The command line: which program part the arguments select, the exit
// statuses of help, version and bad usage, and the full-screen program's
// refusals before the screen starts (a start directory that is none, no
// terminal on standard input or output).
#include "cli/cli_main.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "dos/fatal.h"
#include "support/sandbox.h"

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
        {{"--mono=yes"}, CliAction::UsageError, false, "", {}},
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

// The keys a desktop may keep are listed with their second ways in.
TEST(CliMain, HelpListsTheSecondWaysIn) {
    const std::string usage = UsageText();
    for (const char* way : {"Alt-F5 (mark all) F5", "Ctrl-F1 (DOS menu) F2", "Shift-F1 (setup) Ctrl-O",
                            "Shift-F7 (print the directory list) Ctrl-P"})
        EXPECT_NE(usage.find(way), std::string::npos) << way;
}

// The full-screen program with standard input and output on chosen
// descriptors: a pseudo-terminal, a pipe or a file of the sandbox. Every run
// asks a terminal access that records the request and gives no terminal.
class FullScreenStreams : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("QUILLERY_DRIVES");
        unsetenv("NO_COLOR");
        setenv("QUILLERY_CONFIG", box.Host("QUILLERY.CFG").c_str(), 1);
        access.open = [this](bool m, bool wantMouse) -> std::unique_ptr<ui::Terminal> {
            asked = true;
            mono = m;
            mouse = wantMouse;
            return nullptr;
        };
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pipeIn = fds[0];
        close(fds[1]);
        fileOut = open(box.Host("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fileOut, 0);
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            pty = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
    void TearDown() override {
        for (int fd : {pipeIn, fileOut, pty, master})
            if (fd >= 0) close(fd);
        unsetenv("QUILLERY_CONFIG");
    }

    // Runs the command line with standard input on in and standard output on
    // out; standard error is read back. The three are put back afterwards.
    int Run(const std::vector<std::string>& args, int in, int out) {
        asked = false;
        std::fflush(stdout);
        const int savedIn = dup(STDIN_FILENO), savedOut = dup(STDOUT_FILENO);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        testing::internal::CaptureStderr();
        const dos::FatalHandler previous = dos::SetFatalHandler(nullptr);
        const int status = CliMain(args, access);
        dos::SetFatalHandler(previous);
        err = testing::internal::GetCapturedStderr();
        std::fflush(stdout);
        dup2(savedIn, STDIN_FILENO);
        dup2(savedOut, STDOUT_FILENO);
        close(savedIn);
        close(savedOut);
        return status;
    }

    test::Sandbox box;
    TerminalAccess access;
    bool asked = false, mono = false, mouse = false;
    std::string err;
    int pipeIn = -1, fileOut = -1, master = -1, pty = -1;
};

TEST_F(FullScreenStreams, OnATerminalTheTerminalIsAskedFor) {
    if (pty < 0) GTEST_SKIP() << "no pseudo-terminal to be had";
    EXPECT_EQ(Run({"--mono", box.path().string()}, pty, pty), 1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(mono);
    EXPECT_NE(err.find("cannot use this terminal"), std::string::npos) << err;
}

// The mouse is asked for unless --no-mouse or QUILLERY_NO_MOUSE says not to.
TEST_F(FullScreenStreams, NoMouseAndItsVariableLeaveTheMouseAlone) {
    if (pty < 0) GTEST_SKIP() << "no pseudo-terminal to be had";
    unsetenv("QUILLERY_NO_MOUSE");
    Run({box.path().string()}, pty, pty);
    EXPECT_TRUE(mouse);
    Run({"--no-mouse", box.path().string()}, pty, pty);
    EXPECT_FALSE(mouse);
    setenv("QUILLERY_NO_MOUSE", "1", 1);
    Run({box.path().string()}, pty, pty);
    unsetenv("QUILLERY_NO_MOUSE");
    EXPECT_FALSE(mouse);
}

// Without a terminal on standard input or output the program says so and
// ends with 1, before any byte reaches standard output.
TEST_F(FullScreenStreams, AStreamThatIsNoTerminalIsRefusedWithStatusOne) {
    if (pty < 0) GTEST_SKIP() << "no pseudo-terminal to be had";
    struct Case {
        int in, out;
        std::string err;
    };
    const std::string tail = " is not a terminal: the full-screen program needs one "
                             "(quillery dir, list and describe work without)\n";
    const Case cases[] = {
        {pipeIn, pty, "quillery: standard input" + tail},
        {pty, fileOut, "quillery: standard output" + tail},
        {pipeIn, fileOut, "quillery: standard input" + tail},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({box.path().string()}, c.in, c.out), 1) << c.err;
        EXPECT_FALSE(asked) << c.err;
        EXPECT_EQ(err, c.err);
    }
    EXPECT_EQ(box.ReadFile("out"), "");
}

// A start directory that is none is bad usage, named as given with the
// reason, whatever the streams are.
TEST_F(FullScreenStreams, AStartDirectoryThatIsNoneIsBadUsage) {
    box.WriteFile("LETTER.WPM", "x");
    const std::string file = box.Host("LETTER.WPM");
    struct Case {
        std::string argument, err;
    };
    const Case cases[] = {
        {"frobnicate", "quillery: frobnicate: no such directory\n"},
        {box.Host("gone/deeper"), "quillery: " + box.Host("gone/deeper") + ": no such directory\n"},
        {file, "quillery: " + file + ": not a directory\n"},
        {"Q:\\MACROS", "quillery: Q:\\MACROS: no such drive\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({c.argument}, pipeIn, fileOut), 2) << c.argument;
        EXPECT_FALSE(asked) << c.argument;
        EXPECT_EQ(err, c.err);
    }
    EXPECT_EQ(box.ReadFile("out"), "");
}

}  // namespace
}  // namespace quillery
