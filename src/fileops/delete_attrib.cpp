// Delete and attributes of the marked or the current entries, and the DOS
// services they report failures of.
#include "fileops/delete_attrib.h"

#include <string>

#include "dos/dos.h"
#include "frame/dialogs.h"
#include "frame/save_areas.h"
#include "ui/screen.h"

namespace quillery {
namespace {

// Yes of AskYesNoQuit.
constexpr int kYes = 1;
constexpr int kNo = 0;

// The run over the marked entries of one command.
struct MarkedRun {
    bool perFile = true;  // each entry gets a question of its own
    bool quit = false;    // Quit answered, or a failure with marked files: only unmark the rest
};

std::string Hi1(const std::string& text) { return kHi1 + text + kHi1; }
std::string Hi2(const std::string& text) { return kHi2 + text + kHi2; }

// The list when it has at least one entry, else none.
MacroDirList* ListWithEntries(MacroDirList& list) { return list.EntryCount() > 0 ? &list : nullptr; }

void MakeCurrent(MacroDirList& list, uint16_t i) {
    list.SetCursorIndex(i);
    list.Draw();
}

void DeleteEntry(MacroDirList& list, uint16_t i, MarkedRun& run) {
    MakeCurrent(list, i);
    const std::string path = list.EntryPath(i);
    if (run.perFile) {
        const int answer = AskYesNoQuit(Hi1("Delete") + " " + Hi2(path) + " ");
        if (answer != kYes) {
            list.UnmarkEntry(i);
            if (answer != kNo) run.quit = true;
            return;
        }
    }
    const bool done = list.EntryAt(i).IsDirectory() ? RemoveDirectory(path) : EraseFile(path);
    // An entry still marked at the end was deleted and leaves the list.
    if (!done) list.UnmarkEntry(i);
}

struct AttributeChoice {
    uint8_t attr;
    const char* name;
};

void ChangeEntry(MacroDirList& list, uint16_t i, const AttributeChoice& choice, MarkedRun& run) {
    MakeCurrent(list, i);
    DirEntry* entry = list.EntryRef(i);
    if (entry->IsDirectory()) {
        PressAnyKey("Cannot change attribute for directories", true);
        if (!run.perFile) run.quit = true;
        return;
    }
    if (run.perFile) {
        const int answer = AskYesNoQuit(Hi1("Change attribute for ") + Hi2(entry->name) + Hi1("?") + " ");
        if (answer != kYes) {
            if (answer != kNo) run.quit = true;
            return;
        }
    }
    if (SetFileAttributes(list.EntryPath(i), choice.attr)) {
        entry->attr = choice.attr;
        list.RebuildEntryText(i);
    } else {
        PressAnyKey("Unable to change " + entry->name, true);
        if (!run.perFile) run.quit = true;
    }
}

}  // namespace

bool EraseFile(const std::string& path) {
    if (dos::EraseFile(path) == dos::kOk) return true;
    PressAnyKey("Unable to erase " + path, true);
    return false;
}

bool RemoveDirectory(const std::string& path) {
    if (dos::RemoveDirectory(path) == dos::kOk) return true;
    PressAnyKey("Unable to remove " + path, true);
    return false;
}

bool SetFileAttributes(const std::string& path, uint8_t attr) { return dos::SetAttributes(path, attr) == dos::kOk; }

bool MakeDirectory(const std::string& path) {
    if (dos::MakeDirectory(path) == dos::kOk) return true;
    PressAnyKey("Unable to make " + path, true);
    return false;
}

void DeleteCommand(const CommandContext& context) {
    MacroDirList* found = ListWithEntries(context.list);
    if (found == nullptr) return;
    MacroDirList& list = *found;
    MarkedRun run;
    if (list.MarkedCount() == 0) {
        ui::TheScreen().Bell();
        list.MarkEntry(list.CurrentIndex());  // a directory stays unmarked: nothing to do
        if (list.MarkedCount() == 0) return;
    } else {
        if (AskYesNoQuit(Hi1("Delete marked items? ")) != kYes) return;
        if (AskYesNoQuit(Hi1("Marked files will be deleted.  Continue? ")) != kYes) return;
        run.perFile = false;
    }
    for (uint16_t i = list.FirstMarked(); i != 0; i = list.NextMarked(i)) {
        if (run.quit) {
            list.UnmarkEntry(i);
        } else {
            DeleteEntry(list, i, run);
        }
    }
    list.RemoveMarkedEntries();
    list.Draw();
}

void AttributeCommand(const CommandContext& context) {
    MacroDirList* found = ListWithEntries(context.list);
    if (found == nullptr) return;
    MacroDirList& list = *found;

    SaveCommandLines(PromptLinesArea);
    uint8_t key = 0;
    const bool chosen = ChooseKey(Hi1("Select Attribute:  1 N") + "ormal; " + Hi1("2 R") + "ead-only: ",
                                  Hi1("0"), 25, 1, 0x1F, "12NR", key);
    RestoreCommandLines(PromptLinesArea);
    if (!chosen) return;
    const AttributeChoice choice = key == '1' || key == 'N' ? AttributeChoice{dos::kAttrArchive, "Normal"}
                                                            : AttributeChoice{dos::kAttrReadOnly, "Read-Only"};
    MarkedRun run;
    if (list.MarkedCount() == 0) {
        list.MarkEntry(list.CurrentIndex());  // a directory stays unmarked: nothing to do
        if (list.MarkedCount() == 0) return;
    } else {
        if (AskYesNoQuit(Hi1("Change attributes of marked files to ") + Hi2(choice.name) + Hi1("?") + " ") != kYes)
            return;
        if (AskYesNoQuit(Hi1("Attributes will be changed to ") + Hi2(choice.name) + Hi1(".  Continue?") + " ") !=
            kYes)
            return;
        run.perFile = false;
    }
    for (uint16_t i = list.FirstMarked(); i != 0; i = list.NextMarked(i)) {
        if (!run.quit) ChangeEntry(list, i, choice, run);
        list.UnmarkEntry(i);
    }
    list.Draw();
}

}  // namespace quillery
