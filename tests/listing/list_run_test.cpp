#include "listing/list_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_destination.h"
#include "hex.h"
#include "list_run_fixture.h"
#include "listing/wp_document.h"
#include "listing/xref.h"
#include "frame/printer.h"

namespace quillery {
namespace {

using namespace test;

// The WordPerfect and clipboard modes put these codes round each command or key name when
// boldCommands is on; plain text such as the A~ after {ASSIGN} stays outside them. The heading of
// the WordPerfect report has them whatever that setting says.
const std::string kBoldOn = Hex("C3 0C C3");
const std::string kBoldOff = Hex("C4 0C C4");

// Two lines: Hi, then {ASSIGN}A~ (the line end of the last line is the line
// feed the loader puts into the last word).
std::vector<Word> HiAssign() { return Join({Text("Hi\n"), {Cmd(code::kAssign)}, Text("A~")}); }

TEST_F(ListRunTest, DosTextWithLineNumbers) {
    settings.lineNumbers = true;
    ASSERT_EQ(List("M1.WPM", HiAssign()), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("M1.LST"),
              PageHeaderText("M1.WPM", 1) + "    1|  Hi\r\n    2|  {ASSIGN}A~\r\n    3|  \f");
    EXPECT_EQ(printedCount, 1);
    EXPECT_TRUE(last.message.empty());
}

TEST_F(ListRunTest, DosTextPlainWithDotsTabsAndBoldHasNoWordPerfectCodes) {
    settings.boldCommands = true;  // bold is for the WordPerfect modes only
    settings.dotForSpace = true;
    settings.genuineTabs = true;
    ASSERT_EQ(List("M1.WPM", Join({Text("a b\tc\n"), {KeyW(code::kBoldKey), Var(3), AltW('x')}})),
              ListRunResult::Listed);
    // The literal is split after \xFA because b is a hex digit and would be read as part of the
    // escape. Only the space of the text becomes a dot: the one inside {VAR 3} belongs to the
    // key's name and stays a space.
    EXPECT_EQ(box.ReadFile("M1.LST"), "a\xFA" "b\tc\r\n{Bold}{VAR 3}{ALT x}\r\n\f");
}

// A damaged body of odd length still ends with a line feed, on its last
// whole word, for a body pointer of 0 or 1 too: the last line is written.
TEST_F(ListRunTest, ABodyOfOddLengthEndsItsLastLine) {
    MacroBuilder m;
    m.body = Text("ab");
    // Without the builder's end word the body is just the words a and b, so the loader's line feed
    // has to overwrite one of them.
    m.endWord = false;
    for (const uint32_t pointer : {0u, 1u, m.BodyPointer()}) {
        SCOPED_TRACE(pointer);
        std::string bytes = m.Build();
        PutU32(bytes, 4, pointer);
        // Makes the body odd for each pointer. At the true pointer the two words are four bytes,
        // so x is added as a fifth; the line feed then replaces b, the last whole word, and a is
        // left. Of the pointers 0 and 1 just one needs the extra byte, as they differ by one.
        if ((bytes.size() - pointer) % 2 == 0) bytes += "x";
        box.WriteFile("ODD.WPM", bytes);
        CaptureDestination out;
        // The redirection also keeps the loop free of questions: an ODD.LST from the first pass
        // would raise the overwrite question in the next.
        ASSERT_EQ(Run("ODD.WPM", {&out, false}), ListRunResult::Listed) << last.message;
        const std::string listing = out.All();
        // Without this check a shorter listing would make size() - 3 wrap round, and substr would
        // throw instead of failing the test plainly. For pointers 0 and 1 the listing also holds
        // what the prefix bytes turn into, so only its end is compared.
        ASSERT_GE(listing.size(), 3u);
        EXPECT_EQ(listing.substr(listing.size() - 3), "\r\n\f");
        // The line feed takes the place of the last whole word, as it takes
        // that of the last two bytes of a body of even length.
        if (pointer == m.BodyPointer()) {
            EXPECT_EQ(listing, "a\r\n\f");
        }
    }
}

TEST_F(ListRunTest, ASingleWordBodyIsOneEmptyLine) {
    ASSERT_EQ(List("EMPTY.WPM", {}), ListRunResult::Listed);
    // The only word is the end word the builder adds, and the loader turns it into the line feed.
    EXPECT_EQ(box.ReadFile("EMPTY.LST"), "\r\n\f");
}

TEST_F(ListRunTest, LinesPastAPageGetTheNextHeader) {
    settings.lineNumbers = true;
    std::vector<Word> body;
    for (int n = 0; n < 59; ++n) body.push_back(Ch('\n'));
    ASSERT_EQ(List("LONG.WPM", body), ListRunResult::Listed);  // 60 lines with the last
    std::string expected = PageHeaderText("LONG.WPM", 1);
    for (int n = 1; n <= 60; ++n) {
        const std::string number = std::to_string(n);
        // Numbers are right-aligned in five columns: 9 gets four spaces before it and 10 gets
        // three.
        expected += std::string(5 - number.size(), ' ') + number + "|  \r\n";
        if (n == 55) expected += PageHeaderText("LONG.WPM", 2);
    }
    expected += "   61|  \f";
    EXPECT_EQ(box.ReadFile("LONG.LST"), expected);
}

TEST_F(ListRunTest, WpDocWithBoldAndLineNumbers) {
    settings.outputMode = OutputMode::WPDoc;
    settings.lineNumbers = true;
    settings.boldCommands = true;
    settings.headerFontSize = HeaderFontSize::Small;
    ASSERT_EQ(List("TEST.WPM", HiAssign()), ListRunResult::Listed);
    const std::string doc = box.ReadFile("TEST.LST");
    // The text takes 20 bytes: 3 for Hi and its line feed, 3 for bold on, 8 for {ASSIGN}, 3 for
    // bold off and 3 for A~ and the last line feed. The 1070 before it include the 18 bytes of the
    // line-numbering code checked below; without numbering the text starts at 1052.
    ASSERT_EQ(doc.size(), 1070u + 20u);
    EXPECT_EQ(doc.substr(0, 4), "\xFFWPC");
    EXPECT_EQ(doc.substr(447 + 212 + 73, 12), "TEST.WPM    ");
    EXPECT_EQ(doc[447 + 212 + 71], 3);
    EXPECT_EQ(doc[447 + 212 + 326], 3);
    EXPECT_EQ(doc.substr(447 + 212 + 383, 18), std::string(AsText(LineNumberingOn())));
    // No number prefixes, carriage returns or closing form feed appear here: in this mode the
    // numbering is a code in the document, not text in each line.
    EXPECT_EQ(doc.substr(1070), "Hi\n" + kBoldOn + "{ASSIGN}" + kBoldOff + "A~\n");
}

TEST_F(ListRunTest, PresentationWithTabsAndDots) {
    settings.outputMode = OutputMode::Presentation;
    settings.lineNumbers = true;
    settings.genuineTabs = true;
    settings.dotForSpace = true;
    ASSERT_EQ(List("P.WPM", Text("\ta b\t\n\t")), ListRunResult::Listed);
    const std::string doc = box.ReadFile("P.LST");
    ASSERT_GE(doc.size(), 1424u);
    EXPECT_EQ(doc.substr(447 + 212 + 379, 12), "P.WPM       ");
    // The first and third tabs both start a line and give the same nine bytes. The tab after a,
    // dot and b differs in its seventh byte, so the code depends on what stands before the tab on
    // its line.
    EXPECT_EQ(doc.substr(1424), Hex("C1 02 00 00 00 00 10 00 C1") + "a" + Hex("C0 1F 06 C0") + "b" +
                                    Hex("C1 02 00 00 00 00 16 00 C1") + "\n" +
                                    Hex("C1 02 00 00 00 00 10 00 C1") + "\n");
}

TEST_F(ListRunTest, PrinterGetsTheListingAndIsNeverAskedAboutOverwriting) {
    settings.outputMode = OutputMode::Printer;
    settings.lineNumbers = true;
    // With verifyOverwrite on, as the fixture leaves it, this file would bring up the Replace
    // question if the run looked at its LST name at all.
    box.WriteFile("M1.LST", "keep");
    ASSERT_EQ(List("M1.WPM", HiAssign()), ListRunResult::Listed);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(box.ReadFile("M1.LST"), "keep");
    // The printer gets a carriage return ahead of the first page header, which a text file does
    // not have.
    EXPECT_EQ(box.ReadFile("PRN.OUT"),
              "\r" + PageHeaderText("M1.WPM", 1) + "    1|  Hi\r\n    2|  {ASSIGN}A~\r\n    3|  \f");
}

TEST_F(ListRunTest, PrinterThatCannotOpenSkipsTheFile) {
    settings.outputMode = OutputMode::Printer;
    setenv("QUILLERY_PRN", box.Host("NO/SUCH/DIR/PRN").c_str(), 1);
    WriteMacro("M1.WPM", HiAssign());
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::PrinterFailed);
    ASSERT_EQ(ui.printerMessages.size(), 1u);
    // Searching with rfind from position 0 tests for a prefix, which leaves the status number at
    // the end of the message open.
    EXPECT_EQ(ui.printerMessages[0].rfind("Failed to init printer. Status = ", 0), 0u);
    EXPECT_EQ(printedCount, 0);
}

// A print command that fails (a queue refusing the job) is no printed file.
TEST_F(ListRunTest, APrinterFailingAtTheEndIsNotCounted) {
    settings.outputMode = OutputMode::Printer;
    // A leading bar makes the printer a command that is fed the listing. The cat reads all of it
    // first, so the writes succeed and the failure shows only in the exit status, once the listing
    // has been sent.
    setenv("QUILLERY_PRN", "|cat >/dev/null; exit 3", 1);
    WriteMacro("M1.WPM", HiAssign());
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::PrinterFailed);
    EXPECT_EQ(printedCount, 0);
    // The printer's status goes with the result, for the Print command to show.
    EXPECT_EQ(last.error, printer_status::kCommandExit + 3);
}

