// The main command loop.
#include "app/main_loop.h"

#include <string>

#include "app/startup.h"
#include "browser/main_list.h"
#include "browser/modify_command.h"
#include "browser/number_mask.h"
#include "browser/print_directory.h"
#include "fileops/copy_move.h"
#include "fileops/delete_attrib.h"
#include "fileops/dos_command.h"
#include "browser/command_context.h"
#include "settings/config_record.h"
#include "frame/dialogs.h"
#include "frame/help.h"
#include "frame/save_areas.h"
#include "listing/look_command.h"
#include "listing/print_command.h"
#include "setup/setup_command.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery {

namespace {

constexpr std::string_view kMenuRow24 =
    "\x01S\x01hort/Long Display; \x01O\x01ther Dir; \x01" "D\x01" "elete; \x01M\x01ove/Rename; "
    "\x01" "C\x01opy; \x01P\x01rint; \x01L\x01ook; \x01*\x01Mark";
constexpr std::string_view kMenuRow25 =
    "\x01N\x01" "ame Search; \x01" "E\x01" "dit; \x01" "A\x01ttrib; desc\x01R\x01iption;  ";
constexpr ui::FlexAttrs kMenuAttrs{0x17, 0x1F, 0x17, 0x17};
constexpr std::string_view kPleaseWait = "*Please Wait*";

bool leaveRequest = false;

MacroDirList& List() { return *MainDirList(); }

// The list's messages go to the bottom line with the bell.
void ReportListError(uint16_t number, std::string_view text) {
    PressAnyKey(text.empty() ? "Error " + std::to_string(number) : std::string(text), true);
}

void WriteMenuLines() {
    ui::Screen& screen = ui::TheScreen();
    screen.WriteFlexible(24, 1, kMenuRow24, kMenuAttrs);
    screen.WriteFlexible(25, 1, kMenuRow25, kMenuAttrs);
}

bool AddCommandKeys(MacroDirList& list);

void SetUpMainList(const ConfigRecord& config) {
    MacroDirList& list = CreateMainDirList();
    SetMainListCleanup(DestroyMainDirList);
    list.SetErrorProc(ReportListError);
    list.SetUpperCase(true, true);
    if (config.displayMode == DisplayMode::Long) list.SetDisplayMode(DisplayMode::Long);
    list.SetSortOrder(config.sortOrder);
    list.SetDirectoryMask(StartDirectory + "*.*", MacroDirList::kAllEntries);
    list.SetMarkSymbols("*", "");
    if (!AddCommandKeys(list)) {
        ui::TheScreen().Bell();
        ui::TheScreen().WriteConsole("Failed to add command.\r\n");
    }
    list.SetFilter(MacroFilter, IsMacroExtension);
    list.SetTitle(TitleText);
    list.SetSearchEndProc([] { RestoreCommandLines(PromptLinesArea); });
    list.Refresh();
    list.SetHelpProc([] { ShowHelp(0); });
    leaveRequest = false;
    LongDescriptionsLoaded = false;
    WriteMenuLines();
    ui::TheScreen().SetCursorShape(ui::CursorShape::Hidden);
}

// The marked entries' sizes added up (32 bits, as DOS keeps it); the list
// keeps the marks and their count, so the totals are never kept beside them.
uint32_t MarkedSize(const MacroDirList& list) {
    uint32_t size = 0;
    for (uint16_t i = list.FirstMarked(); i != 0; i = list.NextMarked(i))
        size += static_cast<uint32_t>(list.EntryAt(i).size);
    return size;
}

void MarkToggle(const CommandContext& context) {
    MacroDirList& list = context.list;
    const uint16_t index = list.CurrentIndex();
    const DirEntry entry = list.CurrentEntry();
    // An empty list has no cursor entry to mark.
    if (index != 0 && !entry.IsDirectory()) {
        if (!list.IsMarked(index)) {
            list.MarkEntry(index);
        } else {
            list.UnmarkEntry(index);
        }
        ShowTotals();
    }
    ui::PushKey(ui::kbRight);
}

void MarkAllOrNone(const CommandContext& context) {
    MacroDirList& list = context.list;
    if (list.MarkedCount() > 0) {
        list.ClearMarks();
    } else {
        for (uint16_t i = 1; i <= list.EntryCount(); ++i) {
            if (!list.EntryAt(i).IsDirectory() && !list.IsMarked(i)) list.MarkEntry(i);
        }
    }
    list.Draw();
    ShowTotals();
}

// Blanks the list's rows, shows "*Please Wait*" on row 23 while the list
// updates and draws itself, then erases the message.
void RedrawWithPleaseWait() {
    ui::Screen& screen = ui::TheScreen();
    screen.FillCells(4, 1, 20 * ui::kScreenCols, ' ', 0x17);
    screen.WriteText(23, 1, kPleaseWait, 0x1F);
    List().Draw();
    screen.WriteText(23, 1, std::string(kPleaseWait.size(), ' '), 0x1F);
}

// The layout and its order are kept in the settings.
void LayoutToggle(const CommandContext& context) {
    MacroDirList& list = context.list;
    ConfigRecord& config = context.settings;
    if (list.GetDisplayMode() == DisplayMode::Short) {
        list.SetDisplayMode(DisplayMode::Long);
        config.displayMode = DisplayMode::Long;
        config.sortOrder = SortOrder::Description;
        list.SetSortOrder(SortOrder::Description);
        list.ClearMarks();
    } else {
        list.SetDisplayMode(DisplayMode::Short);
        config.displayMode = DisplayMode::Short;
        config.sortOrder = SortOrder::Extension;
        list.SetSortOrder(SortOrder::Extension);
    }
    list.RequestDescriptionsWhenMissing();
    RedrawWithPleaseWait();
    ShowTotals();
}

void NameSearch(const CommandContext& context) {
    SaveCommandLines(PromptLinesArea);
    ui::TheScreen().WriteText(25, 1, "Search String:", 0x1F);
    context.list.StartNameSearch();
}

// Setup may have given the list a new order or layout (which it shows now,
// rereading for the descriptions the Long layout needs) and cleared the marks.
void Setup(const CommandContext& context) {
    SetupCommand(context);
    List().RequestDescriptionsWhenMissing();
    RedrawWithPleaseWait();
    ShowTotals();
}

void DosMenu(const CommandContext&) {
    ui::Screen& screen = ui::TheScreen();
    screen.SetCursorShape(ui::CursorShape::Normal);
    SaveCommandLines(CommandLinesArea);
    // The Shell may ask the program to end while it is switched away.
    if (DosCommandMenu()) leaveRequest = true;
    RestoreCommandLines(CommandLinesArea);
    screen.SetCursorShape(ui::CursorShape::Hidden);
}

void DirectoryPrintout(const CommandContext& context) {
    SaveCommandLines(CommandLinesArea);
    ui::TheScreen().WriteText(25, 1, kPleaseWait, 0x1F);
    // Shown now: a slow printer may take the whole printout to accept it.
    ui::UpdateScreen();
    PrintDirectory(context.list);
    RestoreCommandLines(CommandLinesArea);
}

void Leave(const ConfigRecord& config) {
    if (!config.verifyExit) {
        leaveRequest = true;
        return;
    }
    const std::string question = std::string(1, kHi1) + "Are you sure you wish to exit?" + kHi1 + " ";
    if (AskYesNo(question)) leaveRequest = true;
}

// The main loop's keys and the command each starts. A letter is taken in
// either case, as the list reports it; every other key is added to the list's
// own keys.
using Command = void (*)(const CommandContext&);
struct KeyCommand {
    ui::Key key;
    Command command;
};
const KeyCommand kKeyCommands[] = {
    {ui::CharKey('S'), LayoutToggle},        {ui::CharKey('O'), NewDirectoryCommand},
    {ui::CharKey('D'), DeleteCommand},       {ui::CharKey('M'), MoveCommand},
    {ui::CharKey('C'), CopyCommand},         {ui::CharKey('P'), PrintCommand},
    {ui::CharKey('L'), LookCommand},         {ui::CharKey('N'), NameSearch},
    {ui::CharKey('E'), EditCommand},         {ui::CharKey('A'), AttributeCommand},
    {ui::CharKey('R'), ModifyCommand},       {ui::CharKey('*'), MarkToggle},
    {ui::kbSpace, MarkToggle},               {ui::kbAltF5, MarkAllOrNone},
    {ui::kbShiftF1, Setup},                  {ui::kbDel, DeleteCommand},
    {ui::kbCtrlF1, DosMenu},                 {ui::kbShiftF7, DirectoryPrintout},
};

// The list's number of an added key: its place in the table, above the list's own.
constexpr uint16_t kFirstKeyCommand = 200;

bool IsLetter(ui::Key key) { return key.scan == 0 && key.ch >= 'A' && key.ch <= 'Z'; }

bool AddCommandKeys(MacroDirList& list) {
    bool added = true;
    for (size_t i = 0; i < std::size(kKeyCommands); ++i) {
        if (IsLetter(kKeyCommands[i].key)) continue;
        added = list.AddCommandKey(kKeyCommands[i].key, static_cast<uint16_t>(kFirstKeyCommand + i)) && added;
    }
    return added;
}

// The command of a typed letter or an added key; null for any other.
Command CommandOf(const ui::PickResult& result) {
    if (result.command == ui::PickCommand::User) {
        const size_t i = result.user - kFirstKeyCommand;
        return result.user >= kFirstKeyCommand && i < std::size(kKeyCommands) ? kKeyCommands[i].command : nullptr;
    }
    const ui::Key letter = ui::CharKey(AsciiUpper(static_cast<char>(result.key.ch)));
    for (const KeyCommand& k : kKeyCommands)
        if (IsLetter(k.key) && k.key == letter) return k.command;
    return nullptr;
}

void Dispatch(const CommandContext& context, const ui::PickResult& result) {
    switch (result.command) {
        case ui::PickCommand::Character:
        case ui::PickCommand::User:
            if (const Command command = CommandOf(result)) command(context);
            break;
        case ui::PickCommand::Select: LookCommand(context); break;
        case ui::PickCommand::Leave: Leave(context.settings); break;
        case ui::PickCommand::Error: {
            ui::Screen& screen = ui::TheScreen();
            screen.WriteText(ui::kScreenRows, 1, "Error " + std::to_string(context.list.LastError()),
                             screen.TextAttr());
            leaveRequest = true;
            break;
        }
        case ui::PickCommand::None: break;
    }
}

}  // namespace

