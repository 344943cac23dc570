// The program's "now" and the date and time texts built from it: the run date
// of the listing page headers and the date and time of the screen header.
#pragma once

#include <ctime>
#include <string>

namespace quillery {

// The current moment in local time: SOURCE_DATE_EPOCH (seconds since 1970)
// when it is set to a number, else the system clock.
std::tm ProgramNow();

// "<Weekday>, <Month> Dd, yyyy Hh:mm te": day and 12-hour hour in two positions
// with a blank for a leading zero, "am" or "pm".
std::string BuildRunDateText(const std::tm& t);
// The date in the picture "mm/dd/yy": "12/05/93".
std::string HeaderDateText(const std::tm& t);
// The time in the picture "hh:mmt": 12-hour hour with a leading zero and "a"
// or "p": "09:05a".
std::string HeaderTimeText(const std::tm& t);

}  // namespace quillery
