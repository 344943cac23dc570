// The WordPerfect Shell stand-in: presence, clipboard file, switch and leave answers.
#include "frame/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/sandbox.h"
#include "ui/fake_terminal.h"

namespace quillery {
namespace {

class ShellStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("QUILLERY_SHELL_CLIPBOARD", box.Host("CLIP.TXT").c_str(), 1);
        ShellDetect();
    }
    void TearDown() override {
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        unsetenv("QUILLERY_SHELL_GO");
        unsetenv("QUILLERY_SHELL_LEAVE");
        ShellDetect();
    }
    test::Sandbox box;
};

// Does without the fixture, whose SetUp would make a Shell present. A variable that is set but
// empty counts the same as one that is missing.
TEST(ShellAbsent, NoClipboardFileMeansNoShell) {
    unsetenv("QUILLERY_SHELL_CLIPBOARD");
    ShellDetect();
    EXPECT_FALSE(ShellPresent());
    setenv("QUILLERY_SHELL_CLIPBOARD", "", 1);
    ShellDetect();
    EXPECT_FALSE(ShellPresent());
    unsetenv("QUILLERY_SHELL_CLIPBOARD");
}

TEST_F(ShellStandIn, TheClipboardIsTheNamedFile) {
    EXPECT_TRUE(ShellPresent());
    EXPECT_EQ(ClipboardPath(), box.Host("CLIP.TXT"));
    unsetenv("QUILLERY_SHELL_CLIPBOARD");
    ShellDetect();
    EXPECT_EQ(ClipboardPath(), "");
}

TEST_F(ShellStandIn, GoAnswersWithTheCommandsExitStatus) {
    struct Case {
        const char* command;
        uint8_t answer;
    };
    const Case cases[] = {
        {"exit 0", 0}, {"exit 1", 1}, {"exit 2", 2}, {"exit 3", 3},
        {"exit 9", 1},  // not an answer the Shell gives: refused
    };
    // Statuses 0 to 3 come back unchanged, while 9 becomes 1, the same answer as when no command
    // is set.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        setenv("QUILLERY_SHELL_GO", k.command, 1);
        EXPECT_EQ(ShellGo(), k.answer);
    }
}

TEST_F(ShellStandIn, GoWithoutACommandIsRefused) {
    unsetenv("QUILLERY_SHELL_GO");
    EXPECT_EQ(ShellGo(), 1);
}

TEST_F(ShellStandIn, GoHandsTheTerminalToTheCommand) {
    ui::FakeTerminalScope scope;
    setenv("QUILLERY_SHELL_GO", "exit 0", 1);
    EXPECT_EQ(ShellGo(), 0);
    // The count of one shows that the terminal was suspended for the command, and only once.
    EXPECT_EQ(scope.terminal().Suspends(), 1);
}

TEST_F(ShellStandIn, LeaveAnswer) {
    struct Case {
        const char* value;  // null: unset
        uint8_t answer;
    };
    // Text that is no number gives 0, just like an unset variable, and 255 is the largest value
    // the uint8_t answer can hold.
    const Case cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"255", 255}, {"soon", 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value ? k.value : "unset");
        if (k.value) setenv("QUILLERY_SHELL_LEAVE", k.value, 1); else unsetenv("QUILLERY_SHELL_LEAVE");
        EXPECT_EQ(ShellLeave(), k.answer);
    }
}

}  // namespace
}  // namespace quillery
