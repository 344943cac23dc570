// The directory printout on a printer file in the sandbox: the heading, the
// two layouts, the page break with the heading again, the "." and ".."
// entries, control bytes in descriptions, and a printer that cannot be opened
// or fails when it closes.
#include "browser/print_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "browser_fixture.h"
#include "frame/screen_recorder.h"
#include "ui/fake_terminal.h"
#include "frame/printer.h"

namespace quillery::test {
namespace {

using Strings = std::vector<std::string>;

// An environment variable set for one test and put back afterwards.
class KeptVariable {
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the callers here
    // pass literals.
    KeptVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may not stay
        // valid after it.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~KeptVariable() {
        // A variable that did not exist before is removed again, not left behind with an empty
        // value.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly over a newer setting.
    KeptVariable(const KeptVariable&) = delete;
    KeptVariable& operator=(const KeptVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

const uint32_t kAfternoon = Stamp(1991, 5, 6, 14, 30);
// SOURCE_DATE_EPOCH 755000000 is Saturday, 4 December 1993, 10:13:20 UTC.
const std::string kNow = "12/04/93  10:13a";

class PrintDirectoryTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        tz_.emplace("TZ", "UTC");
        // The C library picks up the new TZ here, so that local times come out in UTC on every
        // machine.
        tzset();
        epoch_.emplace("SOURCE_DATE_EPOCH", "755000000");
        UsePrinter(box_.Host("PRN.OUT"));
    }
    void TearDown() override {
        prn_.reset();
        epoch_.reset();
        tz_.reset();
        // This must follow the reset of tz_, so that the restored zone is the one in force for
        // later tests.
        tzset();
        BrowserTest::TearDown();
    }

    void UsePrinter(const std::string& setting) {
        // Putting the old value back first means that the new object saves the setting from before
        // the test, not the previous printer of this test.
        prn_.reset();
        prn_.emplace("QUILLERY_PRN", setting.c_str());
    }
    // Everything the printer received, or "<no file>".
    std::string Printed() const {
        if (!std::filesystem::exists(box_.Host("PRN.OUT"))) return "<no file>";
        return box_.ReadFile("PRN.OUT");
    }
    // On C:\, count macros of 1,000 bytes named M01.WPM ... M99.WPM, N00.WPM ...
    // in the order of their numbers, described "Macro 01" ...
    void NumberedMacros(int count) const {
        // The two-digit numbers make the order by name the same as the order by number.
        for (int n = 1; n <= count; ++n) Macro(Name(n) + ".WPM", "Macro " + Number(n), 1000, kAfternoon);
    }
    static std::string Number(int n) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", n);
        return text;
    }
    // From 100 on the letter changes and the count starts again: 99 gives M99, 100 gives N00 and
    // 113 gives N13, which still sorts after every M.
    static std::string Name(int n) { return (n < 100 ? "M" : "N") + Number(n % 100); }
    // The entry line of a numbered macro in the Short layout.
    static std::string ShortLine(int n) {
        return Name(n) + std::string(8 - Name(n).size(), ' ') + ".WPM     1,000 05/06/91 02:30p";
    }
    // "Macro 01" has 8 characters, and 33 blanks bring the entry line to its place after 41
    // columns.
    static std::string LongLine(int n) { return "Macro " + Number(n) + std::string(33, ' ') + ShortLine(n); }