void ShowTotals() {
    ui::Screen& screen = ui::TheScreen();
    const MacroDirList* list = MainDirList();
    if (list == nullptr) return;
    if (list->MarkedCount() > 0) {
        screen.WriteText(2, 44, "Used: " + MaskedNumber(MarkedSize(*list), kSizeMask), 0x70);
        screen.WriteText(2, 65, "Marked:" + MaskedNumber(list->MarkedCount(), kCountMask), 0x70);
    } else {
        screen.WriteText(2, 44, "Used: " + MaskedNumber(list->TotalSize(), kSizeMask), 0x70);
        screen.WriteText(2, 65, "Files: " + MaskedNumber(list->EntryCount(), kCountMask), 0x70);
    }
}

void RunMainLoop(ConfigRecord& settings, const std::string& runDate) {
    SetUpMainList(settings);
    uint32_t seenMarks = List().MarkVersion();
    // Brings the totals in line when the list's marks changed behind the
    // loop's back: a reread clears them, also one within the list's turn.
    auto followMarks = [&seenMarks] {
        if (List().MarkVersion() != seenMarks) ShowTotals();
        seenMarks = List().MarkVersion();
    };
    while (!leaveRequest) {
        MacroDirList& list = List();
        const ui::PickResult result = list.Process();
        followMarks();
        Dispatch(CommandContext{list, settings, runDate}, result);
        if (leaveRequest) break;
        // A command that asked for a reread gets it now, so the totals can follow.
        if (list.UpdatesPending()) list.Draw();
        followMarks();
    }
    ExitRoutine(settings);
}

}  // namespace quillery
