// Rename, erase, make and remove directory.
#include <sys/stat.h>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// Checks rename, erase, and making and removing directories by calling them with DOS paths and
// then looking at the host files. Existing names are found in any case, while new ones are created
// with the spelling given. The refusal tests also confirm that what was refused is still on disk.
class FileNames : public DosTest {};

TEST_F(FileNames, RenameWithinAndAcrossDirectoriesOfOneDrive) {
    MakeDir("MACROS");
    MakeDir("OTHER");
    Write("MACROS/X.WPM", "x");
    ASSERT_EQ(RenameFile("C:\\MACROS\\X.WPM", "C:\\MACROS\\Y.WPM"), kOk);
    EXPECT_EQ(box_.ReadFile("c/MACROS/Y.WPM"), "x");
    ASSERT_EQ(RenameFile("c:\\macros\\y.wpm", "C:\\OTHER\\Z.wpm"), kOk);
    EXPECT_EQ(box_.ReadFile("c/OTHER/Z.wpm"), "x");
    EXPECT_FALSE(ExistsOnC("MACROS/Y.WPM"));
}

TEST_F(FileNames, RenameRefusals) {
    Write("A.WPM", "a");
    Write("B.WPM", "b");
    // Every row must fail and leave the disk alone, because the rows share A.WPM and B.WPM and
    // both are read back after the loop.
    struct Case {
        std::string from, to;
        uint16_t expected;
    } cases[] = {
        {"C:\\A.WPM", "C:\\b.wpm", kAccessDenied},  // the target exists, in any case
        {"C:\\A.WPM", "D:\\A.WPM", kNotSameDevice},
        {"C:\\NONE.WPM", "C:\\C.WPM", kFileNotFound},
        {"C:\\NODIR\\A.WPM", "C:\\C.WPM", kPathNotFound},
        {"C:\\A.WPM", "C:\\NODIR\\A.WPM", kPathNotFound},
        {"C:\\A.WPM", "C:\\*.WPM", kPathNotFound},
        {"C:\\A.WPM", "C:\\", kAccessDenied},
    };
    for (const auto& c : cases) EXPECT_EQ(RenameFile(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(box_.ReadFile("c/A.WPM"), "a");
    EXPECT_EQ(box_.ReadFile("c/B.WPM"), "b");
}

// The target name finds the source file itself, so the rule against existing targets must not
// apply. A second call finds the spelling already right and still succeeds.
TEST_F(FileNames, RenameToTheSameNameInOtherCaseRespellsIt) {
    Write("x.wpm", "x");
    ASSERT_EQ(RenameFile("C:\\X.WPM", "C:\\X.wpm"), kOk);
    EXPECT_TRUE(ExistsOnC("X.wpm"));
    EXPECT_FALSE(ExistsOnC("x.wpm"));
    EXPECT_EQ(RenameFile("C:\\X.WPM", "C:\\X.wpm"), kOk);  // already so: nothing to do
    EXPECT_EQ(box_.ReadFile("c/X.wpm"), "x");
}

TEST_F(FileNames, RenameNeverReplacesAHardLinkedTwin) {
    Write("A.WPM", "a");
    // Both names now lead to one inode, and POSIX rename reports success without doing anything in
    // that case. Comparing file identity alone would therefore mistake B.WPM for another spelling
    // of A.WPM.
    std::filesystem::create_hard_link(OnC("A.WPM"), OnC("B.WPM"));
    EXPECT_EQ(RenameFile("C:\\A.WPM", "C:\\B.WPM"), kAccessDenied);
    EXPECT_TRUE(ExistsOnC("A.WPM"));
    EXPECT_TRUE(ExistsOnC("B.WPM"));
}

TEST_F(FileNames, EraseRefusesReadOnlyFilesAndDirectories) {
    Write("A.WPM");
    Write("RO.WPM");
    MakeDir("SUB");
    // The host lets a read-only file be unlinked if its directory is writable, so the refusal has
    // to come from the DOS attribute.
    ASSERT_EQ(SetAttributes("C:\\RO.WPM", kAttrReadOnly), kOk);
    EXPECT_EQ(EraseFile("c:\\a.wpm"), kOk);
    EXPECT_FALSE(ExistsOnC("A.WPM"));
    EXPECT_EQ(EraseFile("C:\\RO.WPM"), kAccessDenied);
    EXPECT_TRUE(ExistsOnC("RO.WPM"));
    EXPECT_EQ(EraseFile("C:\\SUB"), kAccessDenied);
    EXPECT_EQ(EraseFile("C:\\A.WPM"), kFileNotFound);
    // Erase takes no wildcards: the pattern matches nothing, and RO.WPM is still there afterwards.
    EXPECT_EQ(EraseFile("C:\\*.*"), kFileNotFound);
    EXPECT_TRUE(ExistsOnC("RO.WPM"));
}

TEST_F(FileNames, MakeDirectoryUsesTheNameAsGiven) {
    EXPECT_EQ(MakeDirectory("C:\\NewDir"), kOk);
    EXPECT_TRUE(std::filesystem::is_directory(OnC("NewDir")));
    // NewDir already answers to this name, so a second directory differing only in case is
    // refused.
    EXPECT_EQ(MakeDirectory("C:\\NEWDIR"), kAccessDenied);
    EXPECT_EQ(MakeDirectory("C:\\NONE\\SUB"), kPathNotFound);
    EXPECT_EQ(MakeDirectory("C:\\"), kAccessDenied);
    std::string dir;
    ASSERT_EQ(GetCurrentDirectory('C', dir), kOk);
    EXPECT_EQ(dir, "C:\\");  // making a directory does not enter it
}

TEST_F(FileNames, RemoveDirectoryRefusals) {
    MakeDir("EMPTY");
    MakeDir("FULL");
    Write("FULL/A.WPM");
    MakeDir("HERE");
    ASSERT_EQ(ChangeDirectory("D:\\"), kOk);
    // HERE is now the current directory of C:, which gives its removal an error number of its own.
    // It is also empty, so kAccessDenied for contents cannot apply.
    ASSERT_EQ(ChangeDirectory("C:\\HERE"), kOk);
    EXPECT_EQ(RemoveDirectory("C:\\FULL"), kAccessDenied);
    EXPECT_EQ(RemoveDirectory("C:\\HERE"), kRemoveCurrentDir);
    EXPECT_EQ(RemoveDirectory("C:\\NONE"), kPathNotFound);
    // A file in the place of a directory counts as a missing path.
    EXPECT_EQ(RemoveDirectory("C:\\FULL\\A.WPM"), kPathNotFound);
    EXPECT_EQ(RemoveDirectory("D:\\"), kAccessDenied);  // an empty drive root stays
    EXPECT_TRUE(std::filesystem::is_directory(D()));
    EXPECT_EQ(RemoveDirectory("c:\\empty"), kOk);
    EXPECT_FALSE(ExistsOnC("EMPTY"));
}

}  // namespace
}  // namespace quillery::test
