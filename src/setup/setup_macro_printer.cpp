// Setup: Macro Printer, the screen of the listing settings.
#include <array>

#include "settings/config_record.h"
#include "frame/dialogs.h"
#include "frame/shell.h"
#include "setup/setup_command.h"
#include "setup/setup_fields.h"
#include "setup/setup_form.h"
#include "setup/setup_values.h"
#include "ui/attributes.h"

namespace quillery {
namespace {

// Shows and changes the nine listing settings. On entry the output mode is first brought in line
// with the presence of the Shell, then the screen is drawn and the key loop started. Items 1, 7, 8
// and 9 have handlers of their own, while the five Yes/No items share one Toggle driven by a
// table. All of them write straight into the caller's record.
constexpr uint16_t kScreenTopic = 6;
constexpr uint16_t kOutputMenuTopic = 15;
constexpr uint16_t kFontMenuTopic = 0;
constexpr int kValueCol = 45;
constexpr int kModeRow = 3, kTabRow = 15, kFontRow = 17, kDirectoryRow = 19;
constexpr size_t kDirectoryWidth = 39;

constexpr std::array<SetupItem, 9> kItems{{
    {kModeRow, "~1~ - ~O~utput Mode", '1', 'O'},
    {5, "~2~ - Use ~L~ine Numbers", '2', 'L'},
    {7, "~3~ - ~B~old Macro Commands", '3', 'B'},
    {9, "~4~ - Use ~D~ot '~\xF9~' for Space Character", '4', 'D'},
    {11, "~5~ - Use Genuine ~T~abs", '5', 'T'},
    {13, "~6~ - Cross ~R~eference Variables", '6', 'R'},
    {kTabRow, "~7~ - Tab ~S~et", '7', 'S'},
    {kFontRow, "~8~ - ~F~ont Size For Header", '8', 'F'},
    {kDirectoryRow, "~9~ - Output D~i~rectory", '9', 'I'},
}};

// The Yes/No items, by digit.
struct Switch {
    char digit;
    int row;
    // Names a field of the record rather than an address, so the table can be constant and is
    // applied to a given record with config.*setting.
    bool ConfigRecord::*setting;
};
// Digits and rows repeat those of kItems: '4' stands at row 9 in both tables. A change to one must
// be made in the other, or a value appears beside the wrong label.
constexpr std::array<Switch, 5> kSwitches{{
    {'2', 5, &ConfigRecord::lineNumbers},
    {'3', 7, &ConfigRecord::boldCommands},
    {'4', 9, &ConfigRecord::dotForSpace},
    {'5', 11, &ConfigRecord::genuineTabs},
    {'6', 13, &ConfigRecord::crossReference},
}};

struct ModeChoice {
    char digit, letter;
    OutputMode mode;
    // Set for the rows that are accepted only while the Shell is present.
    bool shellOnly;
};
// Setup lists Printer fourth, although it is the last mode.
constexpr std::array<ModeChoice, 6> kModeChoices{{
    {'1', 'D', OutputMode::DosText, false},
    {'2', 'W', OutputMode::WPDoc, false},
    {'3', 'P', OutputMode::Presentation, false},
    {'4', 'R', OutputMode::Printer, false},
    {'5', 'A', OutputMode::ClipboardAppend, true},
    {'6', 'S', OutputMode::ClipboardSave, true},
}};

void ChooseOutputMode(ConfigRecord& config) {
    // Asked once, so the menu offered and the rows accepted below cannot disagree.
    const bool shell = ShellPresent();
    const std::string menu = MarkedText(
        shell ? "~1 D~OS Text; ~2 W~P Doc; ~3 P~resentation; ~4~ P~r~inter; ~5~ Clip ~A~ppend; ~6~ Clip ~S~ave: ~0~"
              : "~1 D~OS Text; ~2 W~P Doc; ~3 P~resentation; ~4~ P~r~inter: ~0~");
    const uint8_t key = MenuChoice(menu, kOutputMenuTopic);
    for (const ModeChoice& choice : kModeChoices) {
        // Without the Shell, '5' finds the ClipboardAppend row but is skipped, and the mode stays.
        // The mode comes from the row and not from the digit: '4' picks Printer, whose enum value
        // is 5.
        if ((key != choice.digit && key != choice.letter) || (choice.shellOnly && !shell)) continue;
        config.outputMode = choice.mode;
        WriteSetupValue(kModeRow, kValueCol, ModeName(choice.mode));
    }
}

void ChooseTabSet(ConfigRecord& config) {
    const uint8_t key = MenuChoice(MarkedText("~1~ Every .25 inches; ~2~ Every .5 inches: ~0~"), kOutputMenuTopic);
    if (key != '1' && key != '2') return;
    // The menu runs against the enum: '1' stores EveryQuarterInch, which is 2, and '2' stores
    // EveryHalfInch, which is 1. Other keys have returned above, so an unusual byte from the file
    // stays until one of these is picked.
    config.tabSet = static_cast<uint8_t>(key == '1' ? TabSet::EveryQuarterInch : TabSet::EveryHalfInch);
    WriteSetupValue(kTabRow, kValueCol, TabSetText(config.tabSet));
}

void ChooseHeaderFont(ConfigRecord& config) {
    const uint8_t key = MenuChoice(MarkedText("~1 F~ine; ~2 S~mall; ~3 L~arge: ~0~"), kFontMenuTopic);
    // Has no starting value: each branch below either sets it or returns.
    HeaderFontSize size;
    if (key == '1' || key == 'F') size = HeaderFontSize::Fine;
    else if (key == '2' || key == 'S') size = HeaderFontSize::Small;
    else if (key == '3' || key == 'L') size = HeaderFontSize::Large;
    else return;
    config.headerFontSize = size;
    WriteSetupValue(kFontRow, kValueCol, HeaderFontText(size));
}

void EditOutputDirectory(ConfigRecord& config) {
    // False means that the field was left without an entry to take, and the setting is unchanged.
    // A refused path gives true with the old directory still in place, so the next line writes
    // that back over what was typed.
    if (!EditSettingField(kDirectoryRow, kValueCol, FieldKind::Directory, config.outputDirectory)) return;
    // Blanks cover the rest of a longer entry: "C:\OUT\" has 7 characters and gets 32 blanks. A
    // directory longer than the width is passed on whole.
    WriteSetupValue(kDirectoryRow, kValueCol, PaddedValue(config.outputDirectory, kDirectoryWidth));
}

void Toggle(ConfigRecord& config, const Switch& item) {
    bool& setting = config.*item.setting;
    setting = ToggleYesNoAt("", item.row, kValueCol, ui::Attr(0x1F), YesNo(setting)).value == 'Y';
}

// The form comes first because it blanks the screen; for the same reason the directory needs no
// padding here.
void Draw(const ConfigRecord& config) {
    DrawSetupForm("Setup: Macro Printer", kItems);
    WriteSetupValue(kModeRow, kValueCol, ModeName(config.outputMode));
    for (const Switch& item : kSwitches) ShowYesNoAt(item.row, kValueCol, YesNo(config.*item.setting));
    WriteSetupValue(kTabRow, kValueCol, TabSetText(config.tabSet));
    WriteSetupValue(kFontRow, kValueCol, HeaderFontText(config.headerFontSize));
    WriteSetupValue(kDirectoryRow, kValueCol, config.outputDirectory);
}

}  // namespace

void SetupMacroPrinter(const CommandContext& context) {
    ConfigRecord& config = context.settings;
    // The clipboard modes exist only under the Shell.
    if (IsClipboardMode(config.outputMode) && !ShellPresent()) config.outputMode = OutputMode::WPDoc;
    // Drawn only after the mode is settled, so the row shows the mode the record now holds.
    Draw(config);
    RunSetupKeys(kItems, kScreenTopic, [&config](char digit) {
        switch (digit) {
            case '1': ChooseOutputMode(config); break;
            case '7': ChooseTabSet(config); break;
            case '8': ChooseHeaderFont(config); break;
            case '9': EditOutputDirectory(config); break;
            // Digits 2 to 6 arrive here and are looked up in the switch table.
            default:
                for (const Switch& item : kSwitches)
                    if (item.digit == digit) Toggle(config, item);
                break;
        }
    });
}

}  // namespace quillery
