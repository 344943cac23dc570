// A listing never damages a file: under a fault injected into any call the
// run makes, when cancelled, and when its output name is the macro itself or
// a link, the name holds the old file or the whole new listing, and no
// temporary file is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "dos/fault_injection.h"
#include "list_run_fixture.h"

namespace quillery {
namespace {

using namespace test;
namespace fs = std::filesystem;

class ListingFileSafetyTest : public FaultInjectingListRunTest {
protected:
    // The names in the sandbox, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(box.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Each call of each kind that a listing makes fails once in its turn: the
// run reports it (or, for a failure it can go round, lists completely), and
// the old listing stays until a complete new one replaces it.
TEST_F(ListingFileSafetyTest, AFaultInAnyCallKeepsTheOldListing) {
    WriteBigMacro();
    settings.verifyOverwrite = false;
    const dos::FaultCall kinds[] = {dos::FaultCall::Open,  dos::FaultCall::Read,   dos::FaultCall::Write,
                                    dos::FaultCall::Fsync, dos::FaultCall::Rename, dos::FaultCall::Close,
                                    dos::FaultCall::Attribute};
    for (const OutputMode mode : {OutputMode::DosText, OutputMode::WPDoc}) {
        settings.outputMode = mode;
        ASSERT_EQ(Run("BIG.WPM"), ListRunResult::Listed);
        const std::string complete = box.ReadFile("BIG.LST");
        ASSERT_GT(complete.size(), 64000u);
        for (const dos::FaultCall kind : kinds) {
            box.WriteFile("BIG.LST", "the old listing");
            dos::ClearFaults();
            ASSERT_EQ(Run("BIG.WPM"), ListRunResult::Listed);
            const unsigned calls = dos::FaultCallCount(kind);
            EXPECT_GT(calls, 0u) << int(kind);
            for (unsigned n = 1; n <= calls; ++n) {
                SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " call kind " << int(kind) << " #" << n);
                box.WriteFile("BIG.LST", "the old listing");
                dos::ClearFaults();
                dos::InjectFault(kind, n, dos::kDiskFull);
                const ListRunResult result = Run("BIG.WPM");
                dos::ClearFaults();
                EXPECT_EQ(Names(), (std::vector<std::string>{"BIG.LST", "BIG.WPM"}));
                if (result == ListRunResult::Listed) {
                    EXPECT_TRUE(box.ReadFile("BIG.LST") == complete);
                } else {
                    EXPECT_TRUE(result == ListRunResult::OutputFailed || result == ListRunResult::LoadFailed)
                        << int(result);
                    EXPECT_EQ(box.ReadFile("BIG.LST"), "the old listing");
                    EXPECT_FALSE(last.message.empty());
                    EXPECT_NE(last.error, 0);
                }
            }
        }
    }
}

TEST_F(ListingFileSafetyTest, AFailedWriteIsReportedWithTheListingName) {
    WriteBigMacro();
    dos::InjectFault(dos::FaultCall::Write, 2, dos::kDiskFull);
    EXPECT_EQ(Run("BIG.WPM"), ListRunResult::OutputFailed);
    EXPECT_EQ(last.message, "Error writing " + DosPath("BIG.LST"));
    EXPECT_EQ(last.error, dos::kDiskFull);
    EXPECT_FALSE(Exists("BIG.LST"));
    EXPECT_EQ(Names(), std::vector<std::string>{"BIG.WPM"});
    EXPECT_EQ(printedCount, 0);
}

TEST_F(ListingFileSafetyTest, ACancelledListingLeavesNoFileAndKeepsTheOldOne) {
    WriteBigMacro();
    ui.cancelAtPoll = 12000;  // past the first block write
    EXPECT_EQ(Run("BIG.WPM"), ListRunResult::Cancelled);
    EXPECT_EQ(Names(), std::vector<std::string>{"BIG.WPM"});

    box.WriteFile("BIG.LST", "the old listing");
    settings.verifyOverwrite = false;
    ui.polls = 0;
    ui.cancelWith = CancelRequest::AllFiles;
    EXPECT_EQ(Run("BIG.WPM"), ListRunResult::Cancelled);
    EXPECT_EQ(last.cancel, CancelRequest::AllFiles);
    EXPECT_EQ(box.ReadFile("BIG.LST"), "the old listing");
    EXPECT_EQ(Names(), (std::vector<std::string>{"BIG.LST", "BIG.WPM"}));
}

// A run left by an exception (here from the progress screen, at the tenth
// line) undoes what it set up: no temporary is left and the old listing stays.
TEST_F(ListingFileSafetyTest, AnExceptionInARunLeavesNoTemporary) {
    struct Failing : ScriptedRunUi {
        void ShowField(int row, std::string_view text) override {
            if (row == kProgressLineRow && text == "10") throw std::runtime_error("screen gone");
        }
    } failing;
    WriteBigMacro();
    box.WriteFile("BIG.LST", "the old listing");
    settings.verifyOverwrite = false;
    EXPECT_THROW(ListRun(Job("BIG.WPM"), failing), std::runtime_error);
    EXPECT_EQ(box.ReadFile("BIG.LST"), "the old listing");
    EXPECT_EQ(Names(), (std::vector<std::string>{"BIG.LST", "BIG.WPM"}));
}

// Names are compared by what they resolve to: the macro itself under another
// spelling, through a symbolic link and through a hard link.
TEST_F(ListingFileSafetyTest, AnOutputThatIsTheMacroIsRefused) {
    WriteMacro("SELF.WPM", Text("macro"));
    const std::string macro = box.ReadFile("SELF.WPM");
    fs::create_symlink(box.Host("SELF.WPM"), box.Host("SYM.LST"));
    fs::create_hard_link(box.Host("SELF.WPM"), box.Host("HARD.LST"));
    settings.verifyOverwrite = false;
    for (const char* output : {"SELF.WPM", "self.wpm", "SYM.LST", "HARD.LST"}) {
        SCOPED_TRACE(output);
        ListJob job = Job("SELF.WPM");
        job.OutputFileName = DosPath(output);
        EXPECT_EQ(Run(job), ListRunResult::SameFile);
        EXPECT_NE(last.message.find(job.InputFileName), std::string::npos) << last.message;
        EXPECT_NE(last.message.find(job.OutputFileName), std::string::npos) << last.message;
        EXPECT_EQ(box.ReadFile("SELF.WPM"), macro);
    }
    EXPECT_TRUE(fs::is_symlink(box.path() / "SYM.LST"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"HARD.LST", "SELF.WPM", "SYM.LST"}));
}

// A link at the output name is replaced by the listing; what it pointed to,
// and the file's other names, keep their content.
TEST_F(ListingFileSafetyTest, ALinkAtTheOutputNameIsReplacedNotFollowed) {
    WriteMacro("M.WPM", Text("m"));
    box.WriteFile("OTHER.TXT", "someone else's file");
    fs::create_symlink(box.Host("OTHER.TXT"), box.Host("M.LST"));
    settings.verifyOverwrite = false;
    ASSERT_EQ(Run("M.WPM"), ListRunResult::Listed);
    EXPECT_FALSE(fs::is_symlink(box.path() / "M.LST"));
    EXPECT_EQ(box.ReadFile("M.LST"), "m\r\n\f");
    EXPECT_EQ(box.ReadFile("OTHER.TXT"), "someone else's file");

    fs::remove(box.path() / "M.LST");
    fs::create_hard_link(box.Host("OTHER.TXT"), box.Host("M.LST"));
    ASSERT_EQ(Run("M.WPM"), ListRunResult::Listed);
    EXPECT_EQ(box.ReadFile("M.LST"), "m\r\n\f");
    EXPECT_EQ(box.ReadFile("OTHER.TXT"), "someone else's file");
}

// SIGINT, SIGTERM or SIGHUP in the middle of a listing (past its first block
// write) ends the program by that signal and leaves no temporary behind.
TEST_F(ListingFileSafetyTest, ASignalDuringAListingLeavesNoTemporary) {
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Signalling : ScriptedRunUi {
        int signal = 0;
        bool KeyWaiting() override {
            if (++polls == 12000) raise(signal);
            return false;
        }
    } signalling;
    WriteBigMacro();
    box.WriteFile("BIG.LST", "the old listing");
    settings.verifyOverwrite = false;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        signalling.signal = signal;
        EXPECT_EXIT(
            {
                ListRun(Job("BIG.WPM"), signalling);
                std::_Exit(0);
            },
            testing::KilledBySignal(signal), "");
        EXPECT_EQ(box.ReadFile("BIG.LST"), "the old listing");
        EXPECT_EQ(Names(), (std::vector<std::string>{"BIG.LST", "BIG.WPM"}));
    }
}

}  // namespace
}  // namespace quillery
