// DOS attributes over host permissions and the kept extended attribute.
#include <sys/stat.h>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// These tests set and read DOS attributes on files in a real host folder and check the result from
// both sides, through GetAttributes and through the host's permission bits. Where nothing was set,
// the attributes are derived from the host file; once set, they must read back exactly and survive
// a rename. Writing to a file or creating it anew changes them in ways of their own.
class Attributes : public DosTest {
protected:
    uint8_t Attr(const std::string& path) {
        // Starts with every bit set, so a call that reports success without filling in the value
        // does not pass for a plain file.
        uint8_t attr = 0xFF;
        EXPECT_EQ(GetAttributes(path, attr), kOk) << path;
        return attr;
    }
    mode_t Mode(const std::string& nameOnC) {
        struct stat st;
        EXPECT_EQ(stat(OnC(nameOnC).c_str(), &st), 0);
        // Drops the file type bits, leaving the nine permission bits that the tests compare in
        // octal.
        return st.st_mode & 0777;
    }
};

TEST_F(Attributes, DerivedFromTheHostWhenNothingWasSet) {
    Write("A.WPM");
    MakeDir("SUB");
    Write("RO.WPM");
    chmod(OnC("RO.WPM").c_str(), 0444);
    EXPECT_EQ(Attr("C:\\A.WPM"), kAttrArchive);
    EXPECT_EQ(Attr("C:\\SUB"), kAttrDirectory);
    EXPECT_EQ(Attr("c:\\ro.wpm"), kAttrReadOnly | kAttrArchive);
    uint8_t attr;
    // A missing file in an existing folder and a missing folder give different errors.
    EXPECT_EQ(GetAttributes("C:\\NONE.WPM", attr), kFileNotFound);
    EXPECT_EQ(GetAttributes("C:\\NODIR\\A.WPM", attr), kPathNotFound);
}

TEST_F(Attributes, WhatIsSetIsWhatIsRead) {
    Write("A.WPM");
    // Each value is set over the one before, so bits left behind would show. Setting 0x00 after
    // 0x27 must read as 0, and not fall back to the archive bit that a file has when nothing was
    // set.
    for (const int attr : {0x20, 0x01, 0x02, 0x04, 0x03, 0x27, 0x00, 0x20}) {
        ASSERT_EQ(SetAttributes("C:\\A.WPM", static_cast<uint8_t>(attr)), kOk) << attr;
        EXPECT_EQ(Attr("C:\\A.WPM"), attr) << attr;
    }
}

TEST_F(Attributes, ReadOnlyClearsWriteBitsAndNormalRestoresTheOwners) {
    Write("A.WPM");
    chmod(OnC("A.WPM").c_str(), 0664);
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrReadOnly), kOk);
    EXPECT_EQ(Mode("A.WPM"), 0444u);
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrArchive), kOk);
    // Only the owner's write bit comes back: 0664 became 0444, and adding 0200 gives 0644. The
    // group's write bit is not restored.
    EXPECT_EQ(Mode("A.WPM"), 0644u);
    // Hidden on a read-only file: the file stays read-only.
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrReadOnly), kOk);
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrReadOnly | kAttrHidden), kOk);
    EXPECT_EQ(Attr("C:\\A.WPM"), kAttrReadOnly | kAttrHidden);
    EXPECT_EQ(Mode("A.WPM"), 0444u);
}

TEST_F(Attributes, DirectoryAndVolumeBitsCannotBeSet) {
    Write("A.WPM");
    MakeDir("SUB");
    EXPECT_EQ(SetAttributes("C:\\A.WPM", kAttrDirectory), kAccessDenied);
    EXPECT_EQ(SetAttributes("C:\\A.WPM", kAttrVolume | kAttrArchive), kAccessDenied);
    // The second refused call also asked for the archive bit, but a refused call changes nothing.
    EXPECT_EQ(Attr("C:\\A.WPM"), kAttrArchive);
    // A directory may be hidden; it stays a directory.
    ASSERT_EQ(SetAttributes("C:\\SUB", kAttrHidden), kOk);
    // Only hidden was passed in; the directory bit is added when the attributes are read.
    EXPECT_EQ(Attr("C:\\SUB"), kAttrDirectory | kAttrHidden);
    EXPECT_EQ(SetAttributes("C:\\NONE", kAttrArchive), kFileNotFound);
}

TEST_F(Attributes, WritingSetsArchiveAndCreatingMakesANormalFile) {
    Write("A.WPM");
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrHidden), kOk);
    {
        // The inner scope closes the file before its attributes are read.
        File f;
        ASSERT_EQ(f.Open("C:\\A.WPM", OpenMode::ReadWrite), kOk);
        size_t put = 0;
        ASSERT_EQ(f.Write("y", 1, put), kOk);
    }
    EXPECT_EQ(Attr("C:\\A.WPM"), kAttrHidden | kAttrArchive);

    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrHidden | kAttrSystem), kOk);
    File f;
    // Creating over an existing file resets its attributes: hidden and system are gone and only
    // archive remains, unlike the write above, which kept hidden.
    ASSERT_EQ(f.Create("C:\\A.WPM"), kOk);
    EXPECT_EQ(Attr("C:\\A.WPM"), kAttrArchive);
}

TEST_F(Attributes, RenameKeepsAttributes) {
    Write("A.WPM");
    // Hidden without archive cannot be derived from the host file, so reading it under the new
    // name proves that the set value moved along.
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrHidden), kOk);
    ASSERT_EQ(RenameFile("C:\\A.WPM", "C:\\B.WPM"), kOk);
    EXPECT_EQ(Attr("C:\\B.WPM"), kAttrHidden);
}

}  // namespace
}  // namespace quillery::test
