// The cursor's place and shape, kept while a dialogue, a setup screen or a
// window has the screen and put back when it ends.
#pragma once

#include "ui/screen.h"

namespace quillery::ui {

class CursorKept {
public:
    CursorKept()
        : row_(TheScreen().CursorRow()), col_(TheScreen().CursorCol()), shape_(TheScreen().GetCursorShape()) {}
    ~CursorKept() {
        TheScreen().SetCursor(row_, col_);
        TheScreen().SetCursorShape(shape_);
    }
    CursorKept(const CursorKept&) = delete;
    CursorKept& operator=(const CursorKept&) = delete;

private:
    int row_, col_;
    CursorShape shape_;
};

}  // namespace quillery::ui