TEST_F(ListRunTest, ClipboardSaveOverThreeMacrosReplacesOnlyOnce) {
    settings.outputMode = OutputMode::ClipboardSave;
    box.WriteFile("CLIP.OUT", "old content");
    ASSERT_EQ(List("A.WPM", Text("one")), ListRunResult::Listed);
    ASSERT_EQ(List("B.WPM", Text("two")), ListRunResult::Listed);
    ASSERT_EQ(List("C.WPM", Text("three")), ListRunResult::Listed);
    // All three jobs share the fixture's clipboard object. The first run replaces the old content
    // and the later ones add to it; a new object for each job would leave only the last macro.
    // Clipboard text has bare line feeds and no closing form feed.
    EXPECT_EQ(box.ReadFile("CLIP.OUT"), "one\ntwo\nthree\n");
    EXPECT_FALSE(Exists("A.LST"));
    EXPECT_EQ(printedCount, 3);
}

TEST_F(ListRunTest, ClipboardAppendKeepsWhatWasThere) {
    settings.outputMode = OutputMode::ClipboardAppend;
    settings.boldCommands = true;
    box.WriteFile("CLIP.OUT", "old\n");
    ASSERT_EQ(List("A.WPM", {KeyW(code::kBoldKey)}), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("CLIP.OUT"), "old\n" + kBoldOn + "{Bold}" + kBoldOff + "\n");
}

