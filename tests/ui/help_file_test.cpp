/*
 * Checks how help text becomes topics: ParseHelpText turns text into numbered topics whose lines
 * carry cross-references, IndexLines builds an index from them, and ReadHelpFile gets its text
 * from disk. The outcome is a state in the HelpFile, with problem and problemLine describing
 * damaged text. The disk cases work in a sandbox, and injected DOS faults stand for a failing open
 * or read.
 */
#include "ui/help_file.h"

#include <gtest/gtest.h>

#include "support/sandbox.h"
#include "dos/dos.h"
#include "dos/fault_injection.h"
#include "frame/help_file_read.h"

using namespace quillery::ui;
using quillery::ReadHelpFile;

TEST(HelpFile, TopicsTitlesAndCrossReferences) {
    // The text mixes CRLF and LF line ends, and neither may show up in the parsed lines. {{ stands
    // for one literal brace, and a tab at the start of a line becomes eight blanks.
    const HelpFile file = ParseHelpText(
        "QUILLERY HELP 1\r\n"
        "# a comment before the topics\n"
        "\n"
        "@@topic 7   Seventh topic  \n"
        "See {3:three} and {{braces}.\r\n"
        "\tTabbed \xE2\x94\x80 line\n"
        "\n"
        "\n"
        "@@topic 3 Three\n"
        "{7:back}\n");
    ASSERT_EQ(file.state, HelpFileState::Ok) << file.problem;
    ASSERT_EQ(file.topics.size(), 2u);
    const HelpTopic& seven = file.topics.at(7);
    EXPECT_EQ(seven.title, "Seventh topic");
    ASSERT_EQ(seven.lines.size(), 2u);  // trailing blank lines dropped
    EXPECT_EQ(seven.lines[0].text, "See three and {braces}.");
    // A reference is offset, length and topic: "See " is 4 characters, "three" is 5, and the
    // target is 3. Offsets count the text as shown, after the braces and the number are taken out.
    EXPECT_EQ(seven.lines[0].refs, (std::vector<HelpRef>{{4, 5, 3}}));
    EXPECT_EQ(seven.lines[1].text, "        Tabbed \xC4 line");
    EXPECT_EQ(file.topics.at(3).lines[0].refs, (std::vector<HelpRef>{{0, 4, 7}}));
}

TEST(HelpFile, DamagedFilesNameTheLineAtFault) {
    struct Case {
        std::string text;
        int line;
    };
    const std::string sig = "QUILLERY HELP 1\n";
    const Case cases[] = {
        {"", 0},
        {"QUILLERY HELP 2\n@@topic 1 A\n", 1},
        {sig, 0},                                         // no topics
        {sig + "stray text\n@@topic 1 A\n", 2},
        {sig + "@@topic 1 A\n@@index\n", 3},
        {sig + "@@topic 70000 Big\n", 2},
        {sig + "@@topic 1\n", 2},                         // no title
        {sig + "@@topic x Title\n", 2},
        {sig + "@@topic 1 A\n@@topic 1 Again\n", 3},
        {sig + "@@topic 1 A\nsee {2:two\n", 3},           // unclosed
        {sig + "@@topic 1 A\nsee {two}\n", 3},            // no number
        {sig + "@@topic 1 A\nsee {2:}\n", 3},             // no text
        {sig + "@@topic 1 A\nsee {2:a{b}\n", 3},
        {sig + "@@topic 1 A\nok\nbad \xFF byte\n", 4},
        {sig + "@@topic 1 A\nzero " + std::string(1, '\0') + " byte\n", 3},
    };
    for (const Case& c : cases) {
        const HelpFile file = ParseHelpText(c.text);
        EXPECT_EQ(file.state, HelpFileState::Damaged) << c.text;
        EXPECT_EQ(file.problemLine, c.line) << c.text;
        EXPECT_FALSE(file.problem.empty());
        EXPECT_TRUE(file.topics.empty());
    }
}

TEST(HelpFile, IndexIsTopicZeroThenEveryTopic) {
    const HelpFile file = ParseHelpText(
        "QUILLERY HELP 1\n@@topic 9 Last\nx\n@@topic 0 Topic Index\nPick one.\n@@topic 2 First\ny\n");
    ASSERT_EQ(file.state, HelpFileState::Ok);
    // The file holds topics 9, 0 and 2. The index gives the lines of topic 0, a blank line, then 2
    // and 9 in order of number. The indent of two blanks makes the references start at offset 2.
    const auto lines = IndexLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Pick one.");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].text, "  First");
    EXPECT_EQ(lines[2].refs, (std::vector<HelpRef>{{2, 5, 2}}));
    EXPECT_EQ(lines[3].refs, (std::vector<HelpRef>{{2, 4, 9}}));
}

TEST(HelpFile, MissingAndUnreadableFiles) {
    quillery::test::Sandbox box;
    EXPECT_EQ(ReadHelpFile(box.Host("NONE.HLP")).state, HelpFileState::NotFound);
    EXPECT_EQ(ReadHelpFile(box.Host("no/dir/NONE.HLP")).state, HelpFileState::NotFound);
    EXPECT_EQ(ReadHelpFile(box.path().string()).state, HelpFileState::Unreadable);
    box.WriteFile("BIG.HLP", "QUILLERY HELP 1\n@@topic 1 A\n" + std::string(2 << 20, 'x'));
    EXPECT_EQ(ReadHelpFile(box.Host("BIG.HLP")).state, HelpFileState::Damaged);
}

// The file is read through the DOS layer's counted calls: a failing open or
// read makes it unreadable, and the window says so instead of showing part of it.
TEST(HelpFile, AFailingOpenOrReadIsUnreadable) {
    quillery::test::Sandbox box;
    box.WriteFile("H.HLP", "QUILLERY HELP 1\n@@topic 1 A\nText.\n");
    for (const quillery::dos::FaultCall call : {quillery::dos::FaultCall::Open, quillery::dos::FaultCall::Read}) {
        // Drops the fault of the pass before, so that a failing open cannot be what makes the Read
        // case pass.
        quillery::dos::ClearFaults();
        quillery::dos::InjectFault(call, 1, quillery::dos::kAccessDenied);
        EXPECT_EQ(ReadHelpFile(box.Host("H.HLP")).state, HelpFileState::Unreadable) << static_cast<int>(call);
    }
    quillery::dos::ClearFaults();
    // The same file now reads well, which shows that the refusals came from the injected faults
    // and not from its text.
    const HelpFile file = ReadHelpFile(box.Host("H.HLP"));
    EXPECT_EQ(file.state, HelpFileState::Ok);
    EXPECT_EQ(file.topics.count(1), 1u);
}
