// The kit's scrolling pick list: items whose texts the program supplies, a
// cursor bar, a mark bit per item, a key set with added command keys, an
// error report with numbers and a help procedure for F3.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/keys.h"
#include "ui/mouse.h"

namespace quillery::ui {

// Row-wise: the next item is to the right, then on the next row. Column-wise:
// the next item is below, then at the top of the next column.
enum class ItemOrder : uint8_t { RowWise, ColumnWise };

// Attributes of an item, by whether it is highlighted and whether the cursor
// bar is on it.
struct PickColours {
    uint8_t normal = 0x17;
    uint8_t normalBar = 0x70;
    uint8_t high = 0x1F;
    uint8_t highBar = 0x7F;
};
constexpr PickColours kPickColour{0x17, 0x70, 0x1F, 0x7F};
constexpr PickColours kPickMono{0x07, 0x70, 0x0F, 0x70};

// What ended the list's turn.
enum class PickCommand : uint8_t { None, Character, Select, Leave, Error, User };

struct PickResult {
    PickCommand command = PickCommand::None;
    Key key{};          // the key that ended the turn
    uint16_t user = 0;  // the number of an added command key
};

// Error numbers from this one on are reported and the list goes on; smaller
// ones end the list's turn with the error command.
constexpr uint16_t kFirstNonFatalError = 10000;

class PickList {
public:
    // The window, rows and columns 1-based and inclusive.
    PickList(int top, int left, int bottom, int right);
    virtual ~PickList() = default;
    PickList(const PickList&) = delete;
    PickList& operator=(const PickList&) = delete;

    void SetColours(const PickColours& colour, const PickColours& mono);
    void SetItemOrder(ItemOrder order);
    ItemOrder GetItemOrder() const { return order_; }
    // Symbols written before and after the text of a marked item; an unmarked
    // item shows blanks in their place.
    void SetMarkSymbols(std::string_view before, std::string_view after);
    // The width of the item texts; an item takes one more column at each side
    // and the mark symbols' columns.
    void SetTextWidth(int width);
    int TextWidth() const { return textWidth_; }
    int ItemWidth() const;

    // Sets the number of items; marks beyond it are dropped and the cursor is
    // kept in range (1 when it was 0).
    void SetItemCount(uint16_t count);
    uint16_t ItemCount() const { return count_; }
    // 1-based; 0 only while the list is empty.
    uint16_t CursorIndex() const { return cursor_; }
    void SetCursorIndex(uint16_t index);

    // Mark bits: out-of-range indexes read as unmarked and change nothing.
    bool ItemMarked(uint16_t index) const;
    void SetItemMark(uint16_t index, bool marked);
    void ClearItemMarks();
    void SwapItemMarks(uint16_t a, uint16_t b);
    // Drops the mark of item index and moves the marks after it one place down.
    void RemoveItemMark(uint16_t index);
    uint16_t MarkedItemCount() const;
    // Bumped by every change of a mark, so a caller can tell whether marks changed.
    uint32_t MarkVersion() const { return markVersion_; }

    // Binds a key to a command number that ends the list's turn; false when
    // the key already has a command of its own.
    bool AddCommandKey(Key key, uint16_t command);
    void SetHelpProc(std::function<void()> help) { help_ = std::move(help); }

    // The error report: shows the message (the default writes it on row 25
    // with the bell and waits for a key). Numbers below kFirstNonFatalError
    // also end the list's current or next turn with the error command.
    using ErrorProc = std::function<void(uint16_t number, std::string_view text)>;
    void SetErrorProc(ErrorProc proc) { error_ = std::move(proc); }
    void ReportError(uint16_t number, std::string_view text);
    // The number of the last error that ended a turn, 0 when none.
    uint16_t LastError() const { return lastError_; }

    // Updates, draws, then takes keys until the turn ends.
    PickResult Process();
    // Updates and draws the window.
    void Draw();

protected:
    // The text of item index (1-based) and whether it is shown highlighted.
    virtual std::string ItemText(uint16_t index, bool& highlight) = 0;
    // Called before every draw: the place for pending updates.
    virtual void Update() {}
    // Enter on an item: true ends the turn with select, false keeps it (the
    // item was handled by the list itself).
    virtual bool OnSelect(uint16_t /*index*/) { return true; }
    // A printable key that no command is bound to: true when the list used it
    // and the turn goes on; false ends the turn with the character command.
    virtual bool OnCharacter(Key /*key*/) { return false; }
    // Every other key except F3, before it has its effect; also every mouse
    // event the list takes (as kbMouseEvent).
    virtual void OnOtherKey(Key /*key*/) {}
    // Empties the window's cells in the normal colour without touching items.
    void ClearWindow();

private:
    struct Binding {
        Key key;
        uint16_t command;
    };
    const PickColours& Colours() const;
    int Columns() const;
    int Rows() const { return bottom_ - top_ + 1; }
    bool ColumnSnake() const { return order_ == ItemOrder::ColumnWise && Columns() > 1; }
    // Grid position of a 0-based item in lines (rows, or columns when snaking).
    int LineOf(int item) const;
    int VisibleLines() const;
    void KeepCursorVisible();
    void Move(int delta);
    void Page(int direction);
    void DrawItem(int item, int row, int col, int width);
    bool ListKey(Key key, PickResult& result);
    // The mouse while the list runs: a click moves the cursor to the item
    // under it, a double click is Enter on it, the wheel moves three items.
    bool OnMouse(const MouseEvent& event, std::vector<Key>& keys);
    // The 0-based item shown at a screen cell, or -1.
    int ItemAt(int row, int col) const;

    int top_, left_, bottom_, right_;
    PickColours colour_ = kPickColour;
    PickColours mono_ = kPickMono;
    ItemOrder order_ = ItemOrder::RowWise;
    std::string markBefore_ = "", markAfter_ = "";
    int textWidth_ = 10;
    uint16_t count_ = 0;
    uint16_t cursor_ = 0;
    int firstLine_ = 0;
    std::vector<bool> marks_;
    uint32_t markVersion_ = 0;
    std::vector<Binding> bindings_;
    std::function<void()> help_;
    ErrorProc error_;
    uint16_t pendingError_ = 0;
    uint16_t lastError_ = 0;
};

}  // namespace quillery::ui
