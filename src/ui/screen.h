// The PC text screen: 80 x 25 cells of a code page 437 byte and an attribute
// byte, with the cursor and the current text attribute. It knows nothing of
// terminals; a Terminal renders it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/markers.h"

namespace quillery::ui {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t { Hidden, Normal, Block };

// A kept rectangle of cells (rows and columns 1-based, inclusive).
struct ScreenArea {
    int top = 0, left = 0, bottom = 0, right = 0;
    std::vector<Cell> cells;
};

// The attributes of a flexible write: normal text, then what the marker bytes
// 0x01 (kHi1), 0x02 (kHi2) and 0x03 select.
struct FlexAttrs {
    uint8_t normal = 0x17;
    uint8_t marker1 = 0x1F;
    uint8_t marker2 = 0x4F;
    uint8_t marker3 = 0x17;
};

class Screen {
public:
    Screen();

    // Cell at 1-based (row, col); out-of-range positions give a scratch cell
    // that is never shown.
    Cell& At(int row, int col);
    const Cell& At(int row, int col) const;

    // Direct write of text at (row, col) in attr, clipped at column 80 (no wrap).
    void WriteText(int row, int col, std::string_view text, uint8_t attr);
    // Writes count copies of ch in attr from (row, col) on, continuing on the
    // next rows as the PC video memory does; stops at the end of the screen.
    void FillCells(int row, int col, int count, uint8_t ch, uint8_t attr);
    // Sets only the attributes of count cells from (row, col), wrapping like FillCells.
    void FillAttrs(int row, int col, int count, uint8_t attr);
    // Flexible write: marker bytes 0x01/0x02/0x03 select attributes and take no
    // cell; a marker met while its own attribute is current returns to the one
    // before it. Returns the visible length written (clipped at column 80).
    int WriteFlexible(int row, int col, std::string_view text, const FlexAttrs& attrs);

    // Teletype output at the cursor in the text attribute, as DOS writes to the
    // console: CR, LF, bell, backspace handled, scrolling at the bottom.
    void WriteConsole(std::string_view text);
    // Clears the whole screen with blanks in the text attribute and homes the cursor.
    void Clear();

    ScreenArea Save(int top, int left, int bottom, int right) const;
    void Restore(const ScreenArea& area);

    void SetCursor(int row, int col);
    int CursorRow() const { return cursorRow_; }
    int CursorCol() const { return cursorCol_; }
    void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
    CursorShape GetCursorShape() const { return cursorShape_; }

    uint8_t TextAttr() const { return textAttr_; }
    void SetTextAttr(uint8_t attr) { textAttr_ = attr; }

    // Monochrome screens use the monochrome attribute forms; set once at startup.
    bool Mono() const { return mono_; }
    void SetMono(bool mono) { mono_ = mono; }

    // The bell is a request the terminal carries out at its next render.
    void Bell() { ++bellCount_; }
    int TakeBells();
    int BellCount() const { return bellCount_; }

    // Text of one row (80 bytes) and of a part of it, for tests and the renderer.
    std::string RowText(int row) const;

    // Everything back to the power-on state: blanks in 0x07, cursor 1,1, normal.
    void Reset();

    // Row change counter for the renderer: bumped by every write to the row.
    uint32_t RowVersion(int row) const { return rowVersion_[Clamp(row) - 1]; }

private:
    static int Clamp(int row) { return row < 1 ? 1 : (row > kScreenRows ? kScreenRows : row); }
    void Touch(int row) { if (row >= 1 && row <= kScreenRows) ++rowVersion_[row - 1]; }

    Cell cells_[kScreenRows][kScreenCols];
    mutable Cell scratch_;
    uint32_t rowVersion_[kScreenRows] = {};
    int cursorRow_ = 1, cursorCol_ = 1;
    CursorShape cursorShape_ = CursorShape::Normal;
    uint8_t textAttr_ = 0x07;
    bool mono_ = false;
    int bellCount_ = 0;
};

// The one screen of the program.
Screen& TheScreen();

}  // namespace quillery::ui
