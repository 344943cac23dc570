// Copying a file: every block and the stamp, the source itself under any
// spelling refused, an existing destination replaced only by the whole copy
// (or refused), under every injected fault and on a full file system.
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "dos/copy_file.h"
#include "dos/dos_fixture.h"
#include "dos/fault_walk.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;
namespace fs = std::filesystem;

// These tests copy files between two host folders mapped as drives and then read the host side to
// see what is left there. Besides the bytes and the stamp, they check the destination folder's
// list of names, which would show a forgotten temporary file. A destination must hold either its
// old content or the whole copy, and this is tried with refused targets, with injected faults and
// on a disk that fills up. The fault settings outlive a test, so the fixture clears them on both
// sides of each one.
constexpr uint32_t kStamp = ((2019u - 1980u) << 9 | 5u << 5 | 17u) << 16 | (14u << 11 | 30u << 5 | 10u);

// Bytes that differ from block to block, so a block written twice or skipped shows.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // The remainder repeats every 251 bytes, and i / 65521 shifts the pattern by one at each
    // multiple of 65521. At i = 65521 the value is 71 where the plain pattern would give 70.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 65521) % 251);
    return bytes;
}

class CopyFileTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        ClearFaults();
    }
    void TearDown() override {
        // Clears before the base class tears down, so that a fault still armed by a failed test
        // cannot hit the cleanup.
        ClearFaults();
        DosTest::TearDown();
    }
    static uint32_t StampOf(const std::string& path) {
        uint32_t stamp = 0;
        EXPECT_EQ(GetFileTime(path, stamp), kOk) << path;
        return stamp;
    }
};

TEST_F(CopyFileTest, CopiesEveryBlockAndTheStampIntoANormalFile) {
    // Two full blocks and a short one, so both the loop over blocks and the partial last read are
    // used.
    const std::string bytes = Pattern(2 * kCopyBlock + 1000);
    Write("A.WPM", bytes);
    ASSERT_EQ(SetFileTime("C:\\A.WPM", kStamp), kOk);
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrReadOnly), kOk);
    ASSERT_EQ(CopyFile("C:\\A.WPM", "D:\\B.WPM"), kOk);
    EXPECT_EQ(box_.ReadFile("d/B.WPM"), bytes);
    EXPECT_EQ(StampOf("D:\\B.WPM"), kStamp);
    uint8_t attr = 0;
    ASSERT_EQ(GetAttributes("D:\\B.WPM", attr), kOk);
    EXPECT_EQ(attr, kAttrArchive) << "a read-only source gives a normal copy";
    // An empty file is copied too, and over an existing one.
    Write("E.WPM", "");
    // The destination still holds the long first copy, so any bytes not cut off would show.
    ASSERT_EQ(CopyFile("C:\\E.WPM", "D:\\B.WPM"), kOk);
    EXPECT_EQ(box_.ReadFile("d/B.WPM"), "");
    EXPECT_EQ(HostNamesIn(D()), std::vector<std::string>{"B.WPM"});
}

