// One command line for every subcommand: the parser's forms (--opt=value and
// --opt value, -o FILE and --output=FILE, "--" ending the options), --help
// with each command's own usage on standard output (status 1 when it cannot
// be written), and bad usage as one line with status 2.
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cli/cli_main.h"
#include "cli/compile_command.h"
#include "cli/describe_command.h"
#include "cli/dir_command.h"
#include "cli/edit_command.h"
#include "cli/list_command.h"
#include "cli/publish_command.h"
#include "cli_command_fixture.h"

namespace quillery {
namespace {

using namespace test;
using Args = std::vector<std::string>;

// Checks the argument parser on its own first, then the same rules through the six subcommands,
// and last the top-level help and version. The parser tests compare the options, operands, problem
// and help flag that come back for a list of words. The subcommand tests go through one table that
// gives the Run functions a common signature, and look at status, standard output and standard
// error separately. One longer test chains the commands, each using files that earlier steps
// wrote. Tests of unwritable output need /dev/full and are skipped where it cannot be opened.
TEST(ParseArguments, Table) {
    // An option is found by its long or its short form but reported under the long one, so -o OUT
    // comes back as --output. An entry with the name alone, like --force, has no short form and
    // takes no value.
    const std::initializer_list<OptionSpec> specs = {{"--mode", {}, true}, {"--output", "-o", true}, {"--force"}};
    // The help member defaults to false, so only rows that expect help name it. In the row with A,
    // --help and --colour, help ends the parsing: A is kept as an operand and the unknown option
    // raises no problem.
    struct Case {
        Args args;
        std::vector<std::pair<std::string, std::string>> options;
        Args operands;
        std::string problem;
        bool help = false;
    } cases[] = {
        {{"--mode=text", "A"}, {{"--mode", "text"}}, {"A"}, ""},
        {{"--mode", "text", "A"}, {{"--mode", "text"}}, {"A"}, ""},
        {{"--mode", "--force"}, {{"--mode", "--force"}}, {}, ""},  // a value is taken as it stands
        {{"--mode="}, {{"--mode", ""}}, {}, ""},
        {{"-o", "OUT", "A"}, {{"--output", "OUT"}}, {"A"}, ""},
        {{"-oOUT"}, {{"--output", "OUT"}}, {}, ""},
        {{"--output=OUT"}, {{"--output", "OUT"}}, {}, ""},
        {{"--output", "OUT"}, {{"--output", "OUT"}}, {}, ""},
        {{"--", "--force", "-o"}, {}, {"--force", "-o"}, ""},
        {{"-", "A"}, {}, {"-", "A"}, ""},
        {{"A", "--force", "B"}, {{"--force", ""}}, {"A", "B"}, ""},
        {{"--mode"}, {}, {}, "--mode needs a value"},
        {{"-o"}, {}, {}, "-o needs a value"},
        {{"--force=yes"}, {}, {}, "--force takes no value"},
        {{"--colour=on"}, {}, {}, "unknown option --colour"},
        {{"-x"}, {}, {}, "unknown option -x"},
        {{"--for"}, {}, {}, "unknown option --for"},  // no abbreviations
        {{"A", "--help", "--colour"}, {}, {"A"}, "", true},
        {{"-h"}, {}, {}, "", true},
        {{"--", "--help"}, {}, {"--help"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ParsedArguments parsed = ParseArguments(c.args, specs);
        EXPECT_EQ(parsed.problem, c.problem);
        EXPECT_EQ(parsed.help, c.help);
        // Once a problem is reported the options and operands are not compared, so the empty
        // columns in those rows make no promise about what the parser had gathered.
        if (!c.problem.empty()) continue;
        std::vector<std::pair<std::string, std::string>> options;
        // Plain pairs can be compared with the table directly, and googletest can print them when
        // they differ.
        for (const GivenOption& o : parsed.options) options.emplace_back(o.name, o.value);
        EXPECT_EQ(options, c.options);
        EXPECT_EQ(parsed.operands, c.operands);
    }
}

TEST(ParseArguments, TheLastValueGivenWins) {
    // Both ways of giving a value are mixed on purpose: a comes first as --mode=a, b second as the
    // next word, and Value must return b.
    const ParsedArguments parsed = ParseArguments({"--mode=a", "--mode", "b"}, {{"--mode", {}, true}});
    EXPECT_EQ(parsed.Value("--mode"), "b");
    // An option that was not given yields a result that tests false, which keeps it apart from one
    // given with an empty value, as in --mode=.
    EXPECT_FALSE(parsed.Value("--other"));
}

using Command = std::function<int(const Args&, std::FILE* out, std::FILE* err)>;

// The name is more than a label: it is compared with the word in the usage line and used to look
// up the command for the bad usage table.
struct Subcommand {
    std::string name;
    Command run;
};

// The lambdas even out the differing signatures: edit also takes an input stream, here the real
// stdin, and publish has a fourth argument, passed as null. A new subcommand added here is covered
// by both help tests at once.
std::vector<Subcommand> Subcommands() {
    return {
        {"list", [](const Args& a, std::FILE* o, std::FILE* e) { return RunListCommand(a, o, e); }},
        {"describe", [](const Args& a, std::FILE* o, std::FILE* e) { return RunDescribeCommand(a, o, e); }},
        {"dir", [](const Args& a, std::FILE* o, std::FILE* e) { return RunDirCommand(a, o, e); }},
        {"compile", [](const Args& a, std::FILE* o, std::FILE* e) { return RunCompileCommand(a, o, e); }},
        {"edit", [](const Args& a, std::FILE* o, std::FILE* e) { return RunEditCommand(a, stdin, o, e); }},
        {"publish", [](const Args& a, std::FILE* o, std::FILE* e) { return RunPublishCommand(a, o, e, nullptr); }},
    };
}

// Adds nothing to the fixture but gives these tests a suite name of their own, with the sandbox as
// working directory and a fixed environment.
class SubcommandArguments : public CliCommandTest {};

TEST_F(SubcommandArguments, EveryOneAnswersHelpWithItsOwnUsageOnStandardOutput) {
    for (const Subcommand& command : Subcommands()) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(command.name + " " + help);
            CapturedStream o, e;
            EXPECT_EQ(command.run({help}, o.get(), e.get()), 0);
            // rfind with position 0 matches only at the very start of the text. The space after
            // the name makes sure the whole word was printed, as in "Usage: quillery dir ".
            EXPECT_EQ(o.Text().rfind("Usage: quillery " + command.name + " ", 0), 0u) << o.Text();
            EXPECT_EQ(e.Text(), "");
        }
    }
}

TEST_F(SubcommandArguments, HelpThatCannotBeWrittenIsStatusOne) {
    // Writing to /dev/full fails for lack of space, but through stdio the failure may show only
    // when the buffer is flushed. A command that returned its status without checking for that
    // would report 0.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    for (const Subcommand& command : Subcommands()) {
        CapturedStream e;
        EXPECT_EQ(command.run({"--help"}, full, e.get()), 1) << command.name;
        // The error mark on a stream stays set until cleared. Left alone, it could make the next
        // command return 1 because of the previous one's failure.
        std::clearerr(full);
    }
    std::fclose(full);
}

TEST_F(SubcommandArguments, BadUsageIsOneLineNamingTheProblemAndStatusTwo) {
    // The line is the whole of standard error, newline included, so a second line would fail the
    // case. The test writes none of the files named here, so the usage problem has to be reported
    // before a missing file is. An option is named as it was typed: -o needs a value, or --output
    // needs a value.
    const struct {
        std::string command;
        Args args;
        std::string line;
    } cases[] = {
        {"list", {"--colour", "A.WPM"}, "quillery list: unknown option --colour\n"},
        {"list", {"A.WPM", "--mode"}, "quillery list: --mode needs a value\n"},
        {"list", {"--force=yes", "A.WPM"}, "quillery list: --force takes no value\n"},
        {"list", {"--mode", "bogus", "A.WPM"},
         "quillery list: --mode: unknown value bogus (text, wpdoc, presentation, printer, clip-append, clip-save)\n"},
        {"list", {"--stdout"}, "quillery list: no macro given\n"},
        {"describe", {"--long", "A.WPM"}, "quillery describe: unknown option --long\n"},
        {"describe", {"--set"}, "quillery describe: --set needs a value\n"},
        {"describe", {"--set", "x", "--set-from", "l"}, "quillery describe: --set and --set-from are given more than once\n"},
        {"dir", {"--sort"}, "quillery dir: --sort needs a value\n"},
        {"dir", {"--sort", "color"}, "quillery dir: unknown sort key color\n"},
        {"dir", {"--long=yes"}, "quillery dir: --long takes no value\n"},
        {"dir", {"C:\\", "D:\\"}, "quillery dir: only one directory can be listed\n"},
        {"compile", {"-o"}, "quillery compile: -o needs a value\n"},
        {"compile", {"--output"}, "quillery compile: --output needs a value\n"},
        {"compile", {"--product", "vi", "A.TXT"}, "quillery compile: unknown product vi (wp, dr, editor, shell, planperfect)\n"},
        {"compile", {"-o", "A.WPM", "A.TXT", "B.TXT"}, "quillery compile: -o takes one source\n"},
        {"edit", {"--wait", "A.WPM"}, "quillery edit: unknown option --wait\n"},
        {"edit", {"A.WPM", "B.WPM"}, "quillery edit: give one macro: quillery edit MACRO\n"},
        {"publish", {"in", "--jobs"}, "quillery publish: --jobs needs a value\n"},
        {"publish", {"in"}, "quillery publish: no site folder given (-o SITE)\n"},
    };
    const std::vector<Subcommand> commands = Subcommands();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + " " + testing::PrintToString(c.args));
        const auto command = std::find_if(commands.begin(), commands.end(),
                                          [&](const Subcommand& s) { return s.name == c.command; });
        // A command name in the table that matches no subcommand must stop the test here, as the
        // iterator is dereferenced next.
        ASSERT_NE(command, commands.end());
        CapturedStream o, e;
        EXPECT_EQ(command->run(c.args, o.get(), e.get()), 2);
        EXPECT_EQ(e.Text(), c.line);
        EXPECT_EQ(o.Text(), "");
    }
}

