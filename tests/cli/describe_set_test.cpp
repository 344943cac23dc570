// The headless "quillery describe --set" and "--set-from": UTF-8 texts stored
// as code page 437, the refusals and failures per file with status 1, texts
// that cannot be stored and bad usage with status 2 and nothing written, and
// describe's own output read back in.
#include <fstream>
#include <sys/stat.h>

#include "cli/cli_command_fixture.h"
#include "cli/describe_command.h"
#include "macro/description.h"

namespace quillery::test {
namespace {

// Checks how the describe command changes descriptions, with one text for several macros (--set)
// or a list of names and texts (--set-from). Each test creates macros in the fixture's box, runs
// the command, and reads the stored description back through DescriptionOf. Failures of single
// files or list lines give status 1 and leave the rest to be done, while a text that cannot be
// stored, bad usage or an unreadable list gives 2. The later tests feed the command's own output
// back in, so printing and parsing have to agree on names and glyphs.
class DescribeSetTest : public CliCommandTest {
protected:
    int Describe(const std::vector<std::string>& args) { return RunDescribeCommand(args, out.get(), err.get()); }
    // Reads the macro directly and not through the command's output, so the tests compare stored
    // code page 437 bytes before any conversion to UTF-8.
    std::string DescriptionOf(const std::string& name) const {
        std::string dosPath;
        EXPECT_EQ(dos::FromHostPath(box.Host(name), dosPath), dos::kOk);
        return ReadDescription(dosPath).text;
    }
};

TEST_F(DescribeSetTest, EveryMacroGetsTheTextInCodePage437) {
    WriteMacro("A.WPM", Text("a"), "Old one");
    WriteMacro("B.WPM", Text("b"));
    EXPECT_EQ(Describe({"--set", "  Écrit à la main  ", "A.WPM", "B.WPM"}), 0) << err.Text();
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(out.Text(), "");
    // Outer blanks are gone and each accented letter is one byte, 90 and 85. The literal is split
    // because "c" would otherwise be read as part of the hex escape.
    EXPECT_EQ(DescriptionOf("A.WPM"), "\x90" "crit \x85 la main");
    EXPECT_EQ(DescriptionOf("B.WPM"), "\x90" "crit \x85 la main");
    // An empty text is valid and clears the description, unlike --set with no text at all, which
    // is bad usage.
    EXPECT_EQ(Describe({"--set=", "A.WPM"}), 0);
    EXPECT_EQ(DescriptionOf("A.WPM"), "");
    // 39 characters is the longest text accepted; a test below shows 40 refused.
    EXPECT_EQ(Describe({"--set", std::string(39, 'x'), "A.WPM"}), 0);
    EXPECT_EQ(DescriptionOf("A.WPM"), std::string(39, 'x'));
}

TEST_F(DescribeSetTest, ARefusedOrFailedFileIsReportedAndTheOthersAreStillDone) {
    WriteMacro("A.WPM", Text("a"), "Old");
    MacroBuilder encrypted;
    encrypted.encryptionKey = 9;
    test::WriteMacro(box.Host("ENC.WPM"), encrypted.Build());
    box.WriteFile("TEXT.WPM", "not a macro at all");
    WriteMacro("RO.WPM", Text("r"), "Read only");
    chmod(box.Host("RO.WPM").c_str(), 0444);
    // Taken before the run, so that the checks below can show the refused files unchanged to the
    // byte.
    const std::string enc = box.ReadFile("ENC.WPM"), ro = box.ReadFile("RO.WPM");

    // The one good macro comes last, so it is changed only if the four failures before it do not
    // end the run.
    EXPECT_EQ(Describe({"--set", "New", "ENC.WPM", "TEXT.WPM", "NONE.WPM", "RO.WPM", "A.WPM"}), 1);
    EXPECT_EQ(err.Text(),
              "quillery: ENC.WPM: encrypted macro, description not changed\n"
              "quillery: TEXT.WPM: not a WordPerfect file\n"
              "quillery: NONE.WPM: no such file\n"
              "quillery: RO.WPM: writing failed, file unchanged: permission denied\n");
    EXPECT_EQ(box.ReadFile("ENC.WPM"), enc);
    EXPECT_EQ(box.ReadFile("TEXT.WPM"), "not a macro at all");
    EXPECT_EQ(box.ReadFile("RO.WPM"), ro);
    EXPECT_EQ(DescriptionOf("A.WPM"), "New");
}

TEST_F(DescribeSetTest, ATextThatCannotBeStoredIsBadUsageAndWritesNothing) {
    WriteMacro("A.WPM", Text("a"), "Old");
    const std::string before = box.ReadFile("A.WPM");
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"日本", "quillery describe: code page 437 has no U+65E5 for the text\n"},
        {"tab\there", "quillery describe: the text holds the control character U+0009\n"},
        {std::string(40, 'x'), "quillery describe: the text is longer than 39 characters\n"},
        {"\xC3", "quillery describe: the text is not valid UTF-8\n"},
    };
    for (const Case& c : cases) {
        // A fresh stream per case keeps each message apart, so it can be compared whole. For the
        // first case the message names U+65E5, the first of the two characters that cannot be
        // stored.
        CapturedStream e;
        EXPECT_EQ(RunDescribeCommand({"--set", c.text, "A.WPM"}, out.get(), e.get()), 2);
        EXPECT_EQ(e.Text(), c.message);
    }
    // In order: a text but no macro, --set with nothing after it, a list together with a macro,
    // both sources of text at once, and an unknown option.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--set", "x"}, {"--set"}, {"--set-from=list.txt", "A.WPM"}, {"--set", "x", "--set-from=l", "A.WPM"},
             {"--set", "x", "--bogus", "A.WPM"}})
        EXPECT_EQ(Describe(args), 2) << args[0];
    EXPECT_EQ(box.ReadFile("A.WPM"), before);
}

