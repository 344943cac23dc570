// The errno-to-DOS error table, the words for DOS errors, and free space.
#include <cerrno>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// Checks the error number tables row by row, then free space on the sandbox drives. Several errno
// values share one DOS number, as EACCES, EPERM, ENOTEMPTY and EISDIR all give 5, so the mapping
// cannot be turned back.
TEST(DosErrors, HostErrorsMapToDosNumbers) {
    const std::pair<int, uint16_t> cases[] = {
        {0, 0},        {ENOENT, 2},  {ENOTDIR, 3},   {ENAMETOOLONG, 3}, {EMFILE, 4}, {EACCES, 5},
        {EPERM, 5},    {ENOTEMPTY, 5}, {EISDIR, 5},  {EBADF, 6},        {ENOMEM, 8}, {EXDEV, 17},
        {EROFS, 19},   {EIO, 30},    {ENOSPC, 39},   {EEXIST, 80},      {EINVAL, 87}, {EDOM, 31},
    };
    for (const auto& [err, dos] : cases) EXPECT_EQ(DosErrorFromErrno(err), dos) << err;
}

// A number may lack words of its own: 17 is what EXDEV maps to, yet it reads "DOS error", as 0
// does.
TEST(DosErrors, ReasonsInWords) {
    const std::pair<uint16_t, std::string_view> cases[] = {
        {2, "no such file"},          {3, "no such directory"},  {4, "too many open files"},
        {5, "permission denied"},     {15, "no such drive"},     {19, "read-only file system"},
        {30, "input/output error"},   {39, "disk full"},         {80, "file exists"},
        {17, "DOS error"},            {0, "DOS error"},
    };
    for (const auto& [dos, text] : cases) EXPECT_EQ(ErrorText(dos), text) << dos;
}

class FreeSpaceTest : public DosTest {};

TEST_F(FreeSpaceTest, CurrentAndNamedDrives) {
    uint64_t current = 0, named = 0;
    // Drive 0 means the current drive. The amounts depend on the host disk, so the test asks only
    // that they are above zero.
    ASSERT_EQ(FreeSpace(0, current), kOk);
    ASSERT_EQ(FreeSpace('d', named), kOk);
    EXPECT_GT(current, 0u);
    EXPECT_GT(named, 0u);
    EXPECT_EQ(FreeSpace('Q', named), kInvalidDrive);
}

}  // namespace
}  // namespace quillery::test
