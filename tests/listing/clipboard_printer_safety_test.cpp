// The clipboard and the printer file keep what they held as the listing
// files do: an output that is the macro itself (by any name) is refused, a
// failed save leaves the old clipboard whole and a failed append cuts the file
// back, a FIFO clipboard is refused and a FIFO printer nobody reads is
// reported instead of waited for, and a run that ends before its first byte
// leaves the clipboard alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/fault_walk.h"
#include "list_run_fixture.h"
#include "frame/printer.h"

namespace quillery {
namespace {

using namespace test;
namespace fs = std::filesystem;

class ClipboardPrinterSafetyTest : public FaultInjectingListRunTest {
protected:
    void TearDown() override {
        PrinterDevice::SetWaitLimit(5000);
        FaultInjectingListRunTest::TearDown();
    }
    void WriteBigMacro() { FaultInjectingListRunTest::WriteBigMacro("BIG.WPM", 1600); }
    void PointClipboardAt(const std::string& host) {
        setenv("QUILLERY_SHELL_CLIPBOARD", host.c_str(), 1);
        ShellDetect();
    }
    void PointPrinterAt(const std::string& host) { setenv("QUILLERY_PRN", host.c_str(), 1); }
    std::vector<std::string> TemporariesIn(const fs::path& dir) const {
        std::vector<std::string> found;
        for (const std::string& name : HostNamesIn(dir))
            if (name.find(".qtmp-") != std::string::npos) found.push_back(name);
        return found;
    }
};

// The clipboard or printer file named as the macro, a symbolic link to it or
// a hard link to it: every mode that would write into it refuses, and the
// macro stays as it was.
TEST_F(ClipboardPrinterSafetyTest, AClipboardOrPrinterThatIsTheMacroIsRefused) {
    WriteMacro("SELF.WPM", Text("macro"));
    const std::string macro = box.ReadFile("SELF.WPM");
    fs::create_symlink(box.Host("SELF.WPM"), box.Host("SYM.OUT"));
    fs::create_hard_link(box.Host("SELF.WPM"), box.Host("HARD.OUT"));
    for (const char* name : {"SELF.WPM", "SYM.OUT", "HARD.OUT"}) {
        for (const OutputMode mode : {OutputMode::ClipboardSave, OutputMode::ClipboardAppend, OutputMode::Printer}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(int(mode)));
            PointClipboardAt(box.Host(name));
            PointPrinterAt(box.Host(name));
            settings.outputMode = mode;
            EXPECT_EQ(Run("SELF.WPM"), ListRunResult::SameFile);
            EXPECT_NE(last.message.find(DosPath("SELF.WPM")), std::string::npos) << last.message;
            EXPECT_EQ(box.ReadFile("SELF.WPM"), macro);
        }
    }
    EXPECT_TRUE(fs::is_symlink(box.path() / "SYM.OUT"));
    EXPECT_EQ(printedCount, 0);
}

// A clipboard save or append, or a printer append, that fills the disk leaves
// the file exactly as it was before the run.
TEST_F(ClipboardPrinterSafetyTest, AFullDiskLeavesTheClipboardAndPrinterFileAsTheyWere) {
    SmallFileSystem small(box.Host("FULL"));
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a 64k tmpfs here (" << std::strerror(small.error()) << "); needs CAP_SYS_ADMIN";
    WriteBigMacro();
    PointClipboardAt(box.Host("FULL/CLIP"));
    PointPrinterAt(box.Host("FULL/PRN"));
    for (const OutputMode mode : {OutputMode::ClipboardSave, OutputMode::ClipboardAppend, OutputMode::Printer}) {
        SCOPED_TRACE(int(mode));
        box.WriteFile("FULL/CLIP", "the old clipboard");
        box.WriteFile("FULL/PRN", "what was printed before");
        settings.outputMode = mode;
        const ListRunResult result = Run("BIG.WPM");
        if (mode == OutputMode::Printer) {
            EXPECT_EQ(result, ListRunResult::PrinterFailed);
            EXPECT_EQ(last.error, printer_status::kWriteFailed);
        } else {
            EXPECT_EQ(result, ListRunResult::OutputFailed);
            EXPECT_EQ(last.error, dos::kDiskFull);
        }
        EXPECT_EQ(box.ReadFile("FULL/CLIP"), "the old clipboard");
        EXPECT_EQ(box.ReadFile("FULL/PRN"), "what was printed before");
        EXPECT_EQ(TemporariesIn(box.path() / "FULL"), std::vector<std::string>{});
    }
    // A printer file the failed run made is not left behind.
    fs::remove(box.path() / "FULL/PRN");
    EXPECT_EQ(Run("BIG.WPM"), ListRunResult::PrinterFailed);
    EXPECT_FALSE(fs::exists(box.path() / "FULL/PRN"));
}

// Every write of the clipboard's save or append fails in its turn (the save
// as the first listing of a command, the append as the second): the clipboard
// is the old one or holds the whole listing, and no temporary is left.
TEST_F(ClipboardPrinterSafetyTest, AFailedClipboardWriteAtAnyBlockKeepsTheOldClipboard) {
    WriteBigMacro();
    for (const OutputMode mode : {OutputMode::ClipboardSave, OutputMode::ClipboardAppend}) {
        settings.outputMode = mode;
        for (const dos::FaultCall kind : {dos::FaultCall::Open, dos::FaultCall::Write, dos::FaultCall::Fsync,
                                          dos::FaultCall::Rename, dos::FaultCall::Close}) {
            for (unsigned n = 1; n <= 3; ++n) {
                SCOPED_TRACE("mode " + std::to_string(int(mode)) + " kind " + std::to_string(int(kind)) + " #" +
                             std::to_string(n));
                box.WriteFile("CLIP.OUT", "the old clipboard");
                ShellClipboardDestination fresh;
                ListJob job = Job("BIG.WPM");
                job.clipboard = &fresh;
                dos::ClearFaults();
                dos::InjectFault(kind, n, dos::kDiskFull);
                const ListRunOutcome outcome = ListRun(job, ui);
                dos::ClearFaults();
                const std::string now = box.ReadFile("CLIP.OUT");
                if (outcome.result == ListRunResult::Listed) {
                    EXPECT_GT(now.size(), 64000u);
                } else {
                    // A fault in the macro's own reading fails the load before any output.
                    EXPECT_TRUE(outcome.result == ListRunResult::OutputFailed ||
                                outcome.result == ListRunResult::LoadFailed)
                        << int(outcome.result);
                    EXPECT_TRUE(now == "the old clipboard") << now.size() << " bytes";
                }
                EXPECT_EQ(TemporariesIn(box.path()), std::vector<std::string>{});
            }
        }
    }
}

// Clipboard Save replaces a link at the clipboard's name and leaves what it
// pointed to; an append adds to the file the link leads to.
TEST_F(ClipboardPrinterSafetyTest, ASaveReplacesALinkAtTheClipboardName) {
    WriteMacro("M.WPM", Text("m"));
    box.WriteFile("OTHER.TXT", "someone else's file");
    fs::create_symlink(box.Host("OTHER.TXT"), box.Host("CLIP.OUT"));
    settings.outputMode = OutputMode::ClipboardAppend;
    ASSERT_EQ(Run("M.WPM"), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("OTHER.TXT"), "someone else's file" + std::string("m\n"));
    settings.outputMode = OutputMode::ClipboardSave;
    ASSERT_EQ(Run("M.WPM"), ListRunResult::Listed);
    EXPECT_FALSE(fs::is_symlink(box.path() / "CLIP.OUT"));
    EXPECT_EQ(box.ReadFile("CLIP.OUT"), "m\n");
    EXPECT_EQ(box.ReadFile("OTHER.TXT"), "someone else's file" + std::string("m\n"));
}

// A FIFO (or anything else that is no regular file) as the clipboard is
// refused before anything is opened; nothing waits for a reader.
TEST_F(ClipboardPrinterSafetyTest, AClipboardThatIsNoRegularFileIsRefused) {
    WriteMacro("M.WPM", Text("m"));
    ASSERT_EQ(mkfifo(box.Host("FIFO").c_str(), 0600), 0);
    fs::create_directory(box.path() / "DIR");
    for (const char* name : {"FIFO", "DIR"}) {
        for (const OutputMode mode : {OutputMode::ClipboardSave, OutputMode::ClipboardAppend}) {
            SCOPED_TRACE(name);
            PointClipboardAt(box.Host(name));
            settings.outputMode = mode;
            EXPECT_EQ(Run("M.WPM"), ListRunResult::NotAFile);
            EXPECT_NE(last.message.find("is not a regular file"), std::string::npos) << last.message;
        }
    }
}

// A FIFO printer that nobody reads fails to open at once with the printer
// status message; one whose reader takes nothing fails after the wait limit,
// and the run ends instead of hanging.
TEST_F(ClipboardPrinterSafetyTest, AFifoPrinterNobodyReadsIsReportedNotWaitedFor) {
    WriteBigMacro();
    ASSERT_EQ(mkfifo(box.Host("PRN.FIFO").c_str(), 0600), 0);
    PointPrinterAt(box.Host("PRN.FIFO"));
    settings.outputMode = OutputMode::Printer;
    EXPECT_EQ(Run("BIG.WPM"), ListRunResult::PrinterFailed);
    EXPECT_EQ(last.error, printer_status::kNotReady);
    EXPECT_EQ(ui.printerMessages,
              std::vector<std::string>{"Failed to init printer. Status = " +
                                       std::to_string(printer_status::kNotReady)});

    PrinterDevice::SetWaitLimit(50);
    const int reader = open(box.Host("PRN.FIFO").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(Run("BIG.WPM"), ListRunResult::PrinterFailed);
    EXPECT_EQ(last.error, printer_status::kNotReady);
    close(reader);
}

// A Clipboard Save cancelled before its first byte leaves the old clipboard,
// and the command's next listing still replaces it.
TEST_F(ClipboardPrinterSafetyTest, ASaveCancelledBeforeItsFirstByteKeepsTheOldClipboard) {
    WriteMacro("M.WPM", Text("one"));
    box.WriteFile("CLIP.OUT", "the old clipboard");
    settings.outputMode = OutputMode::ClipboardSave;
    ui.cancelAtPoll = 1;
    EXPECT_EQ(Run("M.WPM"), ListRunResult::Cancelled);
    EXPECT_EQ(box.ReadFile("CLIP.OUT"), "the old clipboard");
    ui.cancelAtPoll = -1;
    EXPECT_EQ(Run("M.WPM"), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("CLIP.OUT"), "one\n");
}

}  // namespace
}  // namespace quillery
