// The kit's scrolling pick list.
#include "ui/pick_list.h"

#include <algorithm>

#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery::ui {
namespace {

// Draws a window of items in one or more columns, moves a cursor bar over them and turns keys and
// mouse events into a result for the caller. Process draws, waits for a key and passes it in turn
// through help, the bound commands, the character hook and the list's own keys, until one of them
// ends the turn. Cursor changes end in KeepCursorVisible, which sets the scroll position that Draw
// and ItemAt both count from. Item numbers are 1-based with cursor 0 for an empty list, while
// drawing and layout count items from 0.
constexpr uint8_t kCtrlC = 0x03, kCtrlD = 0x04, kCtrlE = 0x05, kCtrlQ = 0x11, kCtrlR = 0x12,
                  kCtrlS = 0x13, kCtrlW = 0x17, kCtrlX = 0x18, kCtrlZ = 0x1A;
constexpr uint8_t kEnterChar = 13, kEscChar = 27;

bool Printable(Key key) { return key.ch >= 0x20 && key.ch != 0x7F; }

// Extended keys are told by their scan code, character keys by their
// character alone (a space is a space whichever key typed it).
bool SameKey(Key a, Key b) {
    if (a.IsExtended() || b.IsExtended()) return a.IsExtended() && b.IsExtended() && a.scan == b.scan;
    return a.ch == b.ch;
}

// The kit's own report when the program installs none: the message on row 25
// with the bell, until a key is pressed.
void DefaultErrorReport(uint16_t number, std::string_view text) {
    Screen& screen = TheScreen();
    const ScreenArea kept = screen.Save(25, 1, 25, kScreenCols);
    const std::string message = text.empty() ? "Error " + std::to_string(number) : std::string(text);
    screen.FillCells(25, 1, kScreenCols, ' ', 0x1F);
    screen.WriteText(25, 1, message, 0x1F);
    screen.Bell();
    WaitKey();
    screen.Restore(kept);
}

}  // namespace

// A bottom above the top, or a right edge before the left, is raised to it, so the window is at
// least one cell.
PickList::PickList(int top, int left, int bottom, int right)
    : top_(top), left_(left), bottom_(std::max(top, bottom)), right_(std::max(left, right)) {}

void PickList::SetColours(const PickColours& colour, const PickColours& mono) {
    colour_ = colour;
    mono_ = mono;
}

// firstLine_ counts rows in one order and columns in the other, so its old value means nothing
// after a change and scrolling starts again from 0.
void PickList::SetItemOrder(ItemOrder order) {
    order_ = order;
    firstLine_ = 0;
    KeepCursorVisible();
}

void PickList::SetMarkSymbols(std::string_view before, std::string_view after) {
    markBefore_ = before;
    markAfter_ = after;
}

void PickList::SetTextWidth(int width) {
    width = std::max(1, width);
    if (width == textWidth_) return;
    textWidth_ = width;
    firstLine_ = 0;
    KeepCursorVisible();
}

// The 2 is one blank on each side. A text of 12 with one-character marks before and after takes 12
// + 2 + 1 + 1 = 16 cells, so a window of 80 holds 5 columns.
int PickList::ItemWidth() const {
    return textWidth_ + 2 + static_cast<int>(markBefore_.size() + markAfter_.size());
}

const PickColours& PickList::Colours() const { return TheScreen().Mono() ? mono_ : colour_; }

// An item wider than the window still gets one column, which also keeps LineOf from dividing by
// zero.
int PickList::Columns() const {
    const int width = right_ - left_ + 1;
    return std::max(1, width / ItemWidth());
}

int PickList::LineOf(int item) const { return ColumnSnake() ? item / Rows() : item / Columns(); }

int PickList::VisibleLines() const { return ColumnSnake() ? Columns() : Rows(); }

