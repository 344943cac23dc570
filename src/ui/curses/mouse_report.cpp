// Decoding the terminal's mouse reports.
#include "ui/curses/mouse_report.h"

namespace quillery::ui {
namespace {

// The button code's bits: 0-1 the button (3: released, in the old form),
// 4 Shift, 8 Meta, 16 Ctrl, 32 motion, 64 the wheel.
MouseReport::Action ActionOf(int code, bool press) {
    // Motion is ruled out first because a drag carries the button bits too: code 32 would
    // otherwise pass the last test as a left press.
    if (code & 32) return MouseReport::Action::None;
    if (code & 64) {
        if (!press) return MouseReport::Action::None;
        return (code & 3) == 0 ? MouseReport::Action::WheelUp
               : (code & 3) == 1 ? MouseReport::Action::WheelDown
                                 : MouseReport::Action::None;
    }
    return press && (code & 3) == 0 ? MouseReport::Action::LeftPress : MouseReport::Action::None;
}

}  // namespace

bool DecodeMouseReport(std::string_view body, MouseReport& report) {
    report = MouseReport{};
    // Each of the three bytes is its value plus 32, so a blank and two exclamation marks mean
    // button code 0 at column 1, row 1.
    if (body.size() == 5 && body[0] == '[' && body[1] == 'M') {
        const int code = static_cast<unsigned char>(body[2]) - 32;
        report.col = static_cast<unsigned char>(body[3]) - 32;
        report.row = static_cast<unsigned char>(body[4]) - 32;
        if (code < 0 || report.col < 1 || report.row < 1) return false;
        // The old form has no release letter. Low bits of 3 mean a release there, except with the
        // wheel bit, where they tell the wheel's direction.
        report.action = ActionOf(code, (code & 3) != 3 || (code & 64));
        return true;
    }
    if (!IsSgrMouseReport(body) || body.size() < 3) return false;
    const char last = body.back();
    if (last != 'M' && last != 'm') return false;
    int numbers[3] = {0, 0, 0};
    int n = 0;
    for (char c : body.substr(2, body.size() - 3)) {
        if (c == ';') {
            if (++n > 2) return false;
        } else if (c >= '0' && c <= '9') {
            // Checked before the digit is added, so a number ends at 1000009 at the most and
            // cannot overflow an int.
            if (numbers[n] > 100000) return false;
            numbers[n] = numbers[n] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    // All three fields must be there. An empty one counts as 0, which refuses a missing column or
    // row.
    if (n != 2 || numbers[1] < 1 || numbers[2] < 1) return false;
    report.col = numbers[1];
    report.row = numbers[2];
    report.action = ActionOf(numbers[0], last == 'M');
    return true;
}

}  // namespace quillery::ui
