// DOS file handles.
#include <sys/stat.h>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// Checks the File handle from opening to closing, including failed opens, repeated opens and
// moves. Its calls return a DOS error number and hand counts, sizes and positions back through
// their last argument. Reading past the end is no error: it gives kOk with a short or zero count,
// so callers must look at the count. A handle that is not open answers kInvalidHandle.
class FileHandle : public DosTest {};

TEST_F(FileHandle, CreateWriteSeekReadRoundTrip) {
    MakeDir("Macros");
    File f;
    // The directory Macros is found in another case, while the new file keeps the spelling
    // New.lst.
    ASSERT_EQ(f.Create("C:\\MACROS\\New.lst"), kOk);
    EXPECT_TRUE(f.IsOpen());
    size_t put = 0;
    ASSERT_EQ(f.Write("hello world", 11, put), kOk);
    EXPECT_EQ(put, 11u);
    uint32_t size = 0, at = 0;
    ASSERT_EQ(f.Size(size), kOk);
    EXPECT_EQ(size, 11u);
    // The write left the position at 11. Going back to 6 skips "hello " and leaves five bytes to
    // read into a buffer of 16.
    ASSERT_EQ(f.Seek(6), kOk);
    char buffer[16] = {};
    size_t got = 0;
    ASSERT_EQ(f.Read(buffer, sizeof buffer, got), kOk);
    EXPECT_EQ(std::string(buffer, got), "world");  // short at the end of the file
    ASSERT_EQ(f.Position(at), kOk);
    EXPECT_EQ(at, 11u);
    ASSERT_EQ(f.Read(buffer, sizeof buffer, got), kOk);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(f.Close(), kOk);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(box_.ReadFile("c/Macros/New.lst"), "hello world");  // created with the name as given
}

TEST_F(FileHandle, ReadAtLeavesThePositionWhereItWas) {
    Write("A.WPM", "0123456789");
    File f;
    char buffer[16] = {};
    // The odd starting value shows that a failed ReadAt still sets the count to 0.
    size_t got = 99;
    EXPECT_EQ(f.ReadAt(0, buffer, 1, got), kInvalidHandle);
    EXPECT_EQ(got, 0u);
    ASSERT_EQ(f.Open("C:\\A.WPM", OpenMode::Read), kOk);
    ASSERT_EQ(f.Read(buffer, 2, got), kOk);  // from the position on, moving it
    EXPECT_EQ(std::string(buffer, got), "01");
    ASSERT_EQ(f.ReadAt(7, buffer, sizeof buffer, got), kOk);
    EXPECT_EQ(std::string(buffer, got), "789");  // short at the end of the file
    ASSERT_EQ(f.ReadAt(20, buffer, sizeof buffer, got), kOk);
    EXPECT_EQ(got, 0u);
    uint32_t at = 0;
    ASSERT_EQ(f.Position(at), kOk);
    // The first Read moved the position to 2. Had ReadAt(7) moved it as well, it would no longer
    // be there, and the next Read would not give "234".
    EXPECT_EQ(at, 2u);
    ASSERT_EQ(f.Read(buffer, 3, got), kOk);
    EXPECT_EQ(std::string(buffer, got), "234");
}

TEST_F(FileHandle, CreateTruncatesAnExistingFileFoundInAnyCase) {
    Write("OLD.WPM", "old contents");
    File f;
    ASSERT_EQ(f.Create("C:\\old.wpm"), kOk);
    size_t put = 0;
    ASSERT_EQ(f.Write("new", 3, put), kOk);
    // The handle is closed before the host side reads the file back. The result is "new" alone, so
    // nothing of the twelve old bytes remains.
    f.Close();
    EXPECT_EQ(box_.ReadFile("c/OLD.WPM"), "new");
    EXPECT_FALSE(ExistsOnC("old.wpm"));
}