// Keeps marks_ exactly as long as the list: items cut off lose their marks, which counts as a
// change of marks, and added items start unmarked. The cursor goes to 0 when the list empties and
// to 1 when it fills again.
void PickList::SetItemCount(uint16_t count) {
    count_ = count;
    if (marks_.size() > count) {
        marks_.resize(count);
        ++markVersion_;
    }
    marks_.resize(count, false);
    if (count == 0) cursor_ = 0;
    else cursor_ = std::clamp<uint16_t>(cursor_, 1, count);
    KeepCursorVisible();
}

void PickList::SetCursorIndex(uint16_t index) {
    if (count_ == 0) return;
    cursor_ = std::clamp<uint16_t>(index, 1, count_);
    KeepCursorVisible();
}

bool PickList::ItemMarked(uint16_t index) const {
    return index >= 1 && index <= count_ && marks_[index - 1];
}

// A number out of range or a mark that is already as asked changes nothing, and markVersion_ then
// stays the same.
void PickList::SetItemMark(uint16_t index, bool marked) {
    if (index < 1 || index > count_ || marks_[index - 1] == marked) return;
    marks_[index - 1] = marked;
    ++markVersion_;
}

void PickList::ClearItemMarks() {
    std::fill(marks_.begin(), marks_.end(), false);
    ++markVersion_;
}

void PickList::SwapItemMarks(uint16_t a, uint16_t b) {
    if (a < 1 || b < 1 || a > count_ || b > count_ || marks_[a - 1] == marks_[b - 1]) return;
    const bool keep = marks_[a - 1];
    marks_[a - 1] = marks_[b - 1];
    marks_[b - 1] = keep;
    ++markVersion_;
}

// The marks behind the item move down by one, as the items do when one is taken out: with 2 and 4
// marked, removing 2 leaves 3 marked. The unmarked entry added at the end keeps marks_ as long as
// count_ until the count itself is set.
void PickList::RemoveItemMark(uint16_t index) {
    if (index < 1 || index > count_) return;
    marks_.erase(marks_.begin() + (index - 1));
    marks_.push_back(false);
    ++markVersion_;
}

uint16_t PickList::MarkedItemCount() const {
    return static_cast<uint16_t>(std::count(marks_.begin(), marks_.end(), true));
}

// The first binding of a key stays; a second one for the same key is refused with false.
bool PickList::AddCommandKey(Key key, uint16_t command) {
    for (const Binding& b : bindings_)
        if (SameKey(b.key, key)) return false;
    bindings_.push_back({key, command});
    return true;
}

// The report is shown at once. A number below kFirstNonFatalError is also kept, and Process ends
// with it at the top of its next turn.
void PickList::ReportError(uint16_t number, std::string_view text) {
    if (error_) error_(number, text);
    else DefaultErrorReport(number, text);
    if (number < kFirstNonFatalError) pendingError_ = number;
}

void PickList::KeepCursorVisible() {
    const int visible = VisibleLines();
    if (count_ == 0) {
        firstLine_ = 0;
        return;
    }
    const int line = LineOf(cursor_ - 1);
    // Scrolls only as far as needed to bring the cursor's line to the nearer edge.
    if (line < firstLine_) firstLine_ = line;
    if (line >= firstLine_ + visible) firstLine_ = line - visible + 1;
    // Never leave empty lines at the bottom while earlier items are hidden.
    const int lastFirst = std::max(0, LineOf(count_ - 1) - visible + 1);
    // With 25 items in 2 columns and 10 rows, the last line is 12 and firstLine_ can be at most 12
    // - 10 + 1 = 3.
    firstLine_ = std::clamp(firstLine_, 0, lastFirst);
}

// The sum is made in int, so a large step cannot wrap round the 16-bit cursor; it stops at the
// first or last item.
void PickList::Move(int delta) {
    if (count_ == 0) return;
    cursor_ = static_cast<uint16_t>(std::clamp(cursor_ + delta, 1, static_cast<int>(count_)));
    KeepCursorVisible();
}

void PickList::Page(int direction) {
    if (count_ == 0) return;
    const int perLine = ColumnSnake() ? Rows() : Columns();
    const int visible = VisibleLines();
    // The window scrolls before the cursor moves, so the bar keeps its place in the window. Moving
    // the cursor alone would scroll just enough to leave it at an edge. A firstLine_ past the end
    // is pulled back by KeepCursorVisible inside Move.
    firstLine_ = std::max(0, firstLine_ + direction * visible);
    Move(direction * visible * perLine);
}

