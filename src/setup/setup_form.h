// The form the setup screens share: a title, numbered items with their hot
// letters, values in a value column and "Selection: 0" on the bottom row,
// where the cursor waits for the item's digit or hot letter.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quillery {

// One item of a setup screen. In text, each run between two '~' is
// highlighted (the digit and the hot letter).
struct SetupItem {
    int row;
    std::string_view text;
    char digit;
    char letter;
};

// The text with every '~' turned into the highlight marker byte, for the
// menu writes of the screens and the one-key menus.
std::string MarkedText(std::string_view text);

// Clears the whole screen (0x17), writes the title at row 1, column 1 and
// "Selection: 0" at row 25, both highlighted, and the items at column 5.
void DrawSetupForm(std::string_view title, std::span<const SetupItem> items);

// The key loop of a setup screen: with the cursor on the "0" of the
// selection, reads keys (letters in upper case); an item's digit or letter
// calls perform with the item's digit, F3 opens help at helpTopic, and any
// other key ends the loop.
void RunSetupKeys(std::span<const SetupItem> items, uint16_t helpTopic,
                  const std::function<void(char digit)>& perform);

// Writes a value at (row, col) in the value attribute, clipped at the edge.
void WriteSetupValue(int row, int col, std::string_view text);
// The text padded with blanks to width characters (never cut).
std::string PaddedValue(std::string_view text, size_t width);

}  // namespace quillery
