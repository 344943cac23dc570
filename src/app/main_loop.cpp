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
#include "frame/config.h"
#include "frame/dialogs.h"
#include "frame/help.h"
#include "frame/save_areas.h"
#include "listing/look_command.h"
#include "listing/print_command.h"
#include "setup/setup_command.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery {

// Count and byte total of the marked entries, two figures that must change together and in step
// with the list's own marks. The toggles adjust them, RecountMarks rebuilds them from the list,
// and a count of zero makes ShowTotals turn to the whole directory.
uint16_t MarkedCount = 0;
uint32_t MarkedSize = 0;

namespace {

// The commands of the keys the main loop adds to the list's own.
enum : uint16_t {
    // These numbers go to the list with AddCommandKey and come back in PickResult::user, where
    // Dispatch tells them apart.
    kMarkToggle = 200, kMarkAllOrNone = 201, kSetup = 202, kDelete = 203, kDosMenu = 204,
    kPrintDirectory = 205
};

struct CommandKey {
    ui::Key key;
    uint16_t command;
};
// SetUpMainList registers these rows. A new command needs a row here and a case in Dispatch, whose
// default drops unknown numbers without a word.
constexpr CommandKey kCommandKeys[] = {
    {ui::CharKey('*'), kMarkToggle}, {ui::kbSpace, kMarkToggle},
    {ui::kbAltF5, kMarkAllOrNone},
    {ui::kbShiftF1, kSetup},         {ui::kbDel, kDelete},
    {ui::kbCtrlF1, kDosMenu},        {ui::kbShiftF7, kPrintDirectory},
};

// The literals are split because a hex escape swallows every hex digit after it: "\x01D" would be
// the single character 0x1D, and "\x01e" would be 0x1E. S, O or M are not hex digits and need no
// split.
constexpr std::string_view kMenuRow24 =
    "\x01S\x01hort/Long Display; \x01O\x01ther Dir; \x01" "D\x01" "elete; \x01M\x01ove/Rename; "
    "\x01" "C\x01opy; \x01P\x01rint; \x01L\x01ook; \x01*\x01Mark";
constexpr std::string_view kMenuRow25 =
    "\x01N\x01" "ame Search; \x01" "E\x01" "dit; \x01" "A\x01ttrib; desc\x01R\x01iption;  ";
constexpr ui::FlexAttrs kMenuAttrs{0x17, 0x1F, 0x17, 0x17};
constexpr std::string_view kPleaseWait = "*Please Wait*";

// Ends RunMainLoop once true. Within a run nothing sets it back, so a command that wants to stay
// must leave it alone.
bool leaveRequest = false;

// Dereferences without a check, so it may be called only once SetUpMainList has created the list.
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

// Creates and configures the list, with order, mask and filter set before the Refresh. The totals
// and leaveRequest are reset too, so a further run would not start from the last one's state.
void SetUpMainList() {
    MacroDirList& list = CreateMainDirList();
    SetMainListCleanup(DestroyMainDirList);
    list.SetErrorProc(ReportListError);
    list.SetUpperCase(true, true);
    if (config.displayMode == DisplayMode::Long) list.SetDisplayMode(DisplayMode::Long);
    list.SetSortOrder(config.sortOrder);
    // The mask is joined on without a separator, so StartDirectory has to end in its own.
    list.SetDirectoryMask(StartDirectory + "*.*", MacroDirList::kAllEntries);
    list.SetMarkSymbols("*", "");
    bool added = true;
    // AddCommandKey stands left of the && so that it runs for every row. The other way round, one
    // refused key would keep the rest from being registered.
    for (const CommandKey& k : kCommandKeys) added = list.AddCommandKey(k.key, k.command) && added;
    if (!added) {
        ui::TheScreen().Bell();
        ui::TheScreen().WriteConsole("Failed to add command.\r\n");
    }
    list.SetFilter(MacroFilter, IsMacroExtension);
    list.SetTitle(TitleText);
    list.SetSearchEndProc([] { RestoreCommandLines(PromptLinesArea); });
    list.Refresh();
    list.SetHelpProc([] { ShowHelp(0); });
    leaveRequest = false;
    MarkedCount = 0;
    MarkedSize = 0;
    LongDescriptionsLoaded = false;
    WriteMenuLines();
    ui::TheScreen().SetCursorShape(ui::CursorShape::Hidden);
}

// Rebuilds both totals from the marks in the list, for changes the toggles did not make. Entries
// are numbered from 1.
void RecountMarks() {
    MacroDirList& list = List();
    MarkedCount = 0;
    MarkedSize = 0;
    for (uint16_t i = 1; i <= list.EntryCount(); ++i) {
        if (!list.IsMarked(i)) continue;
        ++MarkedCount;
        MarkedSize += static_cast<uint32_t>(list.EntryAt(i).size);
    }
}

void MarkToggle() {
    MacroDirList& list = List();
    const uint16_t index = list.CurrentIndex();
    const DirEntry entry = list.CurrentEntry();
    // An empty list has no cursor entry to mark.
    if (index != 0 && !entry.IsDirectory()) {
        if (!list.IsMarked(index)) {
            list.MarkEntry(index);
            ++MarkedCount;
            MarkedSize += static_cast<uint32_t>(entry.size);
        } else {
            list.UnmarkEntry(index);
            --MarkedCount;
            MarkedSize -= static_cast<uint32_t>(entry.size);
        }
        ShowTotals();
    }
    // The pushed key moves the cursor on when the list next reads the keyboard, so repeated
    // presses mark a run of files. It is pushed for a directory too, which is passed over
    // unmarked.
    ui::PushKey(ui::kbRight);
}

void MarkAllOrNone() {
    MacroDirList& list = List();
    // A single mark is enough to choose clearing: with 3 of 10 files marked, the first press
    // clears the 3 and the second marks all 10.
    if (MarkedCount > 0) {
        MarkedCount = 0;
        MarkedSize = 0;
        list.ClearMarks();
    } else {
        for (uint16_t i = 1; i <= list.EntryCount(); ++i) {
            const DirEntry entry = list.EntryAt(i);
            if (entry.IsDirectory() || list.IsMarked(i)) continue;
            list.MarkEntry(i);
            ++MarkedCount;
            MarkedSize += static_cast<uint32_t>(entry.size);
        }
    }
    list.Draw();
    ShowTotals();
}

// Blanks the list's rows, shows "*Please Wait*" on row 23 while the list
// updates and draws itself, then erases the message.
void RedrawWithPleaseWait() {
    ui::Screen& screen = ui::TheScreen();
    // Twenty rows from row 4 end at row 23, just above the menu on rows 24 and 25.
    screen.FillCells(4, 1, 20 * ui::kScreenCols, ' ', 0x17);
    screen.WriteText(23, 1, kPleaseWait, 0x1F);
    List().Draw();
    screen.WriteText(23, 1, std::string(kPleaseWait.size(), ' '), 0x1F);
}

void LayoutToggle() {
    MacroDirList& list = List();
    if (list.GetDisplayMode() == DisplayMode::Short) {
        list.SetDisplayMode(DisplayMode::Long);
        config.sortOrder = SortOrder::Description;
        list.SetSortOrder(SortOrder::Description);
        // Marks are dropped on the way to the Long layout but survive the way back to Short, so
        // the totals are zeroed in this branch alone.
        MarkedCount = 0;
        MarkedSize = 0;
        list.ClearMarks();
    } else {
        list.SetDisplayMode(DisplayMode::Short);
        config.sortOrder = SortOrder::Extension;
        list.SetSortOrder(SortOrder::Extension);
    }
    // Has to come before the redraw, which carries out the reread requested here.
    list.RequestDescriptionsWhenMissing();
    RedrawWithPleaseWait();
    ShowTotals();
}

// Does not restore the prompt lines itself: the search goes on in the list, and the end procedure
// set in SetUpMainList puts them back.
void NameSearch() {
    SaveCommandLines(PromptLinesArea);
    ui::TheScreen().WriteText(25, 1, "Search String:", 0x1F);
    List().StartNameSearch();
}

// Setup may have given the list a new order or layout (which it shows now,
// rereading for the descriptions the Long layout needs) and cleared the marks.
void Setup() {
    SetupCommand();
    List().RequestDescriptionsWhenMissing();
    RedrawWithPleaseWait();
    // Counted afresh, not zeroed, since Setup does not always clear the marks.
    RecountMarks();
    ShowTotals();
}

void DosMenu() {
    ui::Screen& screen = ui::TheScreen();
    screen.SetCursorShape(ui::CursorShape::Normal);
    SaveCommandLines(CommandLinesArea);
    // The Shell may ask the program to end while it is switched away.
    if (DosCommandMenu()) leaveRequest = true;
    RestoreCommandLines(CommandLinesArea);
    screen.SetCursorShape(ui::CursorShape::Hidden);
}

void DirectoryPrintout() {
    SaveCommandLines(CommandLinesArea);
    ui::TheScreen().WriteText(25, 1, kPleaseWait, 0x1F);
    // Shown now: a slow printer may take the whole printout to accept it.
    ui::UpdateScreen();
    PrintDirectory();
    RestoreCommandLines(CommandLinesArea);
}

void Leave() {
    if (!config.verifyExit) {
        leaveRequest = true;
        return;
    }
    // Starts from a std::string so that + joins text; a plain char added to a literal would move
    // the pointer instead.
    const std::string question = std::string(1, kHi1) + "Are you sure you wish to exit?" + kHi1 + " ";
    if (AskYesNo(question)) leaveRequest = true;
}

// Upper and lower case act alike, and other characters are ignored. The letters must match those
// highlighted in the two menu rows.
void LetterCommand(uint8_t ch) {
    switch (AsciiUpper(static_cast<char>(ch))) {
        case 'S': LayoutToggle(); break;
        case 'O': NewDirectoryCommand(); break;
        case 'D': DeleteCommand(); break;
        case 'M': MoveCommand(); break;
        case 'C': CopyCommand(); break;
        case 'P': PrintCommand(); break;
        case 'L': LookCommand(); break;
        case 'N': NameSearch(); break;
        case 'E': EditCommand(); break;
        case 'A': AttributeCommand(); break;
        case 'R': ModifyCommand(); break;
        default: break;
    }
}

void Dispatch(const ui::PickResult& result) {
    switch (result.command) {
        case ui::PickCommand::Character: LetterCommand(result.key.ch); break;
        case ui::PickCommand::Select: LookCommand(); break;
        case ui::PickCommand::Leave: Leave(); break;
        // A list error ends the program without the exit question, leaving its number on the last
        // row.
        case ui::PickCommand::Error: {
            ui::Screen& screen = ui::TheScreen();
            screen.WriteText(ui::kScreenRows, 1, "Error " + std::to_string(List().LastError()),
                             screen.TextAttr());
            leaveRequest = true;
            break;
        }
        case ui::PickCommand::User:
            switch (result.user) {
                case kMarkToggle: MarkToggle(); break;
                case kMarkAllOrNone: MarkAllOrNone(); break;
                case kSetup: Setup(); break;
                case kDelete: DeleteCommand(); break;
                case kDosMenu: DosMenu(); break;
                case kPrintDirectory: DirectoryPrintout(); break;
                default: break;
            }
            break;
        case ui::PickCommand::None: break;
    }
}

}  // namespace