TEST_F(ListRunTest, CrossReferenceEndsTheListingWithItsTable) {
    settings.lineNumbers = true;
    settings.crossReference = true;
    const auto body = Join({{Cmd(code::kAssign)}, Text("Total~1\nx\n"), {Cmd(code::kLabel)},
                            Text("Total~\n"), {Var(3)}, Text(" "), {Cmd(code::kAssign)}, Text("3~")});
    ASSERT_EQ(List("X.WPM", body), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("X.LST"),
              PageHeaderText("X.WPM", 1) +
                  "    1|  {ASSIGN}Total~1\r\n    2|  x\r\n    3|  {LABEL}Total~\r\n"
                  "    4|  {VAR 3} {ASSIGN}3~\r\n    5|  "
                  "\fVariable           Type   Line Number(s)\r\n\r\n"
                  "Total                L      3\r\n"
                  "3                    V      4\r\n"
                  "Total                V      1\r\n"
                  "\f");
}

TEST_F(ListRunTest, CrossReferenceStartsEmptyForEveryListing) {
    settings.crossReference = true;
    ASSERT_EQ(List("A.WPM", Join({{Cmd(code::kAssign)}, Text("abc")})), ListRunResult::Listed);
    // The tilde would close a name still being captured, so a capture left over from A would give
    // B a row in its table. The expected report has its heading and no rows.
    ASSERT_EQ(List("B.WPM", Join({Text("d~")})), ListRunResult::Listed);
    // The unfinished capture of A ("abc") must not carry over into B.
    EXPECT_EQ(box.ReadFile("B.LST"), "d~\r\n\fVariable           Type   Line Number(s)\r\n\r\n\f");
}