void PickList::ClearWindow() {
    Screen& screen = TheScreen();
    for (int row = top_; row <= bottom_; ++row)
        for (int col = left_; col <= right_; ++col) screen.At(row, col) = Cell{' ', Colours().normal};
}

void PickList::DrawItem(int item, int row, int col, int width) {
    Screen& screen = TheScreen();
    const PickColours& c = Colours();
    bool high = false;
    std::string text = ItemText(static_cast<uint16_t>(item + 1), high);
    text.resize(static_cast<size_t>(textWidth_), ' ');
    const bool marked = marks_[static_cast<size_t>(item)];
    // An unmarked item gets blanks as wide as the mark, so all texts start in the same column.
    const std::string before = marked ? markBefore_ : std::string(markBefore_.size(), ' ');
    const std::string after = marked ? markAfter_ : std::string(markAfter_.size(), ' ');
    // An item wider than the window loses its side columns first, then the
    // end of its text.
    const bool sides = ItemWidth() <= right_ - left_ + 1;
    std::string cells = sides ? " " + before + text + after + " " : before + text + after;
    cells.resize(static_cast<size_t>(width), ' ');
    const bool underBar = item + 1 == cursor_;
    const uint8_t attr = underBar ? (high ? c.highBar : c.normalBar) : (high ? c.high : c.normal);
    screen.WriteText(row, col, cells, attr);
}

void PickList::Draw() {
    // Update runs before the layout is worked out, so a change it makes to the list is in this
    // drawing.
    Update();
    ClearWindow();
    const int rows = Rows();
    const int cols = Columns();
    const int width = std::min(ItemWidth(), right_ - left_ + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // With 10 rows, items running down the columns and firstLine_ 1, the cell at r 3, c 1
            // shows item (1 + 1) * 10 + 3 = 23, counted from 0.
            const int item = ColumnSnake() ? (firstLine_ + c) * rows + r : (firstLine_ + r) * cols + c;
            // An absent item must not end the loops: with 12 items in columns of 10, row 2 has
            // nothing in its second column but row 3 still has an item in its first.
            if (item >= count_) continue;
            DrawItem(item, top_ + r, left_ + c * width, width);
        }
    }
}

// Returns true when the key ends Process, with result.command set. Up and Down step by a whole row
// of items when these run across: with 3 columns, Down from item 2 goes to item 5.
bool PickList::ListKey(Key key, PickResult& result) {
    const bool snake = ColumnSnake();
    const int vertical = snake ? 1 : Columns();
    const int horizontal = snake ? Rows() : 1;
    // Left from an item steps to the one before it, so with one item per row
    // it goes to the end of the previous row; Right likewise to the next row.
    if (key.IsExtended()) {
        switch (key.scan) {
            case scan::Up: Move(-vertical); return false;
            case scan::Down: Move(vertical); return false;
            case scan::Left: Move(-horizontal); return false;
            case scan::Right: Move(horizontal); return false;
            case scan::PgUp: Page(-1); return false;
            case scan::PgDn: Page(1); return false;
            case scan::Home: Move(-count_); return false;
            case scan::End: Move(count_); return false;
            case scan::F1:
            case scan::F7: result.command = PickCommand::Leave; return true;
            default: return false;  // Ins and every unbound key do nothing
        }
    }
    switch (key.ch) {
        case kCtrlE: case kCtrlW: Move(-vertical); return false;
        case kCtrlX: case kCtrlZ: Move(vertical); return false;
        case kCtrlS: Move(-horizontal); return false;
        case kCtrlD: Move(horizontal); return false;
        case kCtrlR: Page(-1); return false;
        case kCtrlC: Page(1); return false;
        case kEscChar: result.command = PickCommand::Leave; return true;
        case kEnterChar:
            if (cursor_ == 0) return false;
            // OnSelect may refuse the item; the list then goes on running.
            if (OnSelect(cursor_)) {
                result.command = PickCommand::Select;
                return true;
            }
            return false;
        default: return false;
    }
}

