/*
 * Feeds text to a line assembly and compares what arrives at a capturing destination, byte for
 * byte and often call by call. Text gathers in a line of limited length; a flush passes it
 * directly to the printer or, in the other modes, into an output buffer that goes out in blocks.
 * The fixture therefore starts with mode, destination and buffer, then adds lines, and finally
 * writes the remaining block before looking at the output.
 */
#include "listing/line_assembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_destination.h"

namespace quillery {
namespace {

using test::CaptureDestination;
using Kind = CaptureDestination::Kind;

constexpr char kDate[] = "Sunday, December  5, 1993  9:05 am";

// The page header the rules give for TEST.WPM on the date above.
std::string Header(int page) {
    // The page text is set flush right in 11 columns, so "Page 1" gets five blanks before it. With
    // 12 columns for the name, 34 for the date and two gaps of 11, the line has 79 characters
    // above a rule of 80.
    std::string pageText = "Page " + std::to_string(page);
    return "\f" + std::string("TEST.WPM    ") + std::string(11, ' ') + kDate + std::string(11, ' ') +
           std::string(11 - pageText.size(), ' ') + pageText + "\r\n" + std::string(80, '-') +
           "\r\n\r\n";
}

class LineAssemblyTest : public testing::Test {
protected:
    // Printer mode gets no output buffer, since its flushes go directly to the destination.
    void Start(OutputMode mode, bool lineNumbers) {
        line.Configure(mode, lineNumbers);
        line.SetDestination(&out);
        line.SetHeaderTexts("TEST.WPM", kDate);
        if (mode != OutputMode::Printer) line.ObtainOutputBuffer();
    }
    void Line(std::string_view text) {
        line.AppendText(text);
        line.EndListingLine();
    }
    // Writes the block still being collected; without this a short listing would leave the
    // destination empty.
    std::string Finish() {
        line.WriteOutputBlock();
        return out.All();
    }

