// DOS packed time stamps in local time.
#include <cstdlib>
#include <sys/stat.h>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// Checks packed DOS stamps against known instants, first by conversion alone and then through a
// real file's modification time. The results depend on the local zone, so each test fixes TZ with
// UseZone before it converts anything. SetUp keeps the caller's TZ and TearDown puts it back.
class DosTime : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    }
    void TearDown() override {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library holds on to the zone it has read, so tzset must follow the change to TZ.
        tzset();
        DosTest::TearDown();
    }
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    std::optional<std::string> savedTz_;
};

// 2024-03-05 13:47:58: date (44 << 9 | 3 << 5 | 5) = 0x5865, time
// (13 << 11 | 47 << 5 | 58 / 2) = 0x6DFD.
constexpr uint32_t kMarch5 = 0x58656DFD;
constexpr time_t kMarch5Utc = 1709646478;

TEST_F(DosTime, PacksLocalTime) {
    UseZone("UTC0");
    EXPECT_EQ(PackDosTime(kMarch5Utc), kMarch5);
    EXPECT_EQ(PackDosTime(kMarch5Utc + 1), kMarch5);  // odd seconds drop to the even below
    // EST5 is five hours behind UTC, so the same wall clock reading falls 5 * 3600 seconds later.
    UseZone("EST5");
    EXPECT_EQ(PackDosTime(kMarch5Utc + 5 * 3600), kMarch5);
    EXPECT_EQ(UnpackDosTime(kMarch5), kMarch5Utc + 5 * 3600);
}

TEST_F(DosTime, ClampsToTheDosRange) {
    UseZone("UTC0");
    // The year is stored as an offset from 1980 in seven bits, which is why it runs from 0 to 127,
    // or 2107.
    constexpr uint32_t k1980 = (0u << 9 | 1u << 5 | 1u) << 16;
    EXPECT_EQ(PackDosTime(0), k1980);
    EXPECT_EQ(PackDosTime(-86400), k1980);
    EXPECT_EQ(PackDosTime(315532799), k1980);  // 1979-12-31 23:59:59
    EXPECT_EQ(PackDosTime(315532800), k1980);  // 1980-01-01 00:00:00 itself
    // Seconds are stored halved, so two seconds past midnight adds 1.
    EXPECT_EQ(PackDosTime(315532802), k1980 | 1u);
    // 2107-12-31 23:59:58 is the last DOS stamp; later times stay there.
    constexpr uint32_t kLast = (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u);
    EXPECT_EQ(PackDosTime(4354819198), kLast);
    EXPECT_EQ(PackDosTime(4354819198 + 86400 * 400LL), kLast);
}

TEST_F(DosTime, FileTimesRoundTripThroughTheHost) {
    // The host keeps UTC seconds, so with this zone st_mtime can be compared with kMarch5Utc
    // directly.
    UseZone("UTC0");
    Write("A.WPM");
    ASSERT_EQ(SetFileTime("C:\\A.WPM", kMarch5), kOk);
    struct stat st;
    ASSERT_EQ(stat(OnC("A.WPM").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, kMarch5Utc);
    uint32_t stamp = 0;
    ASSERT_EQ(GetFileTime("c:\\a.wpm", stamp), kOk);
    EXPECT_EQ(stamp, kMarch5);
    EXPECT_EQ(GetFileTime("C:\\NONE.WPM", stamp), kFileNotFound);
    EXPECT_EQ(SetFileTime("C:\\NONE.WPM", kMarch5), kFileNotFound);
}

}  // namespace
}  // namespace quillery::test