TEST_F(FileHandle, OpenAndCreateFailAsDos) {
    Write("RO.WPM", "keep");
    // Root may write to a 0444 file on the host, so under root these refusals depend on the mode
    // being looked at before the write is allowed.
    chmod(OnC("RO.WPM").c_str(), 0444);
    MakeDir("SUB");
    File f;
    // The calls run in row order while the array is being built, all on the same f. The loop only
    // compares stored results, so a row that opened f by mistake would affect the rows after it.
    struct Case {
        std::string what;
        uint16_t result;
        uint16_t expected;
    } cases[] = {
        {"open missing", f.Open("C:\\NONE.WPM", OpenMode::Read), kFileNotFound},
        {"open in missing dir", f.Open("C:\\NODIR\\A.WPM", OpenMode::Read), kPathNotFound},
        {"open directory", f.Open("C:\\SUB", OpenMode::Read), kAccessDenied},
        {"write read-only", f.Open("C:\\RO.WPM", OpenMode::Write), kAccessDenied},
        {"read-write read-only", f.Open("C:\\RO.WPM", OpenMode::ReadWrite), kAccessDenied},
        {"create over read-only", f.Create("C:\\RO.WPM"), kAccessDenied},
        {"create over directory", f.Create("C:\\SUB"), kAccessDenied},
        {"create in missing dir", f.Create("C:\\NODIR\\A.WPM"), kPathNotFound},
        {"create wildcard", f.Create("C:\\*.WPM"), kPathNotFound},
        {"create drive root", f.Create("C:\\"), kAccessDenied},
        {"create bad drive", f.Create("Q:\\A.WPM"), kInvalidDrive},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
    // The refused Create must not have truncated the file first.
    EXPECT_EQ(box_.ReadFile("c/RO.WPM"), "keep");
    EXPECT_FALSE(f.IsOpen());
    ASSERT_EQ(f.Open("C:\\RO.WPM", OpenMode::Read), kOk);  // reading a read-only file is fine
}

TEST_F(FileHandle, APipeIsRefusedWithoutBlocking) {
    // A plain open of a pipe waits for the other end, and nothing opens it here, so a blocking
    // open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(OnC("PIPE.WPM").c_str(), 0600), 0);
    File f;
    EXPECT_EQ(f.Open("C:\\PIPE.WPM", OpenMode::Read), kAccessDenied);
    EXPECT_EQ(f.Create("C:\\PIPE.WPM"), kAccessDenied);
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(FileHandle, ClosedHandleIsInvalidAndMovesHandOver) {
    File f;
    char c;
    size_t n = 0;
    uint32_t v = 0;
    EXPECT_EQ(f.Read(&c, 1, n), kInvalidHandle);
    EXPECT_EQ(f.Write(&c, 1, n), kInvalidHandle);
    EXPECT_EQ(f.Seek(0), kInvalidHandle);
    EXPECT_EQ(f.Size(v), kInvalidHandle);
    EXPECT_EQ(f.Position(v), kInvalidHandle);
    EXPECT_EQ(f.Close(), kInvalidHandle);

    Write("A.WPM", "abc");
    ASSERT_EQ(f.Open("C:\\A.WPM", OpenMode::Read), kOk);
    // A move leaves the source closed, so one handle at a time owns the file. The same holds for
    // the move assignment to h below.
    File g(std::move(f));
    EXPECT_FALSE(f.IsOpen());
    ASSERT_EQ(g.Read(&c, 1, n), kOk);
    EXPECT_EQ(c, 'a');
    File h;
    h = std::move(g);
    EXPECT_FALSE(g.IsOpen());
    ASSERT_EQ(h.Size(v), kOk);
    EXPECT_EQ(v, 3u);
}

TEST_F(FileHandle, ReopeningClosesTheFirstFile) {
    Write("A.WPM", "a");
    Write("B.WPM", "b");
    File f;
    ASSERT_EQ(f.Open("C:\\A.WPM", OpenMode::Read), kOk);
    // Open on a handle already in use succeeds and switches files, so the next byte is 'b' from
    // the start of B.WPM.
    ASSERT_EQ(f.Open("C:\\B.WPM", OpenMode::Read), kOk);
    char c = 0;
    size_t n = 0;
    ASSERT_EQ(f.Read(&c, 1, n), kOk);
    EXPECT_EQ(c, 'b');
}

}  // namespace
}  // namespace quillery::test