    std::optional<KeptVariable> tz_, epoch_, prn_;
};

TEST_F(PrintDirectoryTest, ShortLayoutWithThreeEntriesEndsAfterTheSeparator) {
    for (const char* name : {"A.WPM", "B.DRM", "C.EDM"}) Macro(name, "", 1000, kAfternoon);
    MacroDirList& list = NewList("C:\\*.*");
    list.Refresh();
    // Text already in the file shows that the printout is appended to it and does not replace it.
    box_.WriteFile("PRN.OUT", "earlier job\f");

    PrintDirectory(list);

    // Entries print in pairs. The third has no partner, so its line stops after the separator,
    // with no line end before the form feed.
    EXPECT_EQ(Printed(),
              "earlier job\f"
              "\r" + kNow + "          Directory C:\\*.*\r\n"
              "Used:      3,000  Files:       3\r\n"
              "\r\n"
              "A       .WPM     1,000 05/06/91 02:30p \xB3 B       .DRM     1,000 05/06/91 02:30p\r\n"
              "C       .EDM     1,000 05/06/91 02:30p \xB3 \f");
}

TEST_F(PrintDirectoryTest, PagesHold56LinesAndEachStartsWithTheHeading) {
    // Printed lines from..to of the numbered macros, each with its line end.
    auto longLines = [](int from, int to) {
        std::string text;
        for (int n = from; n <= to; ++n) text += LongLine(n) + "\r\n";
        return text;
    };
    auto shortPairs = [](int from, int to) {
        std::string text;
        // Each line takes two entries, so the range must start at an odd number and end at an even
        // one; 1 to 112 gives 56 lines.
        for (int n = from; n < to; n += 2) text += ShortLine(n) + " \xB3 " + ShortLine(n + 1) + "\r\n";
        return text;
    };
    struct Case {
        DisplayMode mode;
        int entries;
        std::string totals;
        std::string firstPage, secondPage;
    };
    // A page takes 56 lines below its heading. That is 56 entries in the Long layout and 112 in
    // the Short one, so entry 57 or entry 113 is the first on page two.
    const Case cases[] = {
        {DisplayMode::Long, 57, "Used:     57,000  Files:      57", longLines(1, 56), longLines(57, 57)},
        // A page filled to its end is followed by one that holds only the heading.
        {DisplayMode::Long, 56, "Used:     56,000  Files:      56", longLines(1, 56), ""},
        {DisplayMode::Short, 113, "Used:    113,000  Files:     113", shortPairs(1, 112),
         ShortLine(113) + " \xB3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        // The macros of the previous case would otherwise be listed again and change the totals.
        for (const auto& previous : std::filesystem::directory_iterator(C())) std::filesystem::remove(previous);
        // The printer file is appended to, so the output of the case before has to go as well.
        std::filesystem::remove(box_.Host("PRN.OUT"));
        NumberedMacros(c.entries);
        MacroDirList& list = NewList("C:\\*.*", c.mode);
        list.Refresh();
        ASSERT_EQ(list.EntryCount(), c.entries);

        PrintDirectory(list);

        const std::string heading = kNow + "          Directory C:\\*.*\r\n" + c.totals + "\r\n\r\n";
        // The carriage return comes once, at the start of the job; the heading after a page break
        // follows the form feed directly.
        const std::string expected = "\r" + heading + c.firstPage + "\f" + heading + c.secondPage + "\f";
        EXPECT_EQ(Printed(), expected);
    }
}

TEST_F(PrintDirectoryTest, DotEntriesPrintWithoutDateInBothLayouts) {
    MakeDir("SUB");
    Macro("SUB/A.WPM", "Ask", 1000, kAfternoon);
    // The text up to the blank after <Dir> is 23 characters long, and 15 more blanks stand where
    // the date and time would be, keeping the usual 38 columns.
    const std::string dot = ".    Current     <Dir> " + std::string(15, ' ');
    const std::string dotdot = "..    Parent     <Dir> " + std::string(15, ' ');
    const std::string file = "A       .WPM     1,000 05/06/91 02:30p";
    struct Case {
        DisplayMode mode;
        std::string lines;
    };
    const Case cases[] = {
        {DisplayMode::Short, dot + " \xB3 " + dotdot + "\r\n" + file + " \xB3 "},
        {DisplayMode::Long, std::string(41, ' ') + dot + "\r\n" +
                                std::string(41, ' ') + dotdot + "\r\n" +
                                "Ask" + std::string(38, ' ') + file + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == DisplayMode::Long ? "Long" : "Short");
        std::filesystem::remove(box_.Host("PRN.OUT"));
        MacroDirList& list = NewList("C:\\SUB\\*.*", c.mode);
        list.Refresh();
        ASSERT_EQ(Names(list), (Strings{".", "..", "A.WPM"}));

        PrintDirectory(list);

        // Files counts all three entries, the two dot entries included, while Used adds up to just
        // the 1,000 bytes of A.WPM.
        EXPECT_EQ(Printed(), "\r" + kNow + "          Directory C:\\SUB\\*.*\r\n"
                             "Used:      1,000  Files:       3\r\n\r\n" + c.lines + "\f");
    }
}

TEST_F(PrintDirectoryTest, ControlBytesOfADescriptionPrintAsBlanks) {
    // A form feed, an escape sequence, DEL and byte 1 inside; a PC letter stays.
    const std::string raw = "Bold\x1B[1m on\x0C" "feed\x7F" "and\x01\xE1nd";
    Macro("A.WPM", raw, 1000, kAfternoon);
    MacroDirList& list = NewList("C:\\*.*", DisplayMode::Long);
    list.Refresh();
    ASSERT_EQ(list.EntryAt(1).description, raw);

    PrintDirectory(list);

    // Each control byte becomes exactly one blank, so the length stays the same: the 24 characters
    // are padded with 17 blanks to 41 and the columns after them stay in line. Byte E1 passes
    // through unchanged.
    const std::string shown = "Bold [1m on feed and \xE1nd";
    EXPECT_EQ(Printed(), "\r" + kNow + "          Directory C:\\*.*\r\n"
                         "Used:      1,000  Files:       1\r\n\r\n" +
                         shown + std::string(41 - shown.size(), ' ') +
                         "A       .WPM     1,000 05/06/91 02:30p\r\n\f");
    EXPECT_EQ(list.EntryAt(1).description, raw) << "the list keeps the description as read";
}

TEST_F(PrintDirectoryTest, PrinterThatCannotBeOpenedIsReportedUntilEnterAndGetsNothing) {
    Macro("A.WPM");
    MacroDirList& list = NewList("C:\\*.*");
    list.Refresh();
    // The directories in this path do not exist, so opening fails; the last check makes sure that
    // they were not created either.
    UsePrinter(box_.Host("NO/SUCH/DIR/PRN.OUT"));
    // The x comes first to show that the message ignores it and waits for Enter.
    RecordingScope scope{ui::CharKey('x'), ui::kbEnter};
    FillScreenWithPattern();
    // The pattern and this copy of the screen show later that the message on row 25 was taken away
    // and the row restored.
    const auto before = Snapshot(ui::TheScreen());

    PrintDirectory(list);

    EXPECT_TRUE(scope.terminal().ScriptDone()) << "only Enter ends the message";
    const std::string message = "Failed to init printer. Status = 2";
    // Comparing all 80 columns proves that the message also blanks the pattern to its right.
    EXPECT_EQ(scope.Shown().RowText(25), message + std::string(80 - message.size(), ' '));
    EXPECT_EQ(scope.terminal().Bells(), 1);
    EXPECT_EQ(Snapshot(ui::TheScreen()), before);
    EXPECT_FALSE(std::filesystem::exists(box_.Host("NO")));
}

// A FIFO printer that nobody reads is reported at once with the printer's
// status; nothing waits for a reader.
TEST_F(PrintDirectoryTest, AFifoPrinterNobodyReadsIsReportedNotWaitedFor) {
    Macro("A.WPM");
    MacroDirList& list = NewList("C:\\*.*");
    list.Refresh();
    // An ordinary open of a FIFO for writing blocks until someone opens it for reading, which
    // would hang this test.
    ASSERT_EQ(mkfifo(box_.Host("PRN.FIFO").c_str(), 0600), 0);
    UsePrinter(box_.Host("PRN.FIFO"));
    RecordingScope scope{ui::kbEnter};

    PrintDirectory(list);

    EXPECT_TRUE(scope.terminal().ScriptDone());
    const std::string message = "Failed to init printer. Status = " + std::to_string(printer_status::kNotReady);
    EXPECT_EQ(scope.Shown().RowText(25), message + std::string(80 - message.size(), ' '));
    EXPECT_EQ(scope.terminal().Bells(), 1);
}

TEST_F(PrintDirectoryTest, PrinterCommandThatFailsIsReportedOnceWithTheBell) {
    Macro("A.WPM");
    MacroDirList& list = NewList("C:\\*.*");
    list.Refresh();
    // A setting that starts with | is run as a command. The cat reads the whole job first, so
    // writing succeeds and the failure appears only when the printer is closed, where exit code 3
    // is reported as status 259.
    UsePrinter("|cat >/dev/null; exit 3");
    // Any key ends this message, unlike the one for a failed start. A second message would ring
    // the bell again and break the count below.
    RecordingScope scope{ui::CharKey('x')};

    PrintDirectory(list);

    EXPECT_TRUE(scope.terminal().ScriptDone());
    EXPECT_EQ(test::Cols(scope.Shown(), 25, 1, 46), "Printer error. Status = 259.  Press any key...");
    EXPECT_EQ(scope.terminal().Bells(), 1);
}

}  // namespace
}  // namespace quillery::test
