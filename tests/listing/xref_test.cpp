/*
 * Checks the cross-reference report from the adding of names to the finished bytes. The fixture's
 * tree collects names with a kind and a line number, and Report sends the tree through a
 * LineAssembly into a capturing destination, so the tests compare whole reports. A name carries
 * its kind letter in front, which the rows leave out. The expected texts differ by output mode in
 * the lead-in, the heading's frame and the line ends. The order of names and the release of a very
 * deep tree are tested as well.
 */
#include "listing/xref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_destination.h"
#include "hex.h"
#include "listing/line_assembly.h"
#include "listing/wp_document.h"

namespace quillery {
namespace {

using test::CaptureDestination;
using test::Hex;

constexpr char kHeading[] = "Variable           Type   Line Number(s)";

class XrefTest : public testing::Test {
protected:
    // The kind is passed apart from the name, though the name already starts with the same letter.
    void XrefAdd(std::string_view name, char kind, uint16_t line) { tree.Add(name, static_cast<uint8_t>(kind), line); }

    std::string Report(OutputMode mode, bool lineNumbers = false) {
        LineAssembly line;
        CaptureDestination out;
        line.Configure(mode, lineNumbers);
        line.SetDestination(&out);
        // Every mode but the printer needs its buffer before any text is appended.
        if (mode != OutputMode::Printer) line.ObtainOutputBuffer();
        line.AppendText("   12|  ");  // a pending line-number prefix is discarded
        XrefReport(line, tree);
        // Pushes out what the assembly still holds; the capture is read only after that.
        line.WriteOutputBlock();
        return out.All();
    }
    // The frame of a text report: form feed, heading, blank line, the rows, form feed.
    static std::string TextReport(const std::string& rows) {
        return "\f" + std::string(kHeading) + "\r\n\r\n" + rows + "\f";
    }

    XrefTree tree;
};

TEST_F(XrefTest, RowsComeInKindAndNameOrderWithAscendingLines) {
    XrefAdd("VTotal", 'V', 3);
    XrefAdd("VTotal", 'V', 7);
    XrefAdd("LTotal", 'L', 9);
    XrefAdd("VTotal", 'V', 7);  // twice on one line: recorded once
    // Capitals have the smaller byte values, so the V rows come as Count, Total, count.
    XrefAdd("Vcount", 'V', 4);
    XrefAdd("VCount", 'V', 5);  // upper case sorts before lower case
    XrefAdd("FNEXT.WPM", 'F', 6);
    EXPECT_EQ(Report(OutputMode::DosText),
              TextReport("NEXT.WPM             F      6\r\n"
                         "Total                L      9\r\n"
                         "Count                V      5\r\n"
                         "Total                V      3     7\r\n"
                         "count                V      4\r\n"));
}

TEST_F(XrefTest, NineLinesMakeAContinuationRow) {
    // A row holds eight numbers, so the ninth, 90, goes to a second row. Its 23 blanks stand for
    // the name column of 21, the kind and one blank.
    for (uint16_t n = 1; n <= 9; ++n) XrefAdd("Vi", 'V', static_cast<uint16_t>(n * 10));
    EXPECT_EQ(Report(OutputMode::DosText),
              TextReport("i                    V     10    20    30    40    50    60    70    80\r\n" +
                         std::string(23, ' ') + "    90\r\n"));
}

TEST_F(XrefTest, EmptyLongAndHighNumberedNames) {
    XrefAdd("L", 'L', 2);
    XrefAdd("V1234567890123456789ab", 'V', 40000);  // cut to 19 characters of name
    XrefAdd("V1234567890123456789xy", 'V', 40001);  // same first 19: the same entry
    // Line numbers print as signed 16-bit values: 40000 - 65536 = -25536. Six characters fill the
    // column, so no blank is left between the two numbers.
    EXPECT_EQ(Report(OutputMode::DosText),
              TextReport("                     L      2\r\n"
                         "1234567890123456789  V -25536-25535\r\n"));
}

TEST_F(XrefTest, WordPerfectModesFrameTheHeadingInBoldAndEndLinesWithHardReturns) {
    XrefAdd("V3", 'V', 12);
    const std::string rows = "3                    V     12\n\f";
    // With line numbering on, the code that turns it off precedes the heading; the run without it
    // below has no such code.
    EXPECT_EQ(Report(OutputMode::WPDoc, true),
              "\f" + std::string(AsText(LineNumberingOff())) + Hex("C3 0C C3") + kHeading +
                  Hex("C4 0C C4") + "\n\n" + rows);
    EXPECT_EQ(Report(OutputMode::ClipboardSave, false),
              "\f" + Hex("C3 0C C3") + kHeading + Hex("C4 0C C4") + "\n\n" + rows);
}

TEST_F(XrefTest, PrinterReportStartsWithFormFeedAndCarriageReturn) {
    XrefAdd("Vx", 'V', 1);
    EXPECT_EQ(Report(OutputMode::Printer),
              "\f\r" + std::string(kHeading) + "\r\n\r\nx                    V      1\r\n\f");
}

TEST_F(XrefTest, EmptyTreeGivesHeadingOnly) { EXPECT_EQ(Report(OutputMode::DosText), TextReport("")); }

// Names that first occur in sorted order make the unbalanced tree a chain;
// walking and freeing it must not depend on the depth.
TEST_F(XrefTest, ADeepChainOfNamesIsReportedAndFreed) {
    std::string expected;
    for (int n = 0; n < 3000; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "V%06d", n);
        XrefAdd(name, 'V', 1);
        // name + 1 skips the kind letter. Six digits, 14 blanks and the blank before V fill the 21
        // columns of the name.
        expected += std::string(name + 1) + std::string(14, ' ') + " V      1\r\n";
    }
    const std::string report = Report(OutputMode::DosText);
    // Compared as a bool so that a failure prints 200 characters and not some 93000.
    EXPECT_TRUE(report == TextReport(expected)) << report.substr(0, 200);
    tree.Done();
    EXPECT_TRUE(tree.IsEmpty());
}

TEST(XrefTreeCompare, IsUnsignedBytewiseWithPrefixesFirst) {
    struct Case {
        std::string a, b;
        int order;
    };
    // The byte E9 is 233 unsigned and sorts after z (122); compared as a signed char it would be
    // negative and come first.
    const Case cases[] = {{"Va", "Vb", -1}, {"Vab", "Va", 1}, {"Va", "Va", 0},
                          {"V\xE9", "Vz", 1}, {"LTotal", "VTotal", -1}, {"VA", "Va", -1}};
    for (const Case& c : cases) EXPECT_EQ(XrefTree::Compare(c.a, c.b), c.order) << c.a << " " << c.b;
}

}  // namespace
}  // namespace quillery