// 55 lines fill page 1 exactly: the line end of line 55 writes the header of
// page 2, whose line-number prefix is still pending when the listing ends.
std::vector<Word> FiftyFiveLines() {
    std::vector<Word> body;
    // 54 line feeds are enough, since the loader's line feed in the end word makes the 55th line.
    for (int n = 0; n < 54; ++n) body.push_back(Ch('\n'));
    return body;
}

// The listing text of the empty lines from one number to the other, both included. Numbers may
// have at most five digits, or the padding count would wrap below zero.
std::string NumberedEmptyLines(int from, int to) {
    std::string out;
    for (int n = from; n <= to; ++n) {
        const std::string number = std::to_string(n);
        out += std::string(5 - number.size(), ' ') + number + "|  \r\n";
    }
    return out;
}

TEST_F(ListRunTest, AListingEndingAPageEndsWithTheNextHeaderAndItsPrefix) {
    settings.lineNumbers = true;
    ASSERT_EQ(List("FULL.WPM", FiftyFiveLines()), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("FULL.LST"), PageHeaderText("FULL.WPM", 1) + NumberedEmptyLines(1, 55) +
                                            PageHeaderText("FULL.WPM", 2) + "   56|  \f");
}

TEST_F(ListRunTest, TheReportDiscardsThePrefixLeftPendingByAPageHeader) {
    settings.lineNumbers = true;
    settings.crossReference = true;
    ASSERT_EQ(List("FULL.WPM", FiftyFiveLines()), ListRunResult::Listed);
    // Compare a report that begins in the middle of a page, where the prefix has already gone out
    // with the line end. After a page header it is still held back, so the report can drop it and
    // its form feed follows the header directly.
    EXPECT_EQ(box.ReadFile("FULL.LST"), PageHeaderText("FULL.WPM", 1) + NumberedEmptyLines(1, 55) +
                                            PageHeaderText("FULL.WPM", 2) +
                                            "\fVariable           Type   Line Number(s)\r\n\r\n\f");
}

TEST_F(ListRunTest, EveryListingStartsAtLineOneOnPageOne) {
    settings.lineNumbers = true;
    std::vector<Word> body;
    for (int n = 0; n < 59; ++n) body.push_back(Ch('\n'));
    ASSERT_EQ(List("LONG.WPM", body), ListRunResult::Listed);  // two pages
    settings.outputMode = OutputMode::WPDoc;
    ASSERT_EQ(List("DOC.WPM", Text("a\nb")), ListRunResult::Listed);
    settings.outputMode = OutputMode::DosText;
    ASSERT_EQ(List("NEXT.WPM", Text("x")), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("NEXT.LST"), PageHeaderText("NEXT.WPM", 1) + "    1|  x\r\n    2|  \f");
}

