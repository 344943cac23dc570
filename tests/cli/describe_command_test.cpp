/*
 * Checks the listing form of the describe command: one line per macro on standard output, with the
 * argument, a tab and the description, and one message per failed file on standard error. Each
 * test creates macros in the fixture's box, runs the command through Describe and compares both
 * streams and the exit status. A failed file gives status 1 while the others are still described;
 * bad usage gives 2.
 */
#include "cli/describe_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_command_fixture.h"

namespace quillery {
namespace {

using namespace test;

class DescribeCommandTest : public CliCommandTest {
protected:
    int Describe(std::vector<std::string> args) { return RunDescribeCommand(args, out.get(), err.get()); }
};

TEST_F(DescribeCommandTest, OneLinePerMacroWithTheArgumentAndTheDescription) {
    WriteMacro("A.WPM", Text("a"), "  Letter opener  ");
    WriteMacro("B.WPM", Text("b"));
    box.WriteFile("C.WPM", "not a macro");
    MacroBuilder encrypted;
    encrypted.encryptionKey = 7;
    encrypted.descriptions = {"secret"};
    test::WriteMacro(box.Host("D.WPM"), encrypted.Build());
    EXPECT_EQ(Describe({"A.WPM", "B.WPM", box.Host("D.WPM")}), 0) << err.Text();
    // Blanks around the stored text are trimmed, and a macro without a description keeps its tab.
    // An encrypted macro counts as success, with a notice in place of its text.
    EXPECT_EQ(out.Text(), "A.WPM\tLetter opener\nB.WPM\t\n" + box.Host("D.WPM") + "\tMacro is encrypted\n");
    EXPECT_EQ(err.Text(), "");
    // A file that is not a WordPerfect file is a failure, as for list.
    EXPECT_EQ(Describe({"C.WPM", "A.WPM"}), 1);
    EXPECT_EQ(err.Text(), "quillery: C.WPM: not a WordPerfect file\n");
}

TEST_F(DescribeCommandTest, DescriptionsAreUtf8AndControlBytesCannotBreakTheLine) {
    WriteMacro("A.WPM", Text("a"), "caf\x82\tone\nline");
    EXPECT_EQ(Describe({"A.WPM"}), 0);
    // The byte 82 becomes an accented e; tab and line feed become the glyphs U+25CB and U+25D9,
    // leaving one real tab and one real line end.
    EXPECT_EQ(out.Text(), "A.WPM\tcaf\xC3\xA9\xE2\x97\x8Bone\xE2\x97\x99line\n");
}

// The reason is given in words, for the argument as the user typed it.
TEST_F(DescribeCommandTest, AFileThatCannotBeOpenedIsReportedAndFails) {
    WriteMacro("A.WPM", Text("a"), "first");
    std::filesystem::create_directory(box.path() / "DIR.WPM");
    EXPECT_EQ(Describe({"MISSING.WPM", "A.WPM", "DIR.WPM", "NODIR/X.WPM"}), 1);
    EXPECT_EQ(out.Text(), "A.WPM\tfirst\n");
    EXPECT_EQ(err.Text(), "quillery: MISSING.WPM: no such file\n"
                          "quillery: DIR.WPM: is a directory\n"
                          "quillery: NODIR/X.WPM: no such directory\n");
}

TEST_F(DescribeCommandTest, BadUsageExitsWith2) {
    EXPECT_EQ(Describe({}), 2);
    EXPECT_EQ(Describe({"--long", "A.WPM"}), 2);
    EXPECT_EQ(out.Text(), "");
}

TEST_F(DescribeCommandTest, HelpPrintsTheUsage) {
    EXPECT_EQ(Describe({"-h"}), 0);
    EXPECT_NE(out.Text().find("quillery describe MACRO..."), std::string::npos);
}

}  // namespace
}  // namespace quillery
