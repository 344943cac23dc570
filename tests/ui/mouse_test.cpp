// Telling a double click from two clicks: the same cell within the double
// click time, and a third press starts afresh.
#include "ui/mouse.h"

#include <gtest/gtest.h>

namespace quillery::ui {
namespace {

TEST(ClickCounter, TheSameCellWithinTheTimeIsADoubleClick) {
    using Kind = MouseEvent::Kind;
    struct Press {
        int row, col;
        int64_t atMs;
        Kind kind;
    };
    const Press presses[] = {
        {5, 10, 1000, Kind::Click},
        {5, 10, 1000 + ClickCounter::kDoubleClickMs, Kind::DoubleClick},
        {5, 10, 1500, Kind::Click},  // after a double click: afresh
        {5, 11, 1600, Kind::Click},  // another cell
        {5, 11, 1600 + ClickCounter::kDoubleClickMs + 1, Kind::Click},  // too late
        {6, 11, 2100, Kind::Click},
        {6, 11, 2200, Kind::DoubleClick},
    };
    ClickCounter counter;
    for (const Press& p : presses) {
        SCOPED_TRACE(p.atMs);
        EXPECT_EQ(static_cast<int>(counter.Press(p.row, p.col, p.atMs)), static_cast<int>(p.kind));
    }
}

}  // namespace
}  // namespace quillery::ui
