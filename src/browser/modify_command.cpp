// The descRiption command: editing the description of the current or marked macros.
#include "browser/modify_command.h"

#include <string>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "frame/dialogs.h"
#include "frame/save_areas.h"
#include "macro/description_rewrite.h"
#include "ui/screen.h"

namespace quillery {
namespace {

// Takes the new file's size and stamp into the entry, as a reread would find them.
void TakeFileState(const std::string& path, DirEntry& entry) {
    dos::SearchRec rec;
    if (dos::FindFirst(path, 0x27, rec) != dos::kOk) return;
    entry.attr = rec.attr;
    entry.stamp = rec.time;
    entry.size = static_cast<int32_t>(rec.size);
    dos::FindClose(rec);
}

// Edits and rewrites the description of entry i; true when a new one was stored.
bool RewriteEntry(MacroDirList& list, uint16_t i) {
    const std::string path = list.EntryPath(i);
    const DescriptionRewrite check = CheckDescriptionLayout(path);
    if (!check.Ok()) {
        PressAnyKey(check.message, true);
        return false;
    }
    // The field starts from the old text, cut to what it holds.
    std::string text = check.oldText.substr(0, kRewrittenDescriptionMax);
    const std::string prompt = dos::FileNamePart(path) + ": ";
    if (!ReadFieldAt(25, 1, prompt, false, true, static_cast<int>(kRewrittenDescriptionMax), text)) return false;
    ui::TheScreen().WriteText(25, 1, std::string(ui::kScreenCols, ' '), 0x1F);

    const DescriptionRewrite done = RewriteDescriptionPacket(path, text);
    if (!done.Ok()) {
        PressAnyKey(done.message, true);
        // Attributes that could not be kept still leave the new text in the file.
        if (done.outcome != DescriptionRewrite::Outcome::AttributesLost) return false;
    }
    if (DirEntry* entry = list.EntryRef(i)) {
        entry->description = text;
        TakeFileState(path, *entry);
        list.RebuildEntryText(i);
    }
    return true;
}

}  // namespace

void ModifyCommand(const CommandContext& context) {
    MacroDirList& list = context.list;
    if (list.EntryCount() == 0) return;

    if (list.MarkedCount() > 0) {
        if (!AskYesNo(std::string(1, kHi1) + "Modify selected files?" + kHi1 + " ")) return;
    } else {
        const std::string path = list.CurrentPath();
        if (list.CurrentEntry().IsDirectory()) {
            PressAnyKey("This operation does not work on directories", true);
            return;
        }
        const std::string question = std::string(1, kHi1) + "Modify " + kHi1 + kHi2 + path + kHi2 + kHi1 +
                                     "?" + kHi1 + " ";
        if (!AskYesNo(question)) return;
        list.MarkEntry(list.CurrentIndex());
    }

    bool stored = false;
    SaveCommandLines(PromptLinesArea);
    for (uint16_t i = list.FirstMarked(); i != 0; i = list.NextMarked(i)) {
        stored = RewriteEntry(list, i) || stored;
        list.UnmarkEntry(i);
    }
    RestoreCommandLines(PromptLinesArea);
    // The size and stamp of a rewritten file change in both layouts.
    if (stored) list.Draw();
}

}  // namespace quillery
