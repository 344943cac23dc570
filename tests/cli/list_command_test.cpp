/*
 * Runs the list command in process on macros built in the fixture's box folder, then compares exit
 * status, messages and output bytes. A test writes its macros first, along with any configuration
 * record or the environment variables that name the clipboard and printer files, because
 * RunListCommand must find them when it is called. Status 0 means the macros were listed, 1 that a
 * file failed or was skipped, and 2 that the arguments were refused. The fixture's out and err
 * keep what earlier calls in the same test wrote, so loops that match messages or output exactly
 * use a CapturedStream per run.
 */
#include "cli/list_command.h"
#include "cli/quoted_name.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli_command_fixture.h"

namespace quillery {
namespace {

using namespace test;

// The day of the month fills two columns, hence the two blanks before the 4. At 36 characters the
// date leaves 20 of its 56 columns to padding.
constexpr char kDate[] = "Saturday, December  4, 1993 10:13 am";

// Builds the page header expected above a text listing. The name must have at most 12 characters:
// the padding is an unsigned subtraction, and a longer name would wrap it to a huge count.
std::string Header(const std::string& name) {
    // 12 columns of name, the date centred in 56, "Page 1" right-aligned in 11.
    const size_t before = (56 - std::string(kDate).size()) / 2;
    // For A.WPM this gives 7 blanks after the name, then 10 + 36 + 10 columns for the date and 11
    // for the page. The text is 79 columns wide, the rule below it 80.
    return "\f" + name + std::string(12 - name.size(), ' ') + std::string(before, ' ') + kDate +
           std::string(56 - before - std::string(kDate).size(), ' ') + "     Page 1\r\n" +
           std::string(80, '-') + "\r\n\r\n";
}

// Two lines of macro: plain text with one space to show as a dot, then a command token to show in
// bold, followed by ordinary text.
std::vector<Word> Hello() { return Join({Text("Hello world\n"), {Cmd(code::kAssign)}, Text("x~1")}); }

class ListCommandTest : public CliCommandTest {
protected:
    int List(std::vector<std::string> args) { return RunListCommand(args, out.get(), err.get()); }
};

TEST_F(ListCommandTest, BadUsageExitsWith2) {
    WriteMacro("A.WPM", Hello());
    // Apart from the empty list and the bare --force, the cases name a macro that exists, so the
    // status comes from the bad option and not from a missing file.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--force"},
        {"--mode=bogus", "A.WPM"},
        {"--bold=maybe", "A.WPM"},
        {"--tab-set", "A.WPM"},
        {"--colour=on", "A.WPM"},
        {"--output-dir=/no/such/dir", "A.WPM"},
        {"--mode=clip-save", "A.WPM"},  // no Shell clipboard
    };
    for (const auto& args : cases) {
        CapturedStream e;
        EXPECT_EQ(RunListCommand(args, out.get(), e.get()), 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(e.Text().empty());
    }
    // One check after the loop is enough: had a refused run listed the macro, its file would still
    // be here.
    EXPECT_FALSE(Exists("A.LST"));
}

TEST_F(ListCommandTest, HelpPrintsTheUsageAndListsNothing) {
    WriteMacro("A.WPM", Hello());
    EXPECT_EQ(RunListCommand({"A.WPM", "--help"}, out.get(), err.get()), 0);
    EXPECT_NE(out.Text().find("quillery list [OPTIONS] MACRO..."), std::string::npos);
    EXPECT_FALSE(Exists("A.LST"));
}

TEST_F(ListCommandTest, DefaultsListAWordPerfectDocumentBesideTheMacro) {
    WriteMacro("A.WPM", Hello());
    ASSERT_EQ(List({"A.WPM"}), 0) << err.Text();
    const std::string doc = box.ReadFile("A.LST");
    // WP Doc, line numbers, bold and dots on: 1070 bytes of codes, then the text.
    ASSERT_EQ(doc.size(), 1070u + 15u + 3u + 8u + 3u + 4u);
    // The text is 33 bytes: 15 for the first line, whose space became a four-byte code, then 3 + 8
    // + 3 for {ASSIGN} between bold on and bold off, and 4 for the rest with its line end.
    EXPECT_EQ(doc.substr(1070), "Hello\xC0\x1F\x06\xC0world\n\xC3\x0C\xC3{ASSIGN}\xC4\x0C\xC4x~1\n");
}

TEST_F(ListCommandTest, OptionsOverrideTheConfigurationForThisRunOnly) {
    // Two of these settings are contradicted on the command line. The third, dotForSpace, is not,
    // so its dot must still appear in the output as 0xFA.
    WriteConfig([](ConfigRecord& c) {
        c.outputMode = OutputMode::WPDoc;
        c.lineNumbers = false;
        c.dotForSpace = true;
    });
    const std::string before = box.ReadFile("QUILLERY.CFG");
    WriteMacro("A.WPM", Hello());
    ASSERT_EQ(List({"--mode=text", "--line-numbers=on", "--stdout", "A.WPM"}), 0) << err.Text();
    // The macro ends with a line break, so an empty third line is numbered before the form feed.
    EXPECT_EQ(out.Text(), Header("A.WPM") + "    1|  Hello\xFAworld\r\n    2|  {ASSIGN}x~1\r\n    3|  \f");
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), before);
    EXPECT_FALSE(Exists("A.LST"));
}