// The value forms and "--" reach the commands themselves.
TEST_F(SubcommandArguments, ValuesAsTheNextWordAndTheEndOfOptionsWorkInEveryCommand) {
    // The start of a chain: A.WPM is listed into A.TXT, that text is compiled into B.WPM and
    // C.WPM, and B.WPM is then given a new description and read back.
    WriteMacro("A.WPM", Text("Hello"), "Greeting");
    {
        CapturedStream joined, spaced;
        EXPECT_EQ(RunListCommand({"--mode=text", "--stdout", "A.WPM"}, joined.get(), err.get()), 0);
        EXPECT_EQ(RunListCommand({"--mode", "text", "--stdout", "A.WPM"}, spaced.get(), err.get()), 0);
        // Without this, two empty listings would pass as equal.
        EXPECT_FALSE(joined.Text().empty());
        EXPECT_EQ(spaced.Text(), joined.Text());
    }
    {
        CapturedStream listing;
        // The listing is made to serve as source text for the compile step below, with line
        // numbers, dots, bold and cross references switched off.
        EXPECT_EQ(RunListCommand({"--mode=text", "--line-numbers=off", "--dots=off", "--tabs=on", "--bold=off",
                                  "--xref=off", "--utf8", "--stdout", "A.WPM"},
                                 listing.get(), err.get()),
                  0);
        box.WriteFile("A.TXT", listing.Text());
    }
    // The two compile runs cover the joined and the spaced form of the output option, the second
    // also a spaced --product value.
    EXPECT_EQ(RunCompileCommand({"--output=B.WPM", "A.TXT"}, out.get(), err.get()), 0) << err.Text();
    EXPECT_EQ(RunCompileCommand({"-o", "C.WPM", "--product", "shell", "A.TXT"}, out.get(), err.get()), 0);
    EXPECT_TRUE(Exists("B.WPM"));
    EXPECT_TRUE(Exists("C.WPM"));
    EXPECT_EQ(RunDescribeCommand({"--set", "New one", "B.WPM"}, out.get(), err.get()), 0) << err.Text();
    CapturedStream described;
    // Reading the description back in a separate run shows that --set changed the file itself. The
    // "--" here comes before an ordinary name, which must still be taken as the macro.
    EXPECT_EQ(RunDescribeCommand({"--", "B.WPM"}, described.get(), err.get()), 0);
    EXPECT_EQ(described.Text(), "B.WPM\tNew one\n");
    CapturedStream listed;
    // With no directory given, the current one is listed, which the fixture has set to the
    // sandbox.
    EXPECT_EQ(RunDirCommand({"--sort", "name", "--short"}, listed.get(), err.get()), 0) << err.Text();
    EXPECT_NE(listed.Text().find("B"), std::string::npos);
    // After "--" a word that looks like an option is a directory: it is none.
    CapturedStream none, noneErr;
    // Status 1, not 2: the command line is well formed and the directory is what cannot be found.
    // Taken as an option, --long would have been accepted.
    EXPECT_EQ(RunDirCommand({"--", "--long"}, none.get(), noneErr.get()), 1);
    EXPECT_NE(noneErr.Text().find("--long"), std::string::npos);
}

TEST(CliMain, TopLevelHelpThatCannotBeWrittenIsStatusOne) {
    std::FILE* saved = stdout;
    std::FILE* full = std::fopen("/dev/full", "w");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    // CliMain takes no output stream, so the global stdout is exchanged. The skip above comes
    // before this line, so it cannot leave the exchanged stream in place.
    stdout = full;
    const int help = CliMain({"--help"}, {});
    // Clears the mark left by the help run, so that the version run has to fail by itself.
    std::clearerr(full);
    const int version = CliMain({"--version"}, {});
    // stdout is put back before the stream is closed and before the checks run, because googletest
    // prints its failures there and they would otherwise be lost.
    stdout = saved;
    std::fclose(full);
    EXPECT_EQ(help, 1);
    EXPECT_EQ(version, 1);
}

}  // namespace
}  // namespace quillery
