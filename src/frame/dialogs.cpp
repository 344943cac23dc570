// The bottom-line dialogues over the screen, the keyboard and the one-line editor.
#include "frame/dialogs.h"

#include <algorithm>

#include "frame/help.h"
#include "frame/path_fit.h"
#include "frame/save_areas.h"
#include "ui/attributes.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/cursor_kept.h"

namespace quillery {
namespace {

constexpr uint8_t kNormal = 0x17;
constexpr uint8_t kValue = 0x1F;
// A message leaves the last column for the cursor.
constexpr size_t kLongestMessage = ui::kScreenCols - 1;
// Byte 1 switches highlight 1 on and off around the key letters. The literal is split before "es"
// because e is a hex digit and would otherwise become part of the \x01 escape.
constexpr std::string_view kYesNo = "\x01N\x01o (\x01Y\x01" "es)";
constexpr std::string_view kYesNoQuit = "\x01N\x01o (\x01Y\x01" "es \x01Q\x01uit)";

// Highlight 2 is the file-name red in questions and plain text in menus.
ui::FlexAttrs PromptSet() {
    return {ui::Attr(0x17), ui::Attr(0x1F), ui::Attr(0x4F), ui::Attr(0x17)};
}
ui::FlexAttrs MenuSet() {
    return {ui::Attr(0x17), ui::Attr(0x1F), ui::Attr(0x17), ui::Attr(0x17)};
}

// Counts screen columns: bytes 1 to 3 are highlight switches and take none, so kYesNo is 8 long,
// "No (Yes)". Where char is signed, code page 437 bytes above 0x7F are negative and still count
// through c < 1.
int VisibleLength(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return c < 1 || c > 3; }));
}

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 0x20) : c; }


// Keeps rows top-25 for the length of a dialogue and blanks them. Without
// memory for the copy a message or question still runs (the rows then stay as
// it leaves them); a menu shows nothing.
class BottomRows {
public:
    enum class WithoutCopy { Run, ShowNothing };
    explicit BottomRows(int top, WithoutCopy without = WithoutCopy::Run) {
        // The copy has to be taken before the rows are blanked, or the blanks would be what is put
        // back.
        kept_ = KeepRows(area_, top, 25);
        if (!kept_ && without == WithoutCopy::ShowNothing) return;
        ui::Screen& screen = ui::TheScreen();
        // Blanks whole rows down to 25: top 24 gives two rows, top 25 gives one.
        screen.FillCells(top, 1, (26 - top) * ui::kScreenCols, ' ', screen.TextAttr());
    }
    ~BottomRows() { PutBackRows(area_); }
    // A copied object would put the same rows back twice.
    BottomRows(const BottomRows&) = delete;
    BottomRows& operator=(const BottomRows&) = delete;
    bool kept() const { return kept_; }

private:
    SaveArea area_;
    bool kept_ = false;
};

ui::LineEditOptions EditOptions(bool forceUpper, bool trimBlanks, int maxLen) {
    ui::LineEditOptions options;
    options.forceUpper = forceUpper;
    options.trimBlanks = trimBlanks;
    options.maxLen = maxLen;
    options.promptAttr = ui::Attr(kValue);
    options.fieldAttr = ui::Attr(kValue);
    options.cancelKeys = {ui::kbEsc, ui::kbF1};
    return options;
}

// The editor changes the text only when the entry is accepted.
bool Edit(int row, int col, std::string_view prompt, int width, const ui::LineEditOptions& options,
          std::string& text) {
    std::string edited = text;
    // A long prompt can leave a width of zero or less, so the editor is given at least one column.
    const bool accepted = ui::EditLine(row, col, prompt, std::max(width, 1), options, edited);
    if (accepted) text = edited;
    return accepted;
}

}  // namespace

// Up to 59 characters the 19 of the suffix are added, at most 78 in all. From 60 to 79 the text is
// shown alone, and from 80 on it is shortened to fit.
void PressAnyKey(std::string_view text, bool beep) {
    ui::Screen& screen = ui::TheScreen();
    ui::CursorKept cursor;
    BottomRows rows(24);
    std::string shown(text.substr(0, std::min<size_t>(text.size(), 255)));
    if (shown.size() <= 59) {
        shown += ".  Press any key...";
    } else if (shown.size() >= 80) {
        // The paths give way first, so the message is read to its end.
        shown = FitPathsToWidth(shown, kLongestMessage);
        if (shown.size() > kLongestMessage) shown.resize(kLongestMessage);
    }
    screen.SetCursorShape(ui::CursorShape::Normal);
    // With 79 characters, the longest message, the cursor stands in column 80.
    screen.SetCursor(25, static_cast<int>(shown.size()) + 1);
    screen.WriteText(25, 1, shown, ui::Attr(kValue));
    if (beep) screen.Bell();
    // Keys typed ahead are dropped, so that they do not dismiss the message before it is read.
    ui::DrainKeyboard();
    ui::WaitKey();
}

// Takes a single key and does not ask again after a wrong one. False means an extended key, which
// leaves key untouched, or a character outside allowed, which is still stored in key. Callers
// therefore set key beforehand and test the result or the value.
bool ChooseKey(std::string_view prompt, std::string_view answerText, int row, int col,
               uint8_t echoAttr, std::string_view allowed, uint8_t& key) {
    ui::Screen& screen = ui::TheScreen();
    ui::CursorKept cursor;
    screen.SetCursorShape(ui::CursorShape::Normal);
    std::string text(prompt);
    text += answerText;
    screen.WriteFlexible(row, col, text, PromptSet());
    // The cursor and the echo go on the first letter of the answer text. The highlight bytes in
    // the prompt must not be counted, or both would land too far right.
    const int answerCol = col + VisibleLength(prompt);
    screen.SetCursor(row, answerCol);
    for (;;) {
        const ui::Key k = ui::WaitKey();
        if (k.IsExtended()) {
            // There is no help topic here, so F3 is passed over; any other extended key gives the
            // question up.
            if (k == ui::kbF3) continue;
            return false;
        }
        key = Upper(k.ch);
        const bool accepted = allowed.find(static_cast<char>(key)) != std::string_view::npos;
        if (accepted) screen.At(row, answerCol) = ui::Cell{key, echoAttr};
        return accepted;
    }
}