TEST_F(ListCommandTest, SwitchesTable) {
    // One space, one tab, one command, one named variable and one numbered variable: something for
    // each switch in the table to act on.
    WriteMacro("T.WPM", Join({Text("a b\tc\n"), {Cmd(code::kAssign)}, Text("v~"), {Var(2)}}));
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    // A dot is the single byte 0xFA in text mode but a four-byte code in the clipboard modes,
    // which also end lines with a bare line feed and write no form feed. Some literals are split
    // before a b, because a hex escape would otherwise take that letter as another digit.
    const Case cases[] = {
        {{"--dots=off", "--tabs=off"}, "a b    c\r\n{ASSIGN}v~{VAR 2}\r\n\f"},
        {{"--dots=on", "--tabs=on"}, "a\xFA" "b\tc\r\n{ASSIGN}v~{VAR 2}\r\n\f"},
        {{"--dots=off", "--tabs=on", "--xref=on"},
         "a b\tc\r\n{ASSIGN}v~{VAR 2}\r\n\fVariable           Type   Line Number(s)\r\n\r\n"
         "2                    V      2\r\nv                    V      2\r\n\f"},
        {{"--mode=clip-append", "--bold=on", "--dots=off", "--tabs=off"},
         "a b    c\n\xC3\x0C\xC3{ASSIGN}\xC4\x0C\xC4v~\xC3\x0C\xC3{VAR 2}\xC4\x0C\xC4\n"},
        {{"--mode=clip-save", "--bold=off", "--dots=on", "--tabs=off"},
         "a\xC0\x1F\x06\xC0" "b    c\n{ASSIGN}v~{VAR 2}\n"},
    };
    for (const Case& c : cases) {
        CapturedStream o;
        // The case's options come after these, so a clipboard mode in the table replaces
        // --mode=text. With --stdout the clipboard modes run without a Shell clipboard being
        // named.
        std::vector<std::string> args = {"--mode=text", "--line-numbers=off", "--stdout"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("T.WPM");
        EXPECT_EQ(RunListCommand(args, o.get(), err.get()), 0) << err.Text();
        EXPECT_EQ(o.Text(), c.expected) << c.options[0];
    }
}

TEST_F(ListCommandTest, DocumentOptionsPickTabSetAndHeaderFont) {
    WriteMacro("A.WPM", Hello());
    ASSERT_EQ(List({"--mode=presentation", "--tab-set=half", "--header-font=large", "A.WPM"}), 0);
    const std::string doc = box.ReadFile("A.LST");
    // The checks below read offsets up to 1148. A short document has to end the test here, since
    // indexing past the end of a string is undefined.
    ASSERT_GT(doc.size(), 1424u);
    // The half-inch set's new stops go on every 600 units: the fourth is 1800.
    EXPECT_EQ(doc.substr(447 + 4 + 80 + 20 + 6, 2), "\x08\x07");
    EXPECT_EQ(doc[447 + 212 + 377], 2);
    EXPECT_EQ(doc[447 + 212 + 489], 2);
    // The header holds the macro's name padded with blanks to 12 characters.
    EXPECT_EQ(doc.substr(447 + 212 + 379, 12), "A.WPM       ");
}

TEST_F(ListCommandTest, AnExistingOutputIsSkippedUnlessForcedOrNotVerified) {
    WriteMacro("A.WPM", Text("new"));
    box.WriteFile("A.LST", "old");
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "A.WPM"}), 1);
    EXPECT_EQ(box.ReadFile("A.LST"), "old");
    EXPECT_NE(err.Text().find("A.WPM"), std::string::npos);
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "--force", "A.WPM"}), 0);
    EXPECT_EQ(box.ReadFile("A.LST"), "new\r\n\f");
    // With verification off in the configuration, the same command that was refused above now
    // replaces the file without --force.
    WriteConfig([](ConfigRecord& c) { c.verifyOverwrite = false; });
    WriteMacro("A.WPM", Text("newer"));
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "A.WPM"}), 0);
    EXPECT_EQ(box.ReadFile("A.LST"), "newer\r\n\f");
}