TEST_F(CopyFileTest, TheSourceItselfAndRefusedDestinationsAreLeftAsTheyWere) {
    MakeDir("MACROS");
    Write("MACROS/A.WPM", "source");
    Write("MACROS/Long Name Letter.wpm", "long");
    Write("MACROS/RO.WPM", "read-only");
    chmod(OnC("MACROS/RO.WPM").c_str(), 0444);
    Write("MACROS/OLD.WPM", "old");
    // E: is a second letter over C:'s root.
    UseDrives("C=" + C() + ";D=" + D() + ";E=" + C());
    std::string alias;
    {
        SearchRec rec;
        // The alias is asked for with a search, so the test does not depend on how aliases are
        // formed.
        ASSERT_EQ(FindFirst("C:\\MACROS\\LONG*.WPM", 0, rec), kOk);
        alias = rec.name;
        FindClose(rec);
    }
    // The first five rows name the source itself: in another case, through "..", by a second drive
    // letter, by host path, and by alias against host path. The others are a read-only target, an
    // existing target under Refuse, a missing source and a missing target folder.
    struct Case {
        std::string from, to;
        ExistingTarget existing;
        uint16_t expected;
    } cases[] = {
        {"C:\\MACROS\\A.WPM", "c:\\macros\\a.wpm", ExistingTarget::Replace, kAccessDenied},
        {"C:\\MACROS\\A.WPM", "C:\\MACROS\\..\\MACROS\\A.WPM", ExistingTarget::Replace, kAccessDenied},
        {"C:\\MACROS\\A.WPM", "E:\\MACROS\\A.WPM", ExistingTarget::Replace, kAccessDenied},
        {"C:\\MACROS\\A.WPM", OnC("MACROS/A.WPM"), ExistingTarget::Replace, kAccessDenied},
        {"C:\\MACROS\\" + alias, OnC("MACROS/Long Name Letter.wpm"), ExistingTarget::Replace, kAccessDenied},
        {"C:\\MACROS\\A.WPM", "C:\\MACROS\\RO.WPM", ExistingTarget::Replace, kAccessDenied},
        {"C:\\MACROS\\A.WPM", "C:\\MACROS\\OLD.WPM", ExistingTarget::Refuse, kAccessDenied},
        {"C:\\MACROS\\NONE.WPM", "D:\\NONE.WPM", ExistingTarget::Replace, kFileNotFound},
        {"C:\\MACROS\\A.WPM", "D:\\NODIR\\A.WPM", ExistingTarget::Replace, kPathNotFound},
    };
    // Taken before the copies, so that the same list afterwards shows nothing was added or removed
    // by them.
    const std::vector<std::string> before = HostNamesIn(OnC("MACROS"));
    for (const Case& c : cases)
        EXPECT_EQ(CopyFile(c.from, c.to, c.existing), c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(box_.ReadFile("c/MACROS/A.WPM"), "source");
    EXPECT_EQ(box_.ReadFile("c/MACROS/Long Name Letter.wpm"), "long");
    EXPECT_EQ(box_.ReadFile("c/MACROS/RO.WPM"), "read-only");
    EXPECT_EQ(box_.ReadFile("c/MACROS/OLD.WPM"), "old");
    EXPECT_EQ(HostNamesIn(OnC("MACROS")), before);
    EXPECT_TRUE(HostNamesIn(D()).empty());
}

TEST_F(CopyFileTest, ALinkAtTheDestinationIsFollowedAndKept) {
    Write("A.WPM", "new");
    box_.WriteFile("d/REAL.WPM", "old");
    // Putting the new file in place under the link's own name would turn the link into a plain
    // file and leave REAL.WPM old, so both are checked.
    fs::create_symlink(box_.Host("d/REAL.WPM"), box_.Host("d/LINK.WPM"));
    ASSERT_EQ(CopyFile("C:\\A.WPM", "D:\\LINK.WPM"), kOk);
    EXPECT_TRUE(fs::is_symlink(box_.Host("d/LINK.WPM")));
    EXPECT_EQ(box_.ReadFile("d/REAL.WPM"), "new");
}

TEST_F(CopyFileTest, EveryFailingCallLeavesTheOldDestinationOrTheWholeCopy) {
    // One full block and a short one, so a fault can also strike after part of the copy has been
    // written.
    const std::string bytes = Pattern(kCopyBlock + 500);
    Write("A.WPM", bytes);
    ASSERT_EQ(SetFileTime("C:\\A.WPM", kStamp), kOk);
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an existing file" : "no file before");
        // Puts the destination folder back to its starting state, since an earlier run may have
        // left a finished copy there.
        const auto setUp = [&] {
            fs::remove(box_.Host("d/B.WPM"));
            if (existing) box_.WriteFile("d/B.WPM", "the old copy");
        };
        WalkFaults(setUp, [] { return CopyFile("C:\\A.WPM", "D:\\B.WPM"); }, [&](uint16_t result) {
            EXPECT_EQ(box_.ReadFile("c/A.WPM"), bytes);
            // Success is allowed under a fault, but then the copy must be whole and carry the
            // source's stamp.
            if (result == kOk) {
                EXPECT_EQ(box_.ReadFile("d/B.WPM"), bytes);
                EXPECT_EQ(StampOf("D:\\B.WPM"), kStamp);
            } else if (existing) {
                EXPECT_EQ(box_.ReadFile("d/B.WPM"), "the old copy");
            }
            const std::vector<std::string> one{"B.WPM"};
            // A failed copy with no file before must leave the folder empty, with neither a
            // partial B.WPM nor a temporary. In the other cases B.WPM stands alone.
            EXPECT_EQ(HostNamesIn(D()), (result == kOk || existing) ? one : std::vector<std::string>{});
        });
    }
}

TEST_F(CopyFileTest, AFullDiskKeepsTheOldDestinationAndLeavesNoTemporary) {
    SmallFileSystem small(box_.Host("d/FULL"));
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a 64k tmpfs here (" << std::strerror(small.error()) << "); needs CAP_SYS_ADMIN";
    Write("BIG.WPM", Pattern(3 * kCopyBlock));
    // Written after the mount, because a file put there earlier would be hidden beneath the
    // mounted file system.
    box_.WriteFile("d/FULL/BIG.WPM", "the old copy");
    EXPECT_EQ(CopyFile("C:\\BIG.WPM", "D:\\FULL\\BIG.WPM"), kDiskFull);
    EXPECT_EQ(box_.ReadFile("d/FULL/BIG.WPM"), "the old copy");
    EXPECT_EQ(HostNamesIn(box_.Host("d/FULL")), std::vector<std::string>{"BIG.WPM"});
}

}  // namespace
}  // namespace quillery::test
