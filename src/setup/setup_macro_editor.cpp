// Setup: Macro Editor, the screen of the editor the E command starts.
#include <algorithm>
#include <array>

#include "settings/config_record.h"
#include "frame/dialogs.h"
#include "setup/setup_command.h"
#include "setup/setup_fields.h"
#include "setup/setup_form.h"

namespace quillery {
namespace {

constexpr uint16_t kScreenTopic = 3;
constexpr uint16_t kEditorMenuTopic = 2;
constexpr int kValueCol = 40;
constexpr int kNameRow = 3, kLocationRow = 5, kOptionsRow = 7;
constexpr size_t kLocationWidth = 39;

// There is no item 2: its key leaves the screen like any other.
constexpr std::array<SetupItem, 3> kItems{{
    {kNameRow, "~1~ - ~M~acro Editor", '1', 'M'},
    {kLocationRow, "~3~ - ~L~ocation of Macro Editor", '3', 'L'},
    {kOptionsRow, "~4~ - ~C~ommand Line Options", '4', 'C'},
}};

void ChooseEditor(ConfigRecord& config) {
    const uint8_t key =
        MenuChoice(MarkedText("~1 E~D.EXE (Office 3.x); ~2 M~E.EXE (Library 2.0): ~0~"), kEditorMenuTopic);
    const char* name = key == '1' || key == 'E' ? "ED.EXE" : key == '2' || key == 'M' ? "ME.EXE" : nullptr;
    if (!name) return;
    // A longer name from a hand-edited file leaves nothing behind.
    const size_t shown = std::max(config.editorName.size(), std::string_view(name).size());
    config.editorName = name;
    WriteSetupValue(kNameRow, kValueCol, PaddedValue(config.editorName, shown));
}

void EditLocation(ConfigRecord& config) {
    // An accepted empty entry keeps the location, and the field shows it.
    if (!EditSettingField(kLocationRow, kValueCol, FieldKind::DirectoryKeptWhenEmpty, config.editorLocation))
        return;
    WriteSetupValue(kLocationRow, kValueCol, PaddedValue(config.editorLocation, kLocationWidth));
}

void Draw(const ConfigRecord& config) {
    DrawSetupForm("Setup: Macro Editor", kItems);
    WriteSetupValue(kNameRow, kValueCol, config.editorName);
    WriteSetupValue(kLocationRow, kValueCol, config.editorLocation);
    WriteSetupValue(kOptionsRow, kValueCol, config.editorOptions);
}

}  // namespace

void SetupMacroEditor(const CommandContext& context) {
    ConfigRecord& config = context.settings;
    Draw(config);
    RunSetupKeys(kItems, kScreenTopic, [&config](char digit) {
        switch (digit) {
            case '1': ChooseEditor(config); break;
            case '3': EditLocation(config); break;
            case '4': EditSettingField(kOptionsRow, kValueCol, FieldKind::Exact, config.editorOptions); break;
            default: break;
        }
    });
}

}  // namespace quillery