TEST_F(ListCommandTest, FailedFilesAreReportedAndTheOthersListed) {
    WriteMacro("A.WPM", Text("a"));
    WriteMacro("C.WPM", Text("c"));
    box.WriteFile("B.WPM", "not a macro at all");
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "A.WPM", "B.WPM", "MISSING.WPM", "C.WPM"}), 1);
    EXPECT_EQ(box.ReadFile("A.LST"), "a\r\n\f");
    EXPECT_EQ(box.ReadFile("C.LST"), "c\r\n\f");
    EXPECT_FALSE(Exists("B.LST"));
    const std::string messages = err.Text();
    // The whole text is compared, so this also fixes the order of the messages and shows that A
    // and C produced none.
    EXPECT_EQ(messages, "quillery: B.WPM: not a WordPerfect file\n"
                        "quillery: MISSING.WPM: no such file\n");
}

TEST_F(ListCommandTest, HostAndDosPathsAndAnOutputDirectory) {
    std::filesystem::create_directory(box.path() / "macros");
    std::filesystem::create_directory(box.path() / "out");
    WriteMacro("macros/letter.wpm", Text("L"));
    WriteMacro("macros/memo.wpm", Text("M"));
    // One macro is given by its host path and the other by a DOS path in capitals that must find
    // the lower-case file. Both listings get upper-case names.
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "--output-dir=" + box.Host("out"),
                    box.Host("macros/letter.wpm"), "MACROS\\MEMO.WPM"}),
              0)
        << err.Text();
    EXPECT_EQ(box.ReadFile("out/LETTER.LST"), "L\r\n\f");
    EXPECT_EQ(box.ReadFile("out/MEMO.LST"), "M\r\n\f");
}

TEST_F(ListCommandTest, AMacroNamedLikeItsListingIsNotOverwritten) {
    MacroBuilder macro;
    macro.body = Text("x");
    const std::string bytes = macro.Build();
    test::WriteMacro(box.Host("SELF.LST"), bytes);
    // The listing takes the macro's name with the extension LST, which here is the macro itself.
    // Status 1 and unchanged bytes show that --force does not lift this check.
    EXPECT_EQ(List({"--mode=text", "--force", "SELF.LST"}), 1);
    EXPECT_EQ(box.ReadFile("SELF.LST"), bytes);
}

// --force never writes over the macro, whatever name leads to it, and a run
// over several macros goes on after a listing that failed.
TEST_F(ListCommandTest, ForceRefusesAnOutputThatIsTheMacroAndGoesOn) {
    WriteMacro("A.WPM", Text("a"));
    WriteMacro("B.WPM", Text("b"));
    WriteMacro("C.WPM", Text("c"));
    const std::string a = box.ReadFile("A.WPM");
    const std::string b = box.ReadFile("B.WPM");
    std::filesystem::create_directory(box.path() / "out");
    // Neither output name resembles its macro's, so comparing paths as text would miss both. The
    // symbolic link leads to the macro's path, while the hard link is a second name for the same
    // file.
    std::filesystem::create_symlink(box.Host("A.WPM"), box.Host("out/A.LST"));
    std::filesystem::create_hard_link(box.Host("B.WPM"), box.Host("out/B.LST"));
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "--force", "--output-dir=out", "A.WPM", "B.WPM", "C.WPM"}), 1);
    EXPECT_EQ(box.ReadFile("A.WPM"), a);
    EXPECT_EQ(box.ReadFile("B.WPM"), b);
    // The link must survive as a link: putting a new file in its place would leave the macro
    // intact but still count as writing the output.
    EXPECT_TRUE(std::filesystem::is_symlink(box.path() / "out/A.LST"));
    EXPECT_EQ(box.ReadFile("out/C.LST"), "c\r\n\f");
    const std::string messages = err.Text();
    for (const char* name : {"A", "B"}) {
        const std::string line = std::string("quillery: ") + name + ".WPM: the listing ";
        const size_t at = messages.find(line);
        ASSERT_NE(at, std::string::npos) << messages;
        // The search starts at the line found for this macro, so a message about an earlier one
        // cannot satisfy it.
        EXPECT_NE(messages.find(std::string("\\out\\") + name + ".LST is the macro itself; skipped", at), std::string::npos)
            << messages;
    }
}