TEST_F(ListRunTest, WpDocReportSwitchesLineNumberingOffAndHasABoldHeading) {
    settings.outputMode = OutputMode::WPDoc;
    settings.lineNumbers = true;
    settings.crossReference = true;
    ASSERT_EQ(List("X.WPM", Join({{Cmd(code::kLabel)}, Text("top~\n"), {Cmd(code::kGo)}, Text("top~")})),
              ListRunResult::Listed);
    const std::string doc = box.ReadFile("X.LST");
    ASSERT_GE(doc.size(), 1070u);
    // The form feed comes first, then numbering is switched off so that the report's own lines are
    // not numbered. The heading is bold while {LABEL} and {GO} are not, as boldCommands is off.
    // The label's row gathers the line that defines it and the line that jumps to it: 1 and 2.
    EXPECT_EQ(doc.substr(1070), "{LABEL}top~\n{GO}top~\n\f" + std::string(AsText(LineNumberingOff())) + kBoldOn +
                                    "Variable           Type   Line Number(s)" + kBoldOff + "\n\n" +
                                    "top                  L      1     2\n\f");
}

TEST_F(ListRunTest, PrinterReportAndPagesCarryTheirCarriageReturns) {
    settings.outputMode = OutputMode::Printer;
    settings.lineNumbers = true;
    settings.crossReference = true;
    ASSERT_EQ(List("P.WPM", Join({{Cmd(code::kAssign)}, Text("n~")})), ListRunResult::Listed);
    // Here each new page has its own carriage return: one before the first header and one between
    // the report's form feed and its heading. The text file of the same report has neither.
    EXPECT_EQ(box.ReadFile("PRN.OUT"), "\r" + PageHeaderText("P.WPM", 1) + "    1|  {ASSIGN}n~\r\n    2|  " +
                                           "\f\rVariable           Type   Line Number(s)\r\n\r\n" +
                                           "n                    V      1\r\n\f");
}

TEST_F(ListRunTest, CancellingAPrinterListingKeepsWhatWasSentAndFreesTheNames) {
    settings.outputMode = OutputMode::Printer;
    settings.crossReference = true;
    box.WriteFile("M1.LST", "keep");
    WriteMacro("M1.WPM", Join({{Cmd(code::kAssign)}, Text("v~\nmore")}));
    ui.cancelAtPoll = 5;  // after {ASSIGN}, v, ~ and the line feed
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::Cancelled);
    // What the printer has taken cannot be called back, so the first line stays. Nothing is added
    // after the cancel: no report, although crossReference is on, and no closing form feed.
    EXPECT_EQ(box.ReadFile("PRN.OUT"), "{ASSIGN}v~\r\n");
    EXPECT_EQ(box.ReadFile("M1.LST"), "keep");
    EXPECT_EQ(printedCount, 0);
}

TEST_F(ListRunTest, ProgressFieldsAreWrittenBeforeTheLines) {
    ASSERT_EQ(List("M1.WPM", HiAssign()), ListRunResult::Listed);
    ASSERT_GE(ui.fields.size(), 7u);
    EXPECT_EQ(ui.fields[0], std::make_pair(5, PadRight(DosPath("M1.WPM"), 66)));
    EXPECT_EQ(ui.fields[1], std::make_pair(6, PadRight(DosPath("M1.LST"), 66)));
    EXPECT_EQ(ui.fields[2].first, 8);
    EXPECT_EQ(ui.fields[3], std::make_pair(7, std::string("DOS Text        ")));
    // Row 10 is blanked before the first line number, so digits of an earlier listing cannot stay
    // behind a shorter number.
    EXPECT_EQ(ui.fields[4], std::make_pair(10, std::string("      ")));
    EXPECT_EQ(ui.fields[5], std::make_pair(8, std::string("WP5.1     ")));
    EXPECT_EQ(ui.fields[6], std::make_pair(10, std::string("1")));
    EXPECT_EQ(ui.fields[7], std::make_pair(10, std::string("2")));
    EXPECT_EQ(ui.statusLines, 1);
}