// Finds the item, counted from 0, under a screen cell by the same layout as Draw, so the two must
// change together. Gives -1 outside the window or where no item is drawn.
int PickList::ItemAt(int row, int col) const {
    if (row < top_ || row > bottom_ || col < left_ || col > right_) return -1;
    const int width = std::min(ItemWidth(), right_ - left_ + 1);
    const int r = row - top_, c = (col - left_) / width;
    // Cells left over at the right belong to no column: in a window of 80 with items of 30, offset
    // 65 gives c = 2, but there are just columns 0 and 1.
    if (c >= Columns()) return -1;
    const int item = ColumnSnake() ? (firstLine_ + c) * Rows() + r : (firstLine_ + r) * Columns() + c;
    return item < count_ ? item : -1;
}

// Runs inside WaitKey, which keeps waiting when an event yields no key, so the list must be
// redrawn here and not by Process. The wheel is taken wherever the pointer is; a click off the
// items is left to the default handling.
bool PickList::OnMouse(const MouseEvent& event, std::vector<Key>& keys) {
    using Kind = MouseEvent::Kind;
    const int item = ItemAt(event.row, event.col);
    const bool wheel = event.kind == Kind::WheelUp || event.kind == Kind::WheelDown;
    if (!wheel && item < 0) return false;
    OnOtherKey(kbMouseEvent);  // as a cursor key would, it ends a name search first
    if (wheel) {
        Move(event.kind == Kind::WheelUp ? -3 : 3);
        Draw();
        return true;
    }
    SetCursorIndex(static_cast<uint16_t>(item + 1));
    Draw();
    // The first click has already put the cursor on the item, so the second adds Enter, which
    // Process then reads like a typed key.
    if (event.kind == Kind::DoubleClick) keys.push_back(kbEnter);
    return true;
}

PickResult PickList::Process() {
    PickResult result;
    ScopedMouseHandler mouse([this](const MouseEvent& event, std::vector<Key>& keys) { return OnMouse(event, keys); });
    Draw();
    for (;;) {
        // Checked before each wait, so a serious error reported while drawing or handling the last
        // key ends the list without another key press. Clearing it lets a later Process call run.
        if (pendingError_ != 0) {
            lastError_ = pendingError_;
            pendingError_ = 0;
            result.command = PickCommand::Error;
            return result;
        }
        Key key = WaitKey();
        result.key = key;
        // F3 is taken before the bindings are searched, so a command bound to it is never reached.
        if (key == kbF3) {
            if (help_) help_();
            Draw();
            continue;
        }
        const auto bound = std::find_if(bindings_.begin(), bindings_.end(),
                                        [&](const Binding& b) { return SameKey(b.key, key); });
        // A bound printable key skips this and runs its command. An unbound one goes to
        // OnCharacter, and if that does not use it the caller gets it in result.key.
        if (bound == bindings_.end() && !key.IsExtended() && Printable(key)) {
            if (OnCharacter(key)) {
                Draw();
                continue;
            }
            result.command = PickCommand::Character;
            return result;
        }
        OnOtherKey(key);
        if (bound != bindings_.end()) {
            result.command = PickCommand::User;
            result.user = bound->command;
            return result;
        }
        if (!key.IsExtended() && key.ch == kCtrlQ) {
            // The two-key sequences Ctrl-Q Ctrl-R (first item) and Ctrl-Q Ctrl-C (last).
            const Key second = WaitKey();
            // count_ steps reach the end of the list from any item, as Move stops there. Another
            // second key is dropped.
            if (second.ch == kCtrlR || second.ch == 'R' || second.ch == 'r') Move(-count_);
            else if (second.ch == kCtrlC || second.ch == 'C' || second.ch == 'c') Move(count_);
            Draw();
            continue;
        }
        if (ListKey(key, result)) return result;
        Draw();
    }
}

}  // namespace quillery::ui
