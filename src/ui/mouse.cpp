// What mouse events do.
#include "ui/mouse.h"

#include <cctype>
#include <initializer_list>

#include "ui/screen.h"

namespace quillery::ui {
namespace {

std::vector<MouseHandler>& Handlers() {
    static std::vector<MouseHandler> handlers;
    return handlers;
}

constexpr int kWheelStep = 3;

bool Bright(const Cell& cell) { return (cell.attr & 0x08) != 0; }

// Choices on the bottom rows are divided by these ("No (Yes)", "1 Fine;
// 2 Small; 3 Large: 0"); their words by blanks as well.
bool Divider(uint8_t ch) { return ch == ';' || ch == '(' || ch == ')'; }
bool WordEnd(uint8_t ch) { return ch == ' ' || Divider(ch); }

// The first and last column of the word, or of the choice, around col.
void Span(int row, int col, bool (*end)(uint8_t), int& first, int& last) {
    const Screen& screen = TheScreen();
    first = last = col;
    while (first > 1 && !end(screen.At(row, first - 1).ch)) --first;
    while (last < kScreenCols && !end(screen.At(row, last + 1).ch)) ++last;
}

// A hot letter is a bright letter, digit or star in a word that is not bright
// throughout (a question or a file name is), or a word of its own ("1").
bool Hot(int row, int col) {
    const Cell& cell = TheScreen().At(row, col);
    if (!Bright(cell) || !(std::isalnum(cell.ch) || cell.ch == '*')) return false;
    int first, last;
    Span(row, col, WordEnd, first, last);
    if (first == last) return true;
    for (int c = first; c <= last; ++c)
        if (!Bright(TheScreen().At(row, c))) return true;
    return false;
}

// The hot letter of the word under a bottom-row click, else the number of
// its choice ("2 Every .5 inches").
bool HotKeyAt(int row, int col, Key& key) {
    if (WordEnd(TheScreen().At(row, col).ch)) return false;
    for (bool (*end)(uint8_t) : {WordEnd, Divider}) {
        int first, last;
        Span(row, col, end, first, last);
        for (int c = first; c <= last; ++c) {
            const uint8_t ch = TheScreen().At(row, c).ch;
            if (!Hot(row, c) || (end == Divider && !std::isdigit(ch))) continue;
            key = CharKey(static_cast<char>(ch));
            return true;
        }
    }
    return false;
}

}  // namespace

ScopedMouseHandler::ScopedMouseHandler(MouseHandler handler) { Handlers().push_back(std::move(handler)); }
ScopedMouseHandler::~ScopedMouseHandler() { Handlers().pop_back(); }

std::vector<Key> KeysOfMouseEvent(const MouseEvent& event) {
    std::vector<Key> keys;
    if (event.row < 1 || event.row > kScreenRows || event.col < 1 || event.col > kScreenCols) return keys;
    if (!Handlers().empty() && Handlers().back()(event, keys)) return keys;
    switch (event.kind) {
        case MouseEvent::Kind::WheelUp: keys.assign(kWheelStep, kbUp); break;
        case MouseEvent::Kind::WheelDown: keys.assign(kWheelStep, kbDown); break;
        case MouseEvent::Kind::DoubleClick: break;  // its first click did the work
        case MouseEvent::Kind::Click: {
            Key key;
            if (event.row >= kScreenRows - 1 && HotKeyAt(event.row, event.col, key)) keys.push_back(key);
            break;
        }
    }
    return keys;
}

MouseEvent::Kind ClickCounter::Press(int row, int col, int64_t nowMs) {
    const bool twice = havePress_ && row == row_ && col == col_ && nowMs - atMs_ <= kDoubleClickMs;
    havePress_ = !twice;
    row_ = row;
    col_ = col;
    atMs_ = nowMs;
    return twice ? MouseEvent::Kind::DoubleClick : MouseEvent::Kind::Click;
}

}  // namespace quillery::ui