TEST_F(ListRunTest, OverwriteCheckAsksAgainForANewNameThatExists) {
    box.WriteFile("M1.LST", "old");
    box.WriteFile("OTHER.LST", "other");
    WriteMacro("M1.WPM", HiAssign());
    // The answers are used up in the order of the questions. OTHER.LST exists too, so it needs a
    // second N; NEW.LST does not exist and is taken without a question.
    ui.Answer("N");
    ui.Answer(DosPath("OTHER.LST"));
    ui.Answer("N");
    ui.Answer(DosPath("NEW.LST"));
    ASSERT_EQ(Run("M1.WPM"), ListRunResult::Listed);
    ASSERT_EQ(ui.questions.size(), 4u);
    EXPECT_EQ(ui.questions[0], "\x01Replace \x02" + DosPath("M1.LST") + "\x02? \x01");
    EXPECT_EQ(ui.questions[1], "New file name = ");
    EXPECT_EQ(ui.questions[2], "\x01Replace \x02" + DosPath("OTHER.LST") + "\x02? \x01");
    EXPECT_EQ(ui.lastMaxLen, 255);  // what is typed is never cut
    EXPECT_EQ(box.ReadFile("M1.LST"), "old");
    EXPECT_EQ(box.ReadFile("OTHER.LST"), "other");
    EXPECT_EQ(box.ReadFile("NEW.LST"), "Hi\r\n{ASSIGN}A~\r\n\f");
    // The outcome carries the name the listing went to, not the one the job came with.
    EXPECT_EQ(last.OutputFileName, DosPath("NEW.LST"));
}

// A new name that is the macro itself, in any spelling, counts as No: the
// name is asked for again and the macro stays as it was.
TEST_F(ListRunTest, ANewNameThatIsTheMacroIsAskedForAgain) {
    box.WriteFile("M1.LST", "old");
    WriteMacro("M1.WPM", HiAssign());
    const std::string macro = box.ReadFile("M1.WPM");
    ui.Answer("N");
    ui.Answer(DosPath("M1.WPM"));
    ui.Answer(DosPath("m1.wpm"));
    ui.Answer(DosPath("NEW.LST"));
    ASSERT_EQ(Run("M1.WPM"), ListRunResult::Listed);
    // The Replace question appears once only: a name that is the macro leads straight back to the
    // name question, without offering to replace it.
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"\x01Replace \x02" + DosPath("M1.LST") + "\x02? \x01",
                                                      "New file name = ", "New file name = ", "New file name = "}));
    EXPECT_EQ(box.ReadFile("M1.WPM"), macro);
    EXPECT_EQ(box.ReadFile("NEW.LST"), "Hi\r\n{ASSIGN}A~\r\n\f");
    EXPECT_EQ(last.OutputFileName, DosPath("NEW.LST"));
}

TEST_F(ListRunTest, ANewNameLongerThanDosTakesIsRefusedWithTheCreateMessage) {
    box.WriteFile("M1.LST", "old");
    WriteMacro("M1.WPM", HiAssign());
    const std::string name = DosPath("") + std::string(80, 'N');
    ui.Answer("N");
    ui.Answer(name);
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::OutputFailed);
    // The message and the outcome hold all 80 letters. A name cut to fit would create a file the
    // user did not ask for.
    EXPECT_EQ(last.message, "Error creating " + name);
    EXPECT_EQ(last.error, dos::kPathNotFound);
    EXPECT_EQ(last.OutputFileName, name);
    EXPECT_EQ(box.ReadFile("M1.LST"), "old");
    EXPECT_EQ(printedCount, 0);
}