    LineAssembly line;
    CaptureDestination out;
};

TEST(NumberText, HasNoLeadingZerosOrBlanks) {
    const std::pair<uint16_t, const char*> cases[] = {{0, "0"}, {7, "7"}, {100, "100"}, {65535, "65535"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(NumberText(n), text);
}

TEST(LineText, AppendsStopAtTheCapacity) {
    LineText text;
    AppendText(text, std::string(250, 'a'));
    // Only five of the ten digits fit after 250 letters, so the text ends in 4. The rest is
    // dropped without an error, as is the x appended to the full line.
    AppendText(text, "0123456789");
    EXPECT_EQ(text.length, 255);
    EXPECT_EQ(text.View(), std::string(250, 'a') + "01234");
    AppendByte(text, 'x');
    EXPECT_EQ(text.length, 255);
    EXPECT_EQ(text.View().back(), '4');
}

TEST_F(LineAssemblyTest, DosTextWithLineNumbersStartsWithAHeaderAndPrefixesLines) {
    Start(OutputMode::DosText, true);
    line.PageHeader();
    Line("Hi");
    Line("{ASSIGN}A~");
    EXPECT_EQ(Finish(), Header(1) + "    1|  Hi\r\n    2|  {ASSIGN}A~\r\n    3|  ");
}

TEST_F(LineAssemblyTest, The55thLineOfAPageIsFollowedByTheNextHeader) {
    Start(OutputMode::DosText, true);
    line.PageHeader();
    std::string expected = Header(1);
    for (int n = 1; n <= 111; ++n) {
        Line("x");
        std::string number = std::to_string(n);
        expected += std::string(5 - number.size(), ' ') + number + "|  x\r\n";
        // The header follows the end of the full page's last line and precedes the next line's
        // prefix. With 111 lines that happens twice, after 55 and after 110.
        if (n == 55) expected += Header(2);
        if (n == 110) expected += Header(3);
    }
    expected += "  112|  ";
    EXPECT_EQ(Finish(), expected);
    EXPECT_EQ(line.PageNumber(), 3);
    EXPECT_EQ(line.PageLineCount(), 3);
}

TEST_F(LineAssemblyTest, WithoutLineNumbersOrInWordPerfectModesNoPrefixOrHeaderIsWritten) {
    struct Case {
        OutputMode mode;
        bool lineNumbers;
        std::string lineEnd;
    };
    const Case cases[] = {{OutputMode::DosText, false, "\r\n"},
                          {OutputMode::WPDoc, true, "\n"},
                          {OutputMode::Presentation, true, "\n"}};
    for (const Case& c : cases) {
        LineAssembly fresh;
        CaptureDestination sink;
        fresh.Configure(c.mode, c.lineNumbers);
        fresh.SetDestination(&sink);
        fresh.ObtainOutputBuffer();
        if (!IsTextMode(c.mode)) fresh.PageHeader();  // does nothing there
        std::string expected;
        // Sixty lines go past the 55 of a numbered page, so an unwanted header would show up.
        // Lines are counted even when no number is printed, hence 61 at the end.
        for (int n = 0; n < 60; ++n) {
            fresh.AppendText("ab");
            fresh.EndListingLine();
            expected += "ab" + c.lineEnd;
        }
        fresh.WriteOutputBlock();
        EXPECT_EQ(sink.All(), expected) << int(c.mode);
        EXPECT_EQ(fresh.ListingLineNumber(), 61);
    }
}

TEST_F(LineAssemblyTest, ALineOfMoreThan200BytesReachesTheFileWhole) {
    Start(OutputMode::DosText, false);
    const std::string text(230, 'q');
    for (char c : text) {
        line.AppendByte(static_cast<uint8_t>(c));
        // Asked after each byte, so the line is emptied well before its 255-byte capacity, where
        // further bytes would be lost. The pieces must join with nothing between them.
        line.FlushIfLong();
    }
    line.EndListingLine();
    EXPECT_EQ(Finish(), text + "\r\n");
}

// Key and command names are appended without the long-line test; the line is
// flushed before an append that would not fit, never written past 255 bytes.
TEST_F(LineAssemblyTest, ALineOf300KeyNamesIsDeliveredInPiecesThatFit) {
    Start(OutputMode::Printer, false);
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        line.AppendText("{Bold}");
        expected += "{Bold}";
        EXPECT_LE(line.LineBuffer().length, kLineCapacity);
    }
    line.EndListingLine();
    EXPECT_EQ(out.All(), expected + "\r\n");
    for (const auto& call : out.calls) {
        EXPECT_EQ(call.kind, Kind::Printer);
        EXPECT_LE(call.bytes.size(), kLineCapacity);
    }
    // Each name has 6 bytes, so 42 names or 252 bytes fit and a 43rd would make 258. The 1802
    // bytes, line end included, need eight deliveries: seven of 252 and one of 38. The sum rounds
    // the division up.
    EXPECT_EQ(out.calls.size(), (300 * 6 + 2 + 251) / 252);
}

TEST_F(LineAssemblyTest, PrinterGetsEveryFlushEvenAnEmptyOne) {
    Start(OutputMode::Printer, true);
    line.PageHeader();  // first flush: the empty line
    Line("a");
    line.FlushLine();
    ASSERT_EQ(out.calls.size(), 6u);
    const std::string expected[] = {"", "\r", Header(1).substr(0), "    1|  a\r\n", "    2|  ", ""};
    for (size_t i = 0; i < out.calls.size(); ++i) {
        EXPECT_EQ(out.calls[i].kind, Kind::Printer);
        EXPECT_EQ(out.calls[i].bytes, expected[i]) << i;
    }
}

TEST_F(LineAssemblyTest, OutputPassing64000BytesIsWrittenAndCollectingStartsAgain) {
    Start(OutputMode::WPDoc, false);
    std::string expected;
    for (int n = 0; n < 400; ++n) {
        const std::string text(199, static_cast<char>('a' + n % 26));
        Line(text);
        expected += text + "\n";
    }
    ASSERT_EQ(out.calls.size(), 1u);
    EXPECT_EQ(out.calls[0].bytes.size(), 321u * 200u);  // the first flush past 64000
    // The unused part of the buffer must be blank again, with nothing left over from the block
    // already written.
    for (size_t i = line.OutputCount(); i < kOutputBufferSize; ++i) {
        ASSERT_EQ(line.OutputBuffer()[i], ' ') << i;
    }
    EXPECT_EQ(line.OutputCount(), 79u * 200u);
    EXPECT_EQ(Finish(), expected);
    EXPECT_EQ(out.calls.size(), 2u);
}

// Which Clipboard Save block replaces the clipboard is the clipboard
// destination's business: line assembly hands each block on by its mode.
TEST_F(LineAssemblyTest, ClipboardBlocksGoOutByTheirMode) {
    Start(OutputMode::ClipboardSave, false);
    // 330 lines make 66000 bytes: a first block of 64200 goes out on the way, and the last nine
    // lines wait for the explicit write.
    for (int n = 0; n < 330; ++n) Line(std::string(199, 'a'));  // one block past 64000
    line.WriteOutputBlock();
    ASSERT_EQ(out.calls.size(), 2u);
    EXPECT_EQ(out.calls[0].kind, Kind::ClipboardSave);
    EXPECT_EQ(out.calls[1].kind, Kind::ClipboardSave);

    LineAssembly append;
    CaptureDestination appended;
    append.Configure(OutputMode::ClipboardAppend, false);
    append.SetDestination(&appended);
    append.ObtainOutputBuffer();
    append.AppendText("a");
    append.EndListingLine();
    append.WriteOutputBlock();
    ASSERT_EQ(appended.calls.size(), 1u);
    EXPECT_EQ(appended.calls[0].kind, Kind::ClipboardAppend);
    EXPECT_EQ(appended.calls[0].bytes, "a\n");
}

TEST_F(LineAssemblyTest, FileWriteErrorsAreKeptForTheFinalCheck) {
    Start(OutputMode::DosText, false);
    // Writing fails from the first call on, which hits the block sent during the loop. Setting -1
    // ends the failures, so the final write succeeds and returns 0 while the earlier error is
    // still kept.
    out.failWritesFrom = 0;
    for (int n = 0; n < 330; ++n) Line(std::string(199, 'a'));
    out.failWritesFrom = -1;
    EXPECT_EQ(line.WriteOutputBlock(), 0);
    EXPECT_EQ(line.TakeWriteError(), 39);
    // Taking the error also clears it, so a second call reports none.
    EXPECT_EQ(line.TakeWriteError(), 0);
}

// Keeps the row and a copy of the text of each call, since a view need not outlive the call that
// passed it.
class FieldRecorder : public ListRunUi {
public:
    void ShowField(int row, std::string_view text) override { fields.emplace_back(row, text); }
    std::vector<std::pair<int, std::string>> fields;
};

TEST_F(LineAssemblyTest, EachLineEndShowsItsNumberInTheProgressField) {
    FieldRecorder ui;
    Start(OutputMode::DosText, false);
    line.SetUi(&ui);
    // The field shows the number as 16 bits: the line after 65535 is 65536, which appears as 0.
    line.SetListingLineNumber(65535);
    Line("a");
    Line("b");
    const std::vector<std::pair<int, std::string>> expected = {{10, "65535"}, {10, "0"}};
    EXPECT_EQ(ui.fields, expected);
}

TEST_F(LineAssemblyTest, EndOfRunResetsCountersButNotThePageLineCount) {
    Start(OutputMode::DosText, false);
    line.SetTabStopIndex(5);
    Line("a");
    // Set again after the line end, so the 1 expected below must come from the reset and not from
    // ending the line.
    line.SetTabStopIndex(3);
    line.AppendText("pending");
    line.ResetAfterRun();
    EXPECT_EQ(line.ListingLineNumber(), 1);
    EXPECT_EQ(line.PageNumber(), 1);
    EXPECT_EQ(line.TabStopIndex(), 1);
    EXPECT_EQ(line.LineBuffer().length, 0);
    // The one line ended above is still counted; a later run with this object would carry on from
    // it.
    EXPECT_EQ(line.PageLineCount(), 1);
}

}  // namespace
}  // namespace quillery
