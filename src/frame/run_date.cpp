// The program's clock and its date pictures.
#include "frame/run_date.h"

#include <cstdio>
#include <cstdlib>

namespace quillery {

namespace {

// Reads the program's clock and turns a broken-down time into fixed-width text. ProgramNow gives
// the local time, and the text builders work from the std::tm they are handed, so one value passed
// to several of them gives texts that agree. They share small helpers for the 12-hour hour and the
// two-character fields, and nothing is kept between calls.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Midnight and noon both leave 0 and read 12; hour 13 gives 1.
int Hour12(const std::tm& t) {
    const int h = t.tm_hour % 12;
    return h == 0 ? 12 : h;
}

// Two positions, zero-padded; values outside 0-99 are reduced so the field keeps its width.
std::string TwoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", ((n % 100) + 100) % 100);
    return buf;
}

// Blanks the first digit only: 5 gives " 5" and 0 gives " 0".
std::string TwoPositions(int n) {
    std::string s = TwoDigits(n);
    if (s[0] == '0') s[0] = ' ';
    return s;
}

}  // namespace

std::tm ProgramNow() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        const long long v = std::strtoll(epoch, &end, 10);
        // An empty, negative or partly numeric value such as 12x leaves the system clock's time in
        // place.
        if (end && *end == '\0' && v >= 0) now = static_cast<std::time_t>(v);
    }
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string BuildRunDateText(const std::tm& t) {
    // The reduction keeps the index within 0 to 6 even for a negative day: -1 gives 6, Saturday.
    const char* weekday = kWeekdays[((t.tm_wday % 7) + 7) % 7];
    const char* month = kMonths[((t.tm_mon % 12) + 12) % 12];
    const int year = t.tm_year + 1900;
    return std::string(weekday) + ", " + month + " " + TwoPositions(t.tm_mday) + ", " +
           std::to_string(year) + " " + TwoPositions(Hour12(t)) + ":" + TwoDigits(t.tm_min) + " " +
           (t.tm_hour < 12 ? "am" : "pm");
}

std::string HeaderDateText(const std::tm& t) {
    return TwoDigits(t.tm_mon + 1) + "/" + TwoDigits(t.tm_mday) + "/" + TwoDigits(t.tm_year + 1900);
}

std::string HeaderTimeText(const std::tm& t) {
    return TwoDigits(Hour12(t)) + ":" + TwoDigits(t.tm_min) + (t.tm_hour < 12 ? "a" : "p");
}

}  // namespace quillery
