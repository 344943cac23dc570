// The run date text and the header's date and time pictures.
#include "frame/run_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace quillery {
namespace {

// Checks the text forms of a date and time, and the clock that supplies them. The table test feeds
// hand-built moments straight to the three formatters. The ProgramClock tests set environment
// variables first and then read ProgramNow, so the fixture pins the zone to UTC before each test
// and puts the old zone back afterwards. MakeTm does not normalise anything: the weekday is taken
// as given, with 0 for Sunday, so each table row must name the right one.
std::tm MakeTm(int year, int month, int day, int weekday, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_wday = weekday;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

TEST(RunDate, TextsOfAMoment) {
    struct Case {
        std::tm t;
        const char* runDate;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {MakeTm(1993, 12, 5, 0, 9, 5), "Sunday, December  5, 1993  9:05 am", "12/05/93", "09:05a"},
        {MakeTm(2000, 1, 1, 6, 0, 0), "Saturday, January  1, 2000 12:00 am", "01/01/00", "12:00a"},
        {MakeTm(1991, 7, 17, 3, 12, 30), "Wednesday, July 17, 1991 12:30 pm", "07/17/91", "12:30p"},
        {MakeTm(2026, 9, 30, 3, 23, 59), "Wednesday, September 30, 2026 11:59 pm", "09/30/26", "11:59p"},
        {MakeTm(1980, 2, 29, 5, 13, 7), "Friday, February 29, 1980  1:07 pm", "02/29/80", "01:07p"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.runDate);
        EXPECT_EQ(BuildRunDateText(k.t), k.runDate);
        EXPECT_EQ(HeaderDateText(k.t), k.date);
        EXPECT_EQ(HeaderTimeText(k.t), k.time);
    }
}

class ProgramClock : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // from getenv. The flag keeps a TZ that was set but empty apart from one that was not set.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz, hadTz_ = true;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        unsetenv("SOURCE_DATE_EPOCH");
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1); else unsetenv("TZ");
        tzset();
    }
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(ProgramClock, SourceDateEpochIsNow) {
    // 755082300 is 8739 whole days of 86400 seconds plus 32700 seconds, which is 9:05 in the
    // morning UTC.
    setenv("SOURCE_DATE_EPOCH", "755082300", 1);
    EXPECT_EQ(BuildRunDateText(ProgramNow()), "Sunday, December  5, 1993  9:05 am");
}

TEST_F(ProgramClock, LocalTimeApplies) {
    setenv("SOURCE_DATE_EPOCH", "755082300", 1);
    setenv("TZ", "EST5", 1);
    // SetUp has already loaded UTC, so the changed TZ is loaded again here. EST5 lies five hours
    // behind UTC, which turns 09:05 into 04:05.
    tzset();
    EXPECT_EQ(HeaderTimeText(ProgramNow()), "04:05a");
}

TEST_F(ProgramClock, UnusableEpochFallsBackToTheSystemClock) {
    setenv("SOURCE_DATE_EPOCH", "soon", 1);
    const std::time_t before = std::time(nullptr);
    std::tm now = ProgramNow();
    // timegm reads the fields as UTC, which matches the zone set in SetUp, so the result can be
    // compared with the two system clock readings around it.
    const std::time_t seen = timegm(&now);
    EXPECT_GE(seen, before);
    EXPECT_LE(seen, std::time(nullptr));
}

}  // namespace
}  // namespace quillery
