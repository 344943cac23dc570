// The PC text screen in memory.
#include "ui/screen.h"

#include <algorithm>

namespace quillery::ui {

// Keeps the text screen as a grid of cells that drawing calls write and a renderer reads back.
// Callers give 1-based positions, while the arrays are 0-based, so the conversion is made wherever
// a cell is indexed. Positioned writes take their place and attribute from the caller and leave
// the cursor alone; console output works at the cursor in the current text attribute and moves it.
// Writes also bump the row's version, which lets a renderer find the changed rows by comparing
// counters.
Screen::Screen() { Reset(); }

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

// The monochrome setting is not touched, so it outlives a reset.
void Screen::Reset() {
    for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{' ', 0x07});
    // Versions go up rather than back to zero, so a renderer holding an older number sees each row
    // as changed.
    for (auto& v : rowVersion_) ++v;
    cursorRow_ = cursorCol_ = 1;
    cursorShape_ = CursorShape::Normal;
    textAttr_ = 0x07;
    bellCount_ = 0;
}

Cell& Screen::At(int row, int col) {
    if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return scratch_;
    // The row counts as changed before the caller writes, so even a mere read through this
    // overload bumps it.
    Touch(row);
    return cells_[row - 1][col - 1];
}

const Cell& Screen::At(int row, int col) const {
    if (row < 1 || row > kScreenRows || col < 1 || col > kScreenCols) return scratch_;
    return cells_[row - 1][col - 1];
}

void Screen::WriteText(int row, int col, std::string_view text, uint8_t attr) {
    if (row < 1 || row > kScreenRows) return;
    for (unsigned char c : text) {
        if (col > kScreenCols) break;
        // Text may start left of the screen: "ABCD" at column -1 shows C in column 1.
        if (col >= 1) cells_[row - 1][col - 1] = Cell{c, attr};
        ++col;
    }
    Touch(row);
}

void Screen::FillCells(int row, int col, int count, uint8_t ch, uint8_t attr) {
    for (int i = 0; i < count; ++i) {
        // Four cells from row 1, column 79 fill columns 79 and 80, then columns 1 and 2 of row 2.
        if (col > kScreenCols) { col = 1; ++row; }
        if (row > kScreenRows) break;
        if (row >= 1 && col >= 1) { cells_[row - 1][col - 1] = Cell{ch, attr}; Touch(row); }
        ++col;
    }
}

void Screen::FillAttrs(int row, int col, int count, uint8_t attr) {
    for (int i = 0; i < count; ++i) {
        if (col > kScreenCols) { col = 1; ++row; }
        if (row > kScreenRows) break;
        if (row >= 1 && col >= 1) { cells_[row - 1][col - 1].attr = attr; Touch(row); }
        ++col;
    }
}

int Screen::WriteFlexible(int row, int col, std::string_view text, const FlexAttrs& attrs) {
    // A stack of the markers in force; a marker equal to the innermost one ends it.
    uint8_t stack[256];
    int depth = 0;
    uint8_t attr = attrs.normal;
    int visible = 0;
    for (unsigned char c : text) {
        if (c >= 1 && c <= 3) {
            // Bytes 1 a 2 b 2 c 1 d give a marker1, b marker2, c marker1 again and d normal. With
            // 256 markers open, a further different one is dropped.
            if (depth > 0 && stack[depth - 1] == c) {
                --depth;
            } else if (depth < 256) {
                stack[depth++] = c;
            }
            attr = depth == 0 ? attrs.normal
                 : stack[depth - 1] == 1 ? attrs.marker1
                 : stack[depth - 1] == 2 ? attrs.marker2 : attrs.marker3;
            continue;
        }
        if (col + visible <= kScreenCols) At(row, col + visible) = Cell{c, attr};
        ++visible;
    }
    // Five characters at column 78 return 3.
    return std::min(visible, std::max(0, kScreenCols - col + 1));
}

void Screen::WriteConsole(std::string_view text) {
    auto scrollUp = [this] {
        // Going from the top down, each row is copied before it is overwritten.
        for (int r = 1; r < kScreenRows; ++r) std::copy(std::begin(cells_[r]), std::end(cells_[r]), cells_[r - 1]);
        std::fill(std::begin(cells_[kScreenRows - 1]), std::end(cells_[kScreenRows - 1]), Cell{' ', textAttr_});
        for (int r = 1; r <= kScreenRows; ++r) Touch(r);
    };
    for (unsigned char c : text) {
        switch (c) {
            case '\r': cursorCol_ = 1; break;
            case '\n':
                if (++cursorRow_ > kScreenRows) { scrollUp(); cursorRow_ = kScreenRows; }
                break;
            case 7: Bell(); break;
            case 8: if (cursorCol_ > 1) --cursorCol_; break;
            default:
                At(cursorRow_, cursorCol_) = Cell{c, textAttr_};
                // The wrap comes at once, so 80 characters followed by CR and LF leave an empty
                // row.
                if (++cursorCol_ > kScreenCols) {
                    cursorCol_ = 1;
                    if (++cursorRow_ > kScreenRows) { scrollUp(); cursorRow_ = kScreenRows; }
                }
        }
    }
}

void Screen::Clear() {
    for (auto& row : cells_) std::fill(std::begin(row), std::end(row), Cell{' ', textAttr_});
    for (int r = 1; r <= kScreenRows; ++r) Touch(r);
    cursorRow_ = cursorCol_ = 1;
}

ScreenArea Screen::Save(int top, int left, int bottom, int right) const {
    ScreenArea area{top, left, bottom, right, {}};
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) area.cells.push_back(At(r, c));
    return area;
}

void Screen::Restore(const ScreenArea& area) {
    size_t i = 0;
    // Cells are taken in the row-by-row order in which Save stored them.
    for (int r = area.top; r <= area.bottom; ++r)
        for (int c = area.left; c <= area.right && i < area.cells.size(); ++c) At(r, c) = area.cells[i++];
}

void Screen::SetCursor(int row, int col) {
    cursorRow_ = std::clamp(row, 1, kScreenRows);
    cursorCol_ = std::clamp(col, 1, kScreenCols);
}

int Screen::TakeBells() {
    int n = bellCount_;
    bellCount_ = 0;
    return n;
}

std::string Screen::RowText(int row) const {
    std::string text(kScreenCols, ' ');
    for (int c = 1; c <= kScreenCols; ++c) text[c - 1] = static_cast<char>(At(row, c).ch);
    return text;
}

}  // namespace quillery::ui
