// The terminal's mouse reports: SGR (CSI < b;x;y M or m, mode 1006) and, from
// a terminal that knows only mode 1000, the old CSI M b x y.
#pragma once

#include <string_view>

namespace quillery::ui {

struct MouseReport {
    enum class Action { None, LeftPress, WheelUp, WheelDown };
    Action action = Action::None;
    int row = 0, col = 0;  // 1-based terminal cell
};

// The report of a whole sequence after Esc ("[<0;12;5M", or "[M" and three
// bytes); false when it is no mouse report. A report of anything else (a
// release, a motion, another button) has Action::None.
bool DecodeMouseReport(std::string_view body, MouseReport& report);

// Whether body is an SGR report (or the start of one).
inline bool IsSgrMouseReport(std::string_view body) { return body.size() >= 2 && body[0] == '[' && body[1] == '<'; }

}  // namespace quillery::ui
