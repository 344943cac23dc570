// Framed windows that keep the screen under them.
#include "ui/window.h"

#include <algorithm>

namespace quillery::ui {
namespace {

// Draws a rectangle directly on the shared screen and puts back what it covered. Open saves the
// cells, then draws the frame and blanks the inside; the public drawing methods do nothing before
// that, and Close restores the saved cells. Rows and columns passed in are 1-based within the
// inside, which inset_ shifts past the frame.
struct BoxChars {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr BoxChars kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr BoxChars kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// Bottom and Center give 1 * 3 + 1 = 4; the constructor fills texts_ in this same order.
int Slot(FrameEdge edge, FrameAlign align) {
    return static_cast<int>(edge) * 3 + static_cast<int>(align);
}

}  // namespace

Window::Window(int top, int left, int bottom, int right, FrameStyle frame, uint8_t frameAttr,
               uint8_t textAttr)
    : top_(top), left_(left), bottom_(bottom), right_(right),
      inset_(frame == FrameStyle::None ? 0 : 1), frame_(frame), frameAttr_(frameAttr),
      textAttr_(textAttr) {
    for (int e = 0; e < 2; ++e)
        for (int a = 0; a < 3; ++a)
            texts_[e * 3 + a] = FrameText{static_cast<FrameEdge>(e), static_cast<FrameAlign>(a), {}};
}

Window::~Window() { Close(); }

// A framed window from row 5 to 7 keeps row 6 inside; from 5 to 6 the inside would run from 6 to
// 5, so it is refused.
bool Window::Valid() const {
    return top_ >= 1 && left_ >= 1 && bottom_ <= kScreenRows && right_ <= kScreenCols &&
           InnerTop() <= InnerBottom() && InnerLeft() <= InnerRight();
}

void Window::Open() {
    if (open_ || !Valid()) return;
    under_ = TheScreen().Save(top_, left_, bottom_, right_);
    // Set before drawing, because DrawFrame and Clear return at once while it is false.
    open_ = true;
    DrawFrame();
    Clear();
}

void Window::Close() {
    if (!open_) return;
    TheScreen().Restore(under_);
    under_.cells.clear();
    open_ = false;
}

void Window::SetFrameText(FrameEdge edge, FrameAlign align, std::string_view text) {
    texts_[Slot(edge, align)].text = std::string(text);
    if (open_) DrawFrame();
}

void Window::DrawFrame() {
    if (!open_ || frame_ == FrameStyle::None) return;
    Screen& screen = TheScreen();
    const BoxChars& box = frame_ == FrameStyle::Double ? kDouble : kSingle;
    const int width = right_ - left_ + 1;
    screen.WriteText(top_, left_, std::string(1, static_cast<char>(box.topLeft)), frameAttr_);
    screen.FillCells(top_, left_ + 1, width - 2, box.horizontal, frameAttr_);
    screen.WriteText(top_, right_, std::string(1, static_cast<char>(box.topRight)), frameAttr_);
    for (int r = top_ + 1; r < bottom_; ++r) {
        screen.At(r, left_) = Cell{box.vertical, frameAttr_};
        screen.At(r, right_) = Cell{box.vertical, frameAttr_};
    }
    screen.WriteText(bottom_, left_, std::string(1, static_cast<char>(box.bottomLeft)), frameAttr_);
    screen.FillCells(bottom_, left_ + 1, width - 2, box.horizontal, frameAttr_);
    screen.WriteText(bottom_, right_, std::string(1, static_cast<char>(box.bottomRight)), frameAttr_);

    // Texts sit between the corners, one cell in from them.
    const int room = width - 4;
    if (room <= 0) return;
    // Slots go left, center, right, so where texts overlap the later one covers the earlier.
    for (const FrameText& t : texts_) {
        if (t.text.empty()) continue;
        const std::string_view text = std::string_view(t.text).substr(0, static_cast<size_t>(room));
        const int len = static_cast<int>(text.size());
        int col = left_ + 2;
        // With room 16 and length 5 the text starts 5 cells in; the odd cell falls on its right.
        if (t.align == FrameAlign::Center) col = left_ + 2 + (room - len) / 2;
        if (t.align == FrameAlign::Right) col = right_ - 1 - len;
        screen.WriteText(t.edge == FrameEdge::Top ? top_ : bottom_, col, text, frameAttr_);
    }
}

void Window::Clear() {
    if (!open_) return;
    for (int r = 1; r <= Rows(); ++r) ClearRow(r);
}

void Window::ClearRow(int row) {
    if (!open_ || row < 1 || row > Rows()) return;
    TheScreen().FillCells(InnerTop() + row - 1, InnerLeft(), Cols(), ' ', textAttr_);
}

void Window::WriteText(int row, int col, std::string_view text, uint8_t attr) {
    // A start outside the inside drops the whole text; only the right end is clipped.
    if (!open_ || row < 1 || row > Rows() || col < 1 || col > Cols()) return;
    const size_t room = static_cast<size_t>(Cols() - col + 1);
    TheScreen().WriteText(InnerTop() + row - 1, InnerLeft() + col - 1, text.substr(0, room), attr);
}

// Checks nothing itself: the scroll methods pass only rows within 1 to Rows().
void Window::MoveRows(int from, int to) {
    Screen& screen = TheScreen();
    for (int c = 0; c < Cols(); ++c)
        screen.At(InnerTop() + to - 1, InnerLeft() + c) = screen.At(InnerTop() + from - 1, InnerLeft() + c);
}

void Window::ScrollUp(int rows) {
    if (!open_ || rows <= 0) return;
    rows = std::min(rows, Rows());
    // Going downwards reads each row before it is overwritten: 5 rows by 2 copies 3 to 1, 4 to 2,
    // 5 to 3, then blanks 4 and 5.
    for (int r = 1; r + rows <= Rows(); ++r) MoveRows(r + rows, r);
    for (int r = Rows() - rows + 1; r <= Rows(); ++r) ClearRow(r);
}

void Window::ScrollDown(int rows) {
    if (!open_ || rows <= 0) return;
    rows = std::min(rows, Rows());
    // Runs from the bottom for the same reason, mirrored: 3 to 5, 2 to 4, 1 to 3.
    for (int r = Rows(); r - rows >= 1; --r) MoveRows(r - rows, r);
    for (int r = 1; r <= rows; ++r) ClearRow(r);
}

}  // namespace quillery::ui