TEST_F(ListRunTest, DecliningWithoutANewNameSkipsTheFile) {
    struct Case {
        bool escape;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        box.WriteFile("M1.LST", "old");
        WriteMacro("M1.WPM", HiAssign());
        ui.Answer("N");
        // Escape and an empty name both mean that there is no new name. Each pass uses up its N
        // and its one reply, so nothing is left over for the next.
        if (c.escape) ui.Escape(); else ui.Answer("");
        EXPECT_EQ(Run("M1.WPM"), ListRunResult::Declined);
        EXPECT_EQ(box.ReadFile("M1.LST"), "old");
        EXPECT_EQ(printedCount, 0);
    }
}

TEST_F(ListRunTest, ReplacingOrNotVerifyingOverwritesTheFile) {
    // The old content is longer than the new listing, so any of it left behind would show after
    // the form feed.
    box.WriteFile("M1.LST", "old old old old old");
    WriteMacro("M1.WPM", Text("x"));
    ui.Answer("Y");
    ASSERT_EQ(Run("M1.WPM"), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("M1.LST"), "x\r\n\f");
    settings.verifyOverwrite = false;
    WriteMacro("M1.WPM", Text("y"));
    ASSERT_EQ(Run("M1.WPM"), ListRunResult::Listed);
    // Still the one question of the first run: with verifyOverwrite off, the second replaced the
    // existing file without asking.
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(box.ReadFile("M1.LST"), "y\r\n\f");
}

TEST_F(ListRunTest, CancellingAFileListingDeletesItsOutput) {
    WriteMacro("M1.WPM", HiAssign());
    ui.cancelAtPoll = 3;
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::Cancelled);
    // H and i had already been listed when the third poll cancelled, yet no partial file may stay
    // under the output name.
    EXPECT_FALSE(Exists("M1.LST"));
    EXPECT_EQ(printedCount, 0);
    EXPECT_EQ(last.cancel, CancelRequest::CurrentFile);
    // The next file lists normally.
    ui.cancelAtPoll = -1;
    // No answer is queued for this run. The cancelled one left no M1.LST, so there is nothing to
    // ask about even with verifyOverwrite on.
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("M1.LST"), "Hi\r\n{ASSIGN}A~\r\n\f");
    EXPECT_EQ(printedCount, 1);
}

TEST_F(ListRunTest, CancellingAClipboardListingKeepsWhatWasHandedOver) {
    settings.outputMode = OutputMode::ClipboardSave;
    settings.crossReference = true;
    WriteMacro("M1.WPM", HiAssign());
    ui.cancelAtPoll = 4;  // after H, i and the line feed
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::Cancelled);
    // The finished line stays on the clipboard, as it does on a printer, and no report follows it.
    // Only file output is taken back on a cancel.
    EXPECT_EQ(box.ReadFile("CLIP.OUT"), "Hi\n");
}

TEST_F(ListRunTest, AFileThatIsNotAMacroIsReportedAndSkipped) {
    box.WriteFile("BAD.WPM", "plain text, no prefix");
    EXPECT_EQ(Run("BAD.WPM"), ListRunResult::LoadFailed);
    EXPECT_EQ(last.message, "This does not appear to be a WordPerfect File");
    EXPECT_FALSE(Exists("BAD.LST"));
    EXPECT_EQ(printedCount, 0);
}

TEST_F(ListRunTest, AnOutputFileThatCannotBeCreatedIsReported) {
    WriteMacro("M1.WPM", HiAssign());
    // A directory at the output name cannot be replaced by a file, which makes creating the
    // listing fail. The overwrite check is off so that the run gets that far.
    std::filesystem::create_directory(box.path() / "M1.LST");
    settings.verifyOverwrite = false;
    EXPECT_EQ(Run("M1.WPM"), ListRunResult::OutputFailed);
    EXPECT_EQ(last.message, "Error creating " + DosPath("M1.LST"));
    EXPECT_EQ(last.error, dos::kAccessDenied);
    EXPECT_TRUE(std::filesystem::is_directory(box.path() / "M1.LST"));
    EXPECT_EQ(printedCount, 0);
}