namespace {

// A question on row 25 whose paths are shortened so that its answer fits too.
bool AskOnBottomRow(std::string_view prompt, std::string_view answer, std::string_view allowed, uint8_t& key) {
    BottomRows rows(24);
    // At 80 columns "No (Yes)" leaves 72 for the question and "No (Yes Quit)" leaves 67.
    const size_t room = ui::kScreenCols - static_cast<size_t>(VisibleLength(answer));
    return ChooseKey(FitPathsToWidth(prompt, room), answer, 25, 1, ui::Attr(kValue), allowed, key);
}

}  // namespace

bool AskYesNo(std::string_view prompt) {
    uint8_t key = 0;
    const bool accepted = AskOnBottomRow(prompt, kYesNo, "NY", key);
    // N is an accepted key too, so both tests are needed. An unlisted key or an extended one other
    // than F3 counts as No.
    return accepted && key == 'Y';
}

int AskYesNoQuit(std::string_view prompt) {
    uint8_t key = 0;
    const bool accepted = AskOnBottomRow(prompt, kYesNoQuit, "NYQ", key);
    if (accepted && key == 'N') return 0;
    if (accepted && key == 'Y') return 1;
    // Besides Q, any key that is not accepted ends here, so a stray key quits and does not pass
    // for No.
    return 2;
}

uint8_t MenuChoice(std::string_view menuText, uint16_t helpTopic) {
    ui::Screen& screen = ui::TheScreen();
    BottomRows rows(25, BottomRows::WithoutCopy::ShowNothing);
    // The same 0 that an extended key gives, so the caller sees a menu that could not be shown as
    // one that was left.
    if (!rows.kept()) return 0;
    ui::CursorKept cursor;
    screen.SetCursorShape(ui::CursorShape::Normal);
    auto show = [&] {
        const int visible = screen.WriteFlexible(25, 1, menuText, MenuSet());
        // The cursor rests on the last visible character; an empty menu would give column 0, which
        // is raised to 1.
        screen.SetCursor(25, std::max(visible, 1));
    };
    show();
    for (;;) {
        const ui::Key k = ui::WaitKey();
        if (!k.IsExtended()) return Upper(k.ch);
        if (k != ui::kbF3) return 0;
        ShowHelp(helpTopic);
        // The menu text and its cursor are drawn again after the help, and the wait goes on.
        show();
    }
}

bool ReadPromptLine(std::string_view prompt, bool forceUpper, bool trimBlanks, int maxLen,
                    std::string& text) {
    BottomRows rows(24);
    const int promptLen = static_cast<int>(prompt.size());
    int width = maxLen;
    // Width is only the visible part of the field, while maxLen still limits the text. The 16
    // characters of "New Directory = " and a maxLen of 67 exceed 80 columns, so 63 are shown.
    if (promptLen + maxLen > ui::kScreenCols) width = ui::kScreenCols - promptLen - 1;
    return Edit(25, 1, prompt, width, EditOptions(forceUpper, trimBlanks, maxLen), text);
}

bool ReadFieldAt(int row, int col, std::string_view prompt, bool forceUpper, bool trimBlanks,
                 int maxLen, std::string& text) {
    ui::Screen& screen = ui::TheScreen();
    // Leaves the last column free: col 10 and a prompt of 5 give 65, so the field covers columns
    // 15 to 79.
    const int room = ui::kScreenCols - col - static_cast<int>(prompt.size());
    const int width = std::max(1, std::min(maxLen, room));
    const bool accepted = Edit(row, col, prompt, width, EditOptions(forceUpper, trimBlanks, maxLen), text);
    screen.FillCells(row, col, width, ' ', ui::Attr(kNormal));
    // The value is drawn from col, where the prompt began. After a cancel, text still holds the
    // old value, so that is what reappears.
    screen.WriteText(row, col, text, ui::Attr(kValue));
    return accepted;
}

ToggleResult ToggleYesNoAt(std::string_view prompt, int row, int col, uint8_t attr, char current) {
    ui::Screen& screen = ui::TheScreen();
    uint8_t key = 0;
    ChooseKey(prompt, current == 'Y' ? "Yes (No)" : "No (Yes)", row, col, attr, "\rYN", key);
    // The result of ChooseKey is not needed: Enter, a refused character and the initial 0 after an
    // extended key all keep the current value.
    const char value = key == 'Y' || key == 'N' ? static_cast<char>(key) : current;
    const int answerCol = col + VisibleLength(prompt);
    // Both answer texts are 8 columns long, so this clears the bracketed alternative before the
    // shorter word is written.
    screen.FillCells(row, answerCol, 8, ' ', attr);
    screen.WriteText(row, answerCol, value == 'Y' ? "Yes" : "No", attr);
    return {value, value != current};
}

void ShowYesNoAt(int row, int col, char value) {
    ui::TheScreen().WriteText(row, col, value == 'Y' ? "Yes" : "No", ui::Attr(kValue));
}

}  // namespace quillery