// The listing of a macro whose name holds a control byte would get a name DOS
// cannot create: the message says so (with the names quoted) rather than
// "no such directory" for a folder that is there. An output directory that
// is none says what it is.
TEST_F(ListCommandTest, AnOutputNameDosCannotCreateIsReportedAsSuch) {
    WriteMacro("b\x1B.wpm", Text("b"));
    std::filesystem::create_directory(box.path() / "out");
    EXPECT_EQ(List({"--mode=text", "--output-dir=out", "b\x1B.wpm"}), 1);
    const std::string message = err.Text();
    // A reverse search limited to position 0 matches only at the start, so this tests a prefix.
    // The part of the path that depends on the box is left out.
    EXPECT_EQ(message.rfind("quillery: $'b\\x1b.wpm': cannot write the listing $'", 0), 0u) << message;
    EXPECT_NE(message.find("\\\\out\\\\B\\x1b.LST': not a valid DOS file name\n"), std::string::npos) << message;
    // Nothing may be left behind, not even an empty or temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(box.path() / "out"));

    WriteMacro("A.WPM", Text("a"));
    // A bad output directory refuses the run with status 2, unlike the bad output name above,
    // which fails one macro with status 1.
    for (const auto& [directory, why] : {std::pair<std::string, std::string>{"A.WPM", "not a directory"},
                                         {"gone", "no such directory"},
                                         {"./gone\x07", "no such directory"}}) {
        CapturedStream e;
        EXPECT_EQ(RunListCommand({"--output-dir=" + directory, "A.WPM"}, out.get(), e.get()), 2);
        EXPECT_EQ(e.Text(), "quillery list: " + QuotedName(directory) + ": " + why + "\n");
    }
}

TEST_F(ListCommandTest, AListingThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    WriteMacro("A.WPM", Text("a"));
    WriteMacro("B.WPM", Text("b"));
    // A directory holds the listing's name, which --force cannot replace, so writing A's listing
    // fails while B's goes ahead.
    std::filesystem::create_directory(box.path() / "A.LST");
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "--force", "A.WPM", "B.WPM"}), 1);
    EXPECT_EQ(box.ReadFile("B.LST"), "b\r\n\f");
    EXPECT_NE(err.Text().find("quillery: A.WPM: cannot write the listing "), std::string::npos) << err.Text();
    EXPECT_NE(err.Text().find("A.LST: is a directory\n"), std::string::npos) << err.Text();
}

TEST_F(ListCommandTest, AClipboardThatCannotBeWrittenFailsTheRun) {
    WriteMacro("A.WPM", Text("a"));
    // Opening a FIFO for writing normally blocks until a reader appears. None ever does here, so a
    // command that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(box.Host("FIFO").c_str(), 0600), 0);
    const struct {
        const char* clipboard;
        std::string message;
    } cases[] = {
        {"no/such/dir/CLIP", "quillery: A.WPM: cannot write to the Shell clipboard: "},
        {".", "quillery: A.WPM: the Shell clipboard " + box.Host(".") + " is not a regular file; skipped"},
        // A FIFO is refused without waiting for a reader.
        {"FIFO", "quillery: A.WPM: the Shell clipboard " + box.Host("FIFO") + " is not a regular file; skipped"},
        {"A.WPM", "quillery: A.WPM: the Shell clipboard is the macro itself; skipped"},
    };
    for (const auto& c : cases) {
        // Save and append are both tried, since replacing a clipboard and adding to one can fail
        // in different ways.
        for (const char* mode : {"--mode=clip-save", "--mode=clip-append"}) {
            SCOPED_TRACE(std::string(c.clipboard) + " " + mode);
            setenv("QUILLERY_SHELL_CLIPBOARD", box.Host(c.clipboard).c_str(), 1);
            CapturedStream e;
            EXPECT_EQ(RunListCommand({mode, "A.WPM"}, out.get(), e.get()), 1);
            EXPECT_NE(e.Text().find(c.message), std::string::npos) << e.Text();
        }
    }
}

TEST_F(ListCommandTest, APrinterFileThatIsTheMacroIsRefused) {
    WriteMacro("A.WPM", Text("a"));
    const std::string macro = box.ReadFile("A.WPM");
    // The printer file is named by the environment and not derived from the macro's name, so it
    // needs its own check against the macro.
    setenv("QUILLERY_PRN", box.Host("A.WPM").c_str(), 1);
    EXPECT_EQ(List({"--mode=printer", "A.WPM"}), 1);
    EXPECT_NE(err.Text().find("quillery: A.WPM: the printer file is the macro itself; skipped"), std::string::npos)
        << err.Text();
    EXPECT_EQ(box.ReadFile("A.WPM"), macro);
}

