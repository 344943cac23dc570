// Setup: General, the screen of the list's settings and the two questions.
#include <array>

#include "browser/command_context.h"
#include "settings/config_record.h"
#include "frame/dialogs.h"
#include "setup/setup_command.h"
#include "setup/setup_form.h"
#include "setup/setup_values.h"
#include "ui/attributes.h"

namespace quillery {
namespace {

// Shows and changes four settings: two Yes/No questions, the sort order and the display mode. Draw
// runs once on entry; after that a key leads to a handler that changes the live record, and the
// sort and display handlers also write their row and update the list. A change of display mode
// goes through the sort order as well, so the two rows can change together.
constexpr uint16_t kScreenTopic = 5;
constexpr uint16_t kMenuTopic = 0;
constexpr int kValueCol = 50;
constexpr int kOverwriteRow = 3, kSortRow = 5, kExitRow = 7, kDisplayRow = 9;

constexpr std::array<SetupItem, 4> kItems{{
    {kOverwriteRow, "~1~ - ~V~erify File Overwrites", '1', 'V'},
    {kSortRow, "~2~ - ~S~ort File List By", '2', 'S'},
    {kExitRow, "~3~ - Verify Exit From ~P~rogram", '3', 'P'},
    {kDisplayRow, "~4~ - ~F~ile Display Mode", '4', 'F'},
}};

struct SortChoice {
    char digit, letter;
    SortOrder order;
};
// The digit is the enum value plus one: Size is 3 and has '4'. The letters are not all initials: N
// belongs to Name, so None takes O, and D belongs to the date, so Description takes R.
constexpr std::array<SortChoice, 6> kSortChoices{{
    {'1', 'O', SortOrder::None}, {'2', 'N', SortOrder::Name}, {'3', 'E', SortOrder::Extension},
    {'4', 'S', SortOrder::Size}, {'5', 'D', SortOrder::DateTime}, {'6', 'R', SortOrder::Description},
}};

// Keeps the record, the value on screen and the list in step; both the sort menu and a change of
// display mode come through here.
void SetSortOrder(const CommandContext& context, SortOrder order) {
    context.settings.sortOrder = order;
    WriteSetupValue(kSortRow, kValueCol, SortOrderText(order));
    context.list.SetSortOrder(order);
}

// Short goes with the Extension order, Long with Description; a switch to
// Long also clears the marks, whose totals the main loop brings in line.
void SetDisplayMode(const CommandContext& context, DisplayMode mode) {
    context.list.SetDisplayMode(mode);
    context.settings.displayMode = mode;
    WriteSetupValue(kDisplayRow, kValueCol, DisplayModeText(mode));
    // Replaces whatever order was set before: with Size chosen, a switch to Long leaves
    // Description in the record, on the sort row and in the list.
    SetSortOrder(context, mode == DisplayMode::Long ? SortOrder::Description : SortOrder::Extension);
    if (mode == DisplayMode::Long) context.list.ClearMarks();
}

void ChooseSortOrder(const CommandContext& context) {
    const uint8_t key = MenuChoice(
        MarkedText("~1~ N~o~ne; ~2~ ~N~ame; ~3~ ~E~xtension; ~4~ ~S~ize; ~5~ ~D~ate; ~6~ desc~R~iption: ~0~"),
        kMenuTopic);
    // Digits and letters are unique in the table, so at most one row applies; a key that matches
    // none leaves the order as it was.
    for (const SortChoice& choice : kSortChoices)
        if (key == choice.digit || key == choice.letter) SetSortOrder(context, choice.order);
}

void ChooseDisplayMode(const CommandContext& context) {
    const uint8_t key = MenuChoice(MarkedText("~1~ ~S~hort filenames; ~2~ ~L~ong filenames: ~0~"), kMenuTopic);
    if (key == '1' || key == 'S') SetDisplayMode(context, DisplayMode::Short);
    if (key == '2' || key == 'L') SetDisplayMode(context, DisplayMode::Long);
}

// Works on the record's own field, so the answer takes effect at once; only 'Y' counts as true.
void Toggle(int row, bool& setting) {
    setting = ToggleYesNoAt("", row, kValueCol, ui::Attr(0x1F), YesNo(setting)).value == 'Y';
}

void Draw(const ConfigRecord& config) {
    DrawSetupForm("Setup: General", kItems);
    ShowYesNoAt(kOverwriteRow, kValueCol, YesNo(config.verifyOverwrite));
    WriteSetupValue(kSortRow, kValueCol, SortOrderText(config.sortOrder));
    ShowYesNoAt(kExitRow, kValueCol, YesNo(config.verifyExit));
    WriteSetupValue(kDisplayRow, kValueCol, DisplayModeText(config.displayMode));
}

}  // namespace

void SetupGeneral(const CommandContext& context) {
    // A reference to the caller's record, not a copy: the handlers' changes need no copying back.
    ConfigRecord& config = context.settings;
    Draw(config);
    RunSetupKeys(kItems, kScreenTopic, [&](char digit) {
        switch (digit) {
            case '1': Toggle(kOverwriteRow, config.verifyOverwrite); break;
            case '2': ChooseSortOrder(context); break;
            case '3': Toggle(kExitRow, config.verifyExit); break;
            case '4': ChooseDisplayMode(context); break;
            default: break;
        }
    });
}

}  // namespace quillery
