// A rename within one drive between two host file systems (two tmpfs mounts
// under C:): the file arrives whole with its stamp, attributes and mode, and
// the old name goes only then; any failure leaves the old file alone.
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "dos/dos_fixture.h"
#include "dos/fault_walk.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;
namespace fs = std::filesystem;

// Moves files with RenameFile between two separately mounted file systems under C:, where the host
// cannot simply rename and the bytes have to be copied. The fixture mounts ONE as the source and a
// much smaller TWO as the target, and the tests then compare what both folders hold after success,
// refusal or an injected fault. The stamp they use is 2001-02-03 04:05:12 in packed DOS form, with
// the seconds stored halved as 6.
constexpr uint32_t kStamp = ((2001u - 1980u) << 9 | 2u << 5 | 3u) << 16 | (4u << 11 | 5u << 5 | 6u);

class RenameAcross : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        ClearFaults();
        one_ = std::make_unique<SmallFileSystem>(OnC("ONE"), "size=1m");
        two_ = std::make_unique<SmallFileSystem>(OnC("TWO"), "size=64k");
        // Skipping in SetUp also keeps the test body from running, so no test has to check the
        // mounts itself.
        if (!one_->mounted() || !two_->mounted())
            GTEST_SKIP() << "cannot mount two tmpfs here (" << std::strerror(one_->error() ? one_->error() : two_->error())
                         << "); needs CAP_SYS_ADMIN";
    }
    void TearDown() override {
        ClearFaults();
        // Both mount points lie inside the C: tree, so they are let go before the base class takes
        // its turn.
        two_.reset();
        one_.reset();
        DosTest::TearDown();
    }
    static mode_t ModeOf(const std::string& host) {
        struct stat st {};
        stat(host.c_str(), &st);
        return st.st_mode & 07777;
    }
    // Held by pointer because the mount paths come from OnC, which is used only after the base
    // SetUp has run.
    std::unique_ptr<SmallFileSystem> one_, two_;
};

TEST_F(RenameAcross, TheFileArrivesWithItsStampAttributesAndModeAndTheOldNameGoes) {
    Write("ONE/A.WPM", std::string(5000, 'a'));
    chmod(OnC("ONE/A.WPM").c_str(), 0640);
    ASSERT_EQ(SetFileTime("C:\\ONE\\A.WPM", kStamp), kOk);
    ASSERT_EQ(SetAttributes("C:\\ONE\\A.WPM", kAttrHidden | kAttrReadOnly), kOk);
    uint8_t before = 0;
    ASSERT_EQ(GetAttributes("C:\\ONE\\A.WPM", before), kOk);
    // Mode and attributes are read back after SetAttributes, as making a file read-only can change
    // the 0640 set above.
    const mode_t mode = ModeOf(OnC("ONE/A.WPM"));
    ASSERT_EQ(RenameFile("C:\\ONE\\A.WPM", "C:\\TWO\\B.WPM"), kOk);
    EXPECT_FALSE(ExistsOnC("ONE/A.WPM"));
    EXPECT_EQ(box_.ReadFile("c/TWO/B.WPM"), std::string(5000, 'a'));
    uint32_t stamp = 0;
    uint8_t after = 0;
    ASSERT_EQ(GetFileTime("C:\\TWO\\B.WPM", stamp), kOk);
    ASSERT_EQ(GetAttributes("C:\\TWO\\B.WPM", after), kOk);
    EXPECT_EQ(stamp, kStamp);
    EXPECT_EQ(after, before);
    EXPECT_EQ(ModeOf(OnC("TWO/B.WPM")), mode);
    EXPECT_EQ(HostNamesIn(OnC("TWO")), std::vector<std::string>{"B.WPM"});
}

TEST_F(RenameAcross, RefusalsAndAFullDiskLeaveBothSidesAsTheyWere) {
    Write("ONE/A.WPM", "a");
    // 200 KB fits in the 1 MB source but not in the 64 KB target, so the copy runs out of room.
    Write("ONE/BIG.WPM", std::string(200 * 1024, 'b'));
    Write("TWO/A.WPM", "taken");
    fs::create_directories(OnC("ONE/SUB"));
    // The new name differs from the existing A.WPM only in case, which still counts as taken.
    EXPECT_EQ(RenameFile("C:\\ONE\\A.WPM", "C:\\TWO\\a.wpm"), kAccessDenied);
    EXPECT_EQ(RenameFile("C:\\ONE\\SUB", "C:\\TWO\\SUB"), kNotSameDevice) << "directories are not copied";
    EXPECT_EQ(RenameFile("C:\\ONE\\BIG.WPM", "C:\\TWO\\BIG.WPM"), kDiskFull);
    EXPECT_EQ(HostNamesIn(OnC("ONE")), (std::vector<std::string>{"A.WPM", "BIG.WPM", "SUB"}));
    EXPECT_EQ(HostNamesIn(OnC("TWO")), std::vector<std::string>{"A.WPM"});
    EXPECT_EQ(box_.ReadFile("c/TWO/A.WPM"), "taken");
    EXPECT_EQ(box_.ReadFile("c/ONE/A.WPM"), "a");
}

TEST_F(RenameAcross, EveryFailingCallLeavesTheOldFileOrTheMovedOne) {
    const std::string bytes(20000, 'm');
    // Puts back the starting state: nothing at the target, and a freshly written, stamped source.
    const auto setUp = [&] {
        fs::remove(OnC("TWO/M.WPM"));
        Write("ONE/M.WPM", bytes);
        ASSERT_EQ(SetFileTime("C:\\ONE\\M.WPM", kStamp), kOk);
    };
    WalkFaults(setUp, [] { return RenameFile("C:\\ONE\\M.WPM", "C:\\TWO\\M.WPM"); }, [&](uint16_t result) {
        // Either outcome is accepted but never a mixture: the file is whole under exactly one of
        // the two names.
        if (result == kOk) {
            EXPECT_EQ(HostNamesIn(OnC("ONE")), std::vector<std::string>{});
            EXPECT_EQ(box_.ReadFile("c/TWO/M.WPM"), bytes);
        } else {
            EXPECT_EQ(HostNamesIn(OnC("ONE")), std::vector<std::string>{"M.WPM"});
            EXPECT_EQ(box_.ReadFile("c/ONE/M.WPM"), bytes);
            EXPECT_EQ(HostNamesIn(OnC("TWO")), std::vector<std::string>{});
        }
    });
}

}  // namespace
}  // namespace quillery::test