TEST_F(ListCommandTest, Utf8IsForTheTextModeOnly) {
    WriteMacro("A.WPM", Text("a"));
    for (const char* mode : {"--mode=wpdoc", "--mode=printer", "--mode=clip-append"}) {
        CapturedStream e;
        EXPECT_EQ(RunListCommand({mode, "--utf8", "--stdout", "A.WPM"}, out.get(), e.get()), 2) << mode;
        EXPECT_NE(e.Text().find("--utf8"), std::string::npos) << e.Text();
    }
    // The fixture's out is shared by the three runs, so this shows that none of them printed any
    // listing before being refused.
    EXPECT_EQ(out.Text(), "");
}

TEST_F(ListCommandTest, Utf8TranscodesTheTextListing) {
    WriteMacro("A.WPM", Text("caf\x82 \xC4"));
    EXPECT_EQ(List({"--mode=text", "--line-numbers=off", "--dots=on", "--utf8", "--stdout", "A.WPM"}), 0);
    // In code page 437, 0x82 is an accented e and 0xC4 a horizontal box line, giving C3 A9 and E2
    // 94 80. The space is first turned into the dot 0xFA, which becomes C2 B7.
    EXPECT_EQ(out.Text(), "caf\xC3\xA9\xC2\xB7\xE2\x94\x80\r\n\f");
}

TEST_F(ListCommandTest, ClipboardAndPrinterStandIns) {
    setenv("QUILLERY_SHELL_CLIPBOARD", box.Host("CLIP").c_str(), 1);
    setenv("QUILLERY_PRN", box.Host("PRN").c_str(), 1);
    box.WriteFile("CLIP", "old");
    WriteMacro("A.WPM", Text("a"));
    WriteMacro("B.WPM", Text("b"));
    EXPECT_EQ(List({"--mode=clip-save", "--bold=off", "A.WPM", "B.WPM"}), 0) << err.Text();
    // A save replaces the old clipboard once per run, not once per macro: "old" is gone, yet A's
    // text is still there before B's.
    EXPECT_EQ(box.ReadFile("CLIP"), "a\nb\n");
    EXPECT_EQ(List({"--mode=clip-append", "A.WPM"}), 0);
    EXPECT_EQ(box.ReadFile("CLIP"), "a\nb\na\n");
    EXPECT_EQ(List({"--mode=printer", "--line-numbers=off", "A.WPM", "B.WPM"}), 0);
    // Both macros go to the one printer file, each ending in its own form feed.
    EXPECT_EQ(box.ReadFile("PRN"), "a\r\n\fb\r\n\f");
    EXPECT_FALSE(Exists("A.LST"));
}

// A clipboard named without a folder is in the working directory, and a save
// puts its temporary beside it there.
TEST_F(ListCommandTest, AClipboardNamedWithoutAFolderIsSavedInTheWorkingDirectory) {
    // The name is given bare, not through box.Host, and the result is then read from the box,
    // which is the working directory.
    setenv("QUILLERY_SHELL_CLIPBOARD", "CLIP", 1);
    box.WriteFile("CLIP", "old");
    WriteMacro("A.WPM", Text("a"));
    EXPECT_EQ(List({"--mode=clip-save", "--bold=off", "A.WPM"}), 0) << err.Text();
    EXPECT_EQ(box.ReadFile("CLIP"), "a\n");
}

TEST_F(ListCommandTest, AConfiguredClipboardModeWithoutAShellListsADocument) {
    WriteConfig([](ConfigRecord& c) { c.outputMode = OutputMode::ClipboardSave; });
    WriteMacro("A.WPM", Text("a"));
    // Asking for a clipboard mode on the command line without a Shell is a usage error with status
    // 2. The same mode taken from the configuration falls back to a document and succeeds.
    EXPECT_EQ(List({"A.WPM"}), 0) << err.Text();
    // These four bytes open a WordPerfect file, which tells the document from a plain text
    // listing.
    EXPECT_EQ(box.ReadFile("A.LST").substr(0, 4), "\xFFWPC");
}

TEST_F(ListCommandTest, APrinterThatDoesNotOpenFailsTheFile) {
    setenv("QUILLERY_PRN", box.Host("no/such/dir/PRN").c_str(), 1);
    WriteMacro("A.WPM", Text("a"));
    EXPECT_EQ(List({"--mode=printer", "A.WPM"}), 1);
    // The status number is left unmatched; only the message up to it is fixed.
    EXPECT_NE(err.Text().find("A.WPM: Failed to init printer. Status = "), std::string::npos) << err.Text();
}

}  // namespace
}  // namespace quillery