// Shows the marked files' totals if there are any, else the directory's. The null check lets it be
// called while no list exists.
void ShowTotals() {
    ui::Screen& screen = ui::TheScreen();
    if (MarkedCount > 0) {
        screen.WriteText(2, 44, "Used: " + MaskedNumber(MarkedSize, kSizeMask), 0x70);
        screen.WriteText(2, 65, "Marked:" + MaskedNumber(MarkedCount, kCountMask), 0x70);
    } else if (const MacroDirList* list = MainDirList()) {
        screen.WriteText(2, 44, "Used: " + MaskedNumber(list->TotalSize(), kSizeMask), 0x70);
        screen.WriteText(2, 65, "Files: " + MaskedNumber(list->EntryCount(), kCountMask), 0x70);
    }
}

void RunMainLoop() {
    SetUpMainList();
    uint32_t seenMarks = List().MarkVersion();
    // Brings the totals in line when the list's marks changed behind the
    // loop's back: a reread clears them, also one within the list's turn.
    auto followMarks = [&seenMarks] {
        if (List().MarkVersion() != seenMarks) {
            RecountMarks();
            ShowTotals();
        }
        seenMarks = List().MarkVersion();
    };
    while (!leaveRequest) {
        MacroDirList& list = List();
        const ui::PickResult result = list.Process();
        // Runs before the command so that it works with totals that match the marks, even if the
        // list reread itself during Process.
        followMarks();
        Dispatch(result);
        // Skips a pending reread that nobody would see.
        if (leaveRequest) break;
        // A command that asked for a reread gets it now, so the totals can follow.
        if (list.UpdatesPending()) list.Draw();
        followMarks();
    }
    ExitRoutine();
}

}  // namespace quillery