TEST_F(ListRunTest, RedirectedOutputTakesEveryModeAndTouchesNoFile) {
    struct Case {
        OutputMode mode;
        std::string expected;
    };
    const Case cases[] = {
        {OutputMode::DosText, "Hi\r\n{ASSIGN}A~\r\n\f"},
        {OutputMode::Printer, "Hi\r\n{ASSIGN}A~\r\n\f"},
        {OutputMode::ClipboardSave, "Hi\n{ASSIGN}A~\n"},
        {OutputMode::ClipboardAppend, "Hi\n{ASSIGN}A~\n"},
    };
    WriteMacro("M1.WPM", HiAssign());
    box.WriteFile("M1.LST", "old");
    for (const Case& c : cases) {
        settings.outputMode = c.mode;
        // A new destination for each mode, so that All() holds the text of one run only.
        CaptureDestination out;
        RunOptions options;
        options.redirect = &out;
        ASSERT_EQ(Run("M1.WPM", options), ListRunResult::Listed);
        // Without line numbers the printer text equals the DOS text. The clipboard modes differ
        // from both in their bare line feeds and in having no closing form feed.
        EXPECT_EQ(out.All(), c.expected) << int(c.mode);
    }
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(box.ReadFile("M1.LST"), "old");
    EXPECT_FALSE(Exists("PRN.OUT"));
    EXPECT_FALSE(Exists("CLIP.OUT"));
}

// Redirected output has no output file: a failing stream is the caller's to
// report, never a fatal error about a file that is not being written.
TEST_F(ListRunTest, AFailingRedirectionIsNotAnOutputFileError) {
    WriteMacro("M1.WPM", HiAssign());
    for (const OutputMode mode : {OutputMode::DosText, OutputMode::WPDoc, OutputMode::Presentation}) {
        settings.outputMode = mode;
        CaptureDestination out;
        // Writes fail from the very first, so no part of the listing gets through.
        out.failWritesFrom = 0;
        RunOptions options;
        options.redirect = &out;
        // Starts as a value the test does not expect, so a run that throws cannot pass the check
        // of the result below.
        ListRunResult result = ListRunResult::Declined;
        EXPECT_NO_THROW(result = Run("M1.WPM", options)) << int(mode);
        EXPECT_EQ(result, ListRunResult::Listed) << int(mode);
        EXPECT_FALSE(Exists("M1.LST"));
    }
}

TEST_F(ListRunTest, Utf8TranscodesDosTextOnly) {
    WriteMacro("M1.WPM", Text("a b\xE1"));
    settings.dotForSpace = true;
    RunOptions options;
    options.utf8Text = true;
    ASSERT_EQ(Run("M1.WPM", options), ListRunResult::Listed);
    // The dot 0xFA becomes C2 B7 and the character 0xE1 becomes C3 9F, two bytes each. The literal
    // is split before b for the same reason as any hex escape followed by a hex digit.
    EXPECT_EQ(box.ReadFile("M1.LST"), "a\xC2\xB7" "b\xC3\x9F\r\n\f");
    settings.outputMode = OutputMode::WPDoc;
    // The first run left an M1.LST, and no answer is queued for a Replace question.
    settings.verifyOverwrite = false;
    ASSERT_EQ(Run("M1.WPM", options), ListRunResult::Listed);
    // The text starts at 1052 because line numbering is off, 18 bytes earlier than in a numbered
    // document. Although utf8Text is still on, 0xE1 stays a single byte and the dot is the
    // WordPerfect code, since a document has its own character codes.
    EXPECT_EQ(box.ReadFile("M1.LST").substr(1052), "a" + Hex("C0 1F 06 C0") + "b\xE1\n");
}

}  // namespace
}  // namespace quillery
