// The path services on DOS path texts.
#include "dos/dos_path.h"

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// Checks how DOS path texts are split, cleaned, completed and looked up. The plain cases run
// tables of input and expected text through one function each and need no fixture. The disk cases
// run on the sandbox drives, since their results depend on each drive's current directory or on
// which files exist. A failing table row prints its input, so it can be found without a debugger.
struct TextCase {
    std::string input;
    std::string expected;
};

// A trailing backslash leaves an empty name, and the forward slashes of a host path split in the
// same way.
TEST(DosPathText, FileNamePartIsTextAfterLastBackslashOrColon) {
    const TextCase cases[] = {
        {"C:\\X.WPM", "X.WPM"}, {"C:X.WPM", "X.WPM"}, {"X.WPM", "X.WPM"},
        {"C:\\SUB\\", ""},      {"\\A\\B\\C.D", "C.D"}, {"", ""},
        {"/home/ann/x.wpm", "x.wpm"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNamePart(c.input), c.expected) << c.input;
}

// The separator stays only where dropping it would change the meaning: "C:\X.WPM" gives "C:\",
// because a bare "C:" means the drive's current directory, while "SUB\X.WPM" gives plain "SUB".
TEST(DosPathText, DirectoryPartKeepsBackslashAfterColonOrFirst) {
    const TextCase cases[] = {
        {"C:\\X.WPM", "C:\\"},  {"C:X.WPM", "C:"},   {"\\X.WPM", "\\"},
        {"SUB\\X.WPM", "SUB"}, {"X.WPM", ""},       {"C:\\A\\B\\X.WPM", "C:\\A\\B"},
        {"C:", "C:"},           {"/home/ann/x.wpm", "/home/ann"}, {"/x.wpm", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectoryPart(c.input), c.expected) << c.input;
}

// "C:" and "" stay as they are, because a backslash would turn the current directory into the
// root.
TEST(DosPathText, AddBackslashOnlyWhereNeeded) {
    const TextCase cases[] = {
        {"", ""}, {"C:", "C:"}, {"C:\\", "C:\\"}, {"C:\\SUB", "C:\\SUB\\"}, {"SUB", "SUB\\"},
        {"/home/", "/home/"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddBackslash(c.input), c.expected) << c.input;
}

// The cut applies to every part of the path, not only the last: LONGDIRNAME becomes LONGDIRN, and
// LONGFILENAME.WPMX becomes LONGFILE.WPM.
TEST(DosPathText, CleanPathCollapsesBackslashesAndCutsNamesTo83) {
    const TextCase cases[] = {
        {"C:\\MACROS\\\\X.WPM", "C:\\MACROS\\X.WPM"},
        {"C:\\\\X.WPM", "C:\\X.WPM"},
        {"C:\\LONGDIRNAME\\LONGFILENAME.WPMX", "C:\\LONGDIRN\\LONGFILE.WPM"},
        {"..\\X.WPM", "..\\X.WPM"},
        {"C:X.WPM", "C:X.WPM"},
        {"C:\\SUB\\", "C:\\SUB\\"},
        {"C:/LONGDIRNAME//X.WPM", "C:\\LONGDIRN\\X.WPM"},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanPath(c.input), c.expected) << c.input;
}

class DosPathDisk : public DosTest {};

TEST_F(DosPathDisk, FullPathPutsTheDrivesCurrentDirectoryInFront) {
    MakeDir("MACROS");
    MakeDir("ARCH");
    // Only C: leaves its root here, so "X.WPM" and "D:X.WPM" show that each drive keeps a
    // directory of its own.
    ASSERT_EQ(ChangeDirectory("C:\\MACROS"), kOk);
    const TextCase cases[] = {
        {"X.WPM", "C:\\MACROS\\X.WPM"},
        {"C:X.WPM", "C:\\MACROS\\X.WPM"},
        {"D:X.WPM", "D:\\X.WPM"},
        {"C:\\ARCH\\X.WPM", "C:\\ARCH\\X.WPM"},
        {"\\X.WPM", "C:\\X.WPM"},
        {"..\\X.WPM", "C:\\MACROS\\..\\X.WPM"},  // nothing else changes
    };
    for (const auto& c : cases) EXPECT_EQ(FullPath(c.input), c.expected) << c.input;
}

TEST_F(DosPathDisk, CleanPathTurnsAHostPathIntoItsDosFormFirst) {
    MakeDir("Long Directory Name");
    std::string alias;
    // The short name is asked for, not written out, so the test does not depend on how aliases are
    // formed.
    ASSERT_EQ(FromHostPath(OnC("Long Directory Name"), alias), kOk);
    EXPECT_EQ(CleanPath(OnC("Long Directory Name/LONGFILENAME.WPM")), alias + "\\LONGFILE.WPM");
    // A path under no drive has no DOS form and keeps its forward slashes.
    EXPECT_EQ(CleanPath("/outside/every/drive"), "/outside/every/drive");
}

TEST_F(DosPathDisk, IsDirectoryAcceptsDrivesAndLeavesCurrentDirectoriesAlone) {
    MakeDir("Macros");
    Write("Macros/x.wpm");
    // This sets the directory of D: without making D: the current drive, as the last check
    // confirms.
    ASSERT_EQ(ChangeDirectory("D:\\"), kOk);
    EXPECT_TRUE(IsDirectory("C:"));
    EXPECT_TRUE(IsDirectory("D:\\"));
    EXPECT_TRUE(IsDirectory("C:\\MACROS"));
    EXPECT_TRUE(IsDirectory("c:\\macros\\"));
    EXPECT_FALSE(IsDirectory("C:\\MACROS\\X.WPM"));
    EXPECT_FALSE(IsDirectory("C:\\NONE"));
    EXPECT_FALSE(IsDirectory("Q:"));
    std::string current;
    ASSERT_EQ(GetCurrentDirectory('C', current), kOk);
    EXPECT_EQ(current, "C:\\");
    EXPECT_EQ(CurrentDrive(), 'C');
}

TEST_F(DosPathDisk, FileExistsOnlyForFiles) {
    MakeDir("SUB");
    Write("SUB/A.WPM");
    EXPECT_TRUE(FileExists("C:\\SUB\\A.WPM"));
    EXPECT_TRUE(FileExists("c:\\sub\\a.wpm"));
    EXPECT_FALSE(FileExists("C:\\SUB"));
    EXPECT_FALSE(FileExists("C:\\SUB\\B.WPM"));
    EXPECT_FALSE(FileExists("C:\\"));
}

}  // namespace
}  // namespace quillery::test
