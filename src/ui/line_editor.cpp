// The one-line editor.
#include "ui/line_editor.h"

#include <algorithm>

#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery::ui {
namespace {

// A character key matches by its character, an extended key by its scan code,
// so a cancel key written either way is recognised.
bool SameKey(Key a, Key b) {
    if (a.IsExtended() != b.IsExtended()) return false;
    return a.IsExtended() ? a.scan == b.scan : a.ch == b.ch;
}

bool IsWordChar(char c) { return c != ' '; }

class FieldEditor {
public:
    FieldEditor(int row, int col, int width, const LineEditOptions& options, std::string text)
        : row_(row), col_(col), width_(width), options_(options), text_(std::move(text)) {
        maxLen_ = std::clamp(options_.maxLen, 1, 255);
        if (text_.size() > static_cast<size_t>(maxLen_)) text_.resize(static_cast<size_t>(maxLen_));
        pos_ = static_cast<int>(text_.size());
    }

    // Carries out one editing key; keys that do not edit are ignored.
    void Handle(Key key) {
        const int len = static_cast<int>(text_.size());
        if (key.IsExtended()) {
            switch (key.scan) {
                case scan::Home: pos_ = 0; break;
                case scan::End: pos_ = len; break;
                case scan::Left: pos_ = std::max(0, pos_ - 1); break;
                case scan::Right: pos_ = std::min(len, pos_ + 1); break;
                case scan::CtrlLeft: WordLeft(); break;
                case scan::CtrlRight: WordRight(); break;
                case scan::Del:
                    if (pos_ < len) text_.erase(static_cast<size_t>(pos_), 1);
                    break;
                case scan::Ins: insert_ = !insert_; break;
                default: break;  // other extended keys mean nothing here
            }
            return;
        }
        const uint8_t c = key.ch;
        if (c == 8) {
            if (pos_ > 0) text_.erase(static_cast<size_t>(--pos_), 1);
        } else if (c == 25) {  // Ctrl-Y
            text_.clear();
            pos_ = 0;
        } else if (c >= 0x20 && c != 0x7F) {
            Type(c);
        }
    }

    void Draw() {
        Scroll();
        Screen& screen = TheScreen();
        std::string shown = text_.substr(std::min(text_.size(), static_cast<size_t>(scroll_)),
                                         static_cast<size_t>(width_));
        shown.resize(static_cast<size_t>(width_), ' ');
        screen.WriteText(row_, col_, shown, options_.fieldAttr);
        screen.SetCursor(row_, col_ + pos_ - scroll_);
        screen.SetCursorShape(insert_ ? CursorShape::Normal : CursorShape::Block);
    }

    // Shows the text from its first character, as the field looks when left.
    void DrawFinal(const std::string& text) {
        text_ = text;
        pos_ = 0;
        Draw();
    }

    const std::string& text() const { return text_; }

private:
    void Type(uint8_t c) {
        if (options_.forceUpper && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
        const auto at = static_cast<size_t>(pos_);
        if (insert_ || at >= text_.size()) {
            if (text_.size() >= static_cast<size_t>(maxLen_)) return;
            text_.insert(at, 1, static_cast<char>(c));
        } else {
            text_[at] = static_cast<char>(c);
        }
        ++pos_;
    }

    void WordLeft() {
        while (pos_ > 0 && !IsWordChar(text_[static_cast<size_t>(pos_ - 1)])) --pos_;
        while (pos_ > 0 && IsWordChar(text_[static_cast<size_t>(pos_ - 1)])) --pos_;
    }

    void WordRight() {
        const int len = static_cast<int>(text_.size());
        while (pos_ < len && IsWordChar(text_[static_cast<size_t>(pos_)])) ++pos_;
        while (pos_ < len && !IsWordChar(text_[static_cast<size_t>(pos_)])) ++pos_;
    }

    // Keeps the cursor inside the field. A field as wide as the longest text
    // never scrolls; the cursor behind a full text then rests after the field.
    void Scroll() {
        if (maxLen_ <= width_) {
            scroll_ = 0;
            return;
        }
        if (pos_ < scroll_) scroll_ = pos_;
        if (pos_ > scroll_ + width_ - 1) scroll_ = pos_ - width_ + 1;
    }

    int row_, col_, width_;
    const LineEditOptions& options_;
    std::string text_;
    int maxLen_ = 255;
    int pos_ = 0;
    int scroll_ = 0;
    bool insert_ = true;
};

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

bool EditLine(int row, int col, std::string_view prompt, int width, const LineEditOptions& options,
              std::string& text) {
    Screen& screen = TheScreen();
    const int savedRow = screen.CursorRow(), savedCol = screen.CursorCol();
    const CursorShape savedShape = screen.GetCursorShape();

    screen.WriteText(row, col, prompt, options.promptAttr);
    const int fieldCol = col + static_cast<int>(prompt.size());
    width = std::clamp(width, 1, std::max(1, kScreenCols - fieldCol + 1));

    FieldEditor editor(row, fieldCol, width, options, text);
    bool accepted = false;
    for (;;) {
        editor.Draw();
        const Key key = WaitKey();
        if (std::any_of(options.cancelKeys.begin(), options.cancelKeys.end(),
                        [&](Key k) { return SameKey(k, key); }))
            break;
        if (!key.IsExtended() && key.ch == 13) {
            accepted = true;
            break;
        }
        editor.Handle(key);
    }
    if (accepted) text = options.trimBlanks ? Trimmed(editor.text()) : editor.text();
    editor.DrawFinal(text);

    screen.SetCursor(savedRow, savedCol);
    screen.SetCursorShape(savedShape);
    return accepted;
}

}  // namespace quillery::ui