TEST_F(DescribeSetTest, SetFromReadsDescribesOwnOutputBack) {
    WriteMacro("A.WPM", Text("a"), "First");
    MacroBuilder glyph;
    glyph.descriptions = {"Smile \x01 here"};
    test::WriteMacro(box.Host("B.WPM"), glyph.Build());
    WriteMacro("C.WPM", Text("c"), "Third");
    ASSERT_EQ(Describe({"A.WPM", "B.WPM", "C.WPM"}), 0);
    const std::string listed = out.Text();
    // The stored byte 01 is printed as U+263A, and reading the list back has to turn that glyph
    // into 01 again.
    EXPECT_EQ(listed, "A.WPM\tFirst\nB.WPM\tSmile \u263A here\nC.WPM\tThird\n");

    // Edited by hand: one text changed, one line broken, one with a CR LF end.
    std::ofstream("list.txt", std::ios::binary) << "A.WPM\tFirst, edited\r\n"
                                                << "B.WPM\tSmile \u263A here\n"
                                                << "\n"
                                                << "no tab on this line\n"
                                                << "C.WPM\t\n";
    // The empty third line is skipped without a message but still counted, so the broken line is
    // number 4. The lines around it take effect: the CR of the first is not stored, and an empty
    // text after the tab clears the description of C.WPM.
    EXPECT_EQ(Describe({"--set-from=list.txt"}), 1);
    EXPECT_EQ(err.Text(), "quillery: list.txt:4: not NAME<TAB>TEXT\n");
    EXPECT_EQ(DescriptionOf("A.WPM"), "First, edited");
    EXPECT_EQ(DescriptionOf("B.WPM"), "Smile \x01 here");
    EXPECT_EQ(DescriptionOf("C.WPM"), "");

    CapturedStream e;
    // A list that cannot be read gives status 2, whereas a bad line within a list gives 1.
    EXPECT_EQ(RunDescribeCommand({"--set-from", "missing.txt"}, out.get(), e.get()), 2);
    EXPECT_EQ(e.Text().rfind("quillery describe: missing.txt: ", 0), 0u) << e.Text();
}

// Host names that hold terminal controls or a line end are printed quoted,
// in messages too, and the quoted name reads back to the same file: the
// name ending in a line end and "B.WPM" cannot set B.WPM's description.
TEST_F(DescribeSetTest, NamesWithControlBytesArePrintedQuotedAndReadBack) {
    WriteMacro("B.WPM", Text("b"), "Bee");
    // Printed raw, the second name would put "B.WPM" at the start of a line of its own, looking
    // like an entry for that macro. The first literal is split so that the "2" does not join the
    // hex escape.
    const std::string title = "t\x1B]0;owned\x07\x9B" "2J.wpm", broken = "x\nB.WPM";
    WriteMacro(title, Text("t"), "Title");
    WriteMacro(broken, Text("x"), "Broken");
    const std::string titleArg = "./" + title, brokenArg = "./" + broken;
    ASSERT_EQ(Describe({titleArg, brokenArg, "B.WPM"}), 0) << err.Text();
    const std::string listed = out.Text();
    EXPECT_EQ(listed, "$'./t\\x1b]0;owned\\a\\x9b2J.wpm'\tTitle\n"
                      "$'./x\\nB.WPM'\tBroken\n"
                      "B.WPM\tBee\n");

    std::string edited = listed;
    // Changes the two texts and leaves the quoted names as printed, so the run below depends on
    // reading those names back.
    for (const char* old : {"Title", "Broken"}) edited.replace(edited.find(old), std::string(old).size(), "New");
    // The temporary stream is closed at the end of this statement, so the list is complete on disk
    // before the command opens it.
    std::ofstream("list.txt", std::ios::binary) << edited;
    EXPECT_EQ(Describe({"--set-from=list.txt"}), 0) << err.Text();
    EXPECT_EQ(DescriptionOf(title), "New");
    EXPECT_EQ(DescriptionOf(broken), "New");
    // The old text shows that the tail of the broken name was not taken for this macro.
    EXPECT_EQ(DescriptionOf("B.WPM"), "Bee");

    // Every message names the file in the same form.
    CapturedStream e;
    box.WriteFile("bad\x1B.wpm", "not a macro");
    EXPECT_EQ(RunDescribeCommand({"./bad\x1B.wpm", "./gone\r.wpm"}, out.get(), e.get()), 1);
    EXPECT_EQ(e.Text(), "quillery: $'./bad\\x1b.wpm': not a WordPerfect file\n"
                        "quillery: $'./gone\\r.wpm': no such file\n");
    std::ofstream("bad.txt", std::ios::binary) << "$'./open\tText\n";
    CapturedStream e2;
    // The quote opened in the list is not closed before the tab, so the line is reported and no
    // file name is taken from it.
    EXPECT_EQ(RunDescribeCommand({"--set-from=bad.txt"}, out.get(), e2.get()), 1);
    EXPECT_EQ(e2.Text(), "quillery: bad.txt:1: the name is not a well-formed $'...' text\n");
}

}  // namespace
}  // namespace quillery::test
