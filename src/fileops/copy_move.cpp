// Copy, move and rename of the marked or the current entries.
#include "fileops/copy_move.h"

#include <string>
#include <string_view>

#include "dos/dos_path.h"
#include "dos/replacing_write.h"
#include "fileops/file_transfer.h"
#include "fileops/typed_path.h"
#include "frame/dialogs.h"

namespace quillery {
namespace {

// The longest path the commands take; a longer destination is refused, never cut.
constexpr size_t kMaxPath = 79;

void Fail(std::string_view message) { PressAnyKey(message, true); }

void ShowEntry(MacroDirList& list, uint16_t index) {
    list.SetCursorIndex(index);
    list.Draw();
}

// The typed target, or false when the entry was cancelled or left empty.
bool ReadTarget(std::string_view prompt, std::string& target) {
    target.clear();
    if (!ReadPromptLine(prompt, false, true, static_cast<int>(kMaxPath), target) || target.empty()) return false;
    target = TypedDosPath(target);
    return true;
}

// Where entry index goes: into the target directory under its own name, or,
// for the one file of "Copy this file to: ", to the target as a name.
std::string DestinationOf(const MacroDirList& list, uint16_t index, const std::string& target, bool asName) {
    if (!asName) return dos::FullPath(dos::AddBackslash(target) + list.EntryAt(index).name);
    if (dos::DirectoryPart(target).empty()) return dos::AddBackslash(dos::DirectoryPart(list.EntryPath(index))) + target;
    return dos::FullPath(target);
}

// True when the destination is the source: to DOS, whose names have no
// letter case, when the full paths are equal ignoring case (a case twin on
// the host included), and to the host when both names are one file by device
// and inode (letter case, "..", an alias, a host path, a second drive letter
// over the directory).
bool IsTheSource(const std::string& source, const std::string& destination) {
    return AsciiUpper(dos::FullPath(source)) == AsciiUpper(dos::FullPath(destination)) ||
           dos::SameFile(source, destination);
}

enum class CopyOutcome { Done, Quit };

CopyOutcome CopyEntry(MacroDirList& list, uint16_t index, const std::string& target, bool single) {
    ShowEntry(list, index);
    if (list.EntryAt(index).IsDirectory()) {
        Fail("Cannot copy directories");
        return CopyOutcome::Done;
    }
    const std::string source = list.EntryPath(index);
    std::string destination = DestinationOf(list, index, target, single);
    // A name typed for the copy is made as DOS makes it (cut to 8.3, a
    // trailing full stop or blank dropped), or refused when DOS could not
    // hold it; the names of listed entries are DOS names already.
    const bool named = !single || DosFileNamePath(dos::CleanPath(destination), destination);
    if (!named || destination.size() > kMaxPath) {
        Fail("Unable to copy " + source + "  " + destination);
        return CopyOutcome::Done;
    }
    if (dos::FileExists(destination)) {
        const std::string question =
            std::string(1, kHi1) + "Replace " + kHi2 + destination + kHi2 + "?" + kHi1 + " ";
        switch (AskYesNoQuit(question)) {
            case 0: return CopyOutcome::Done;
            case 1: break;
            default: return CopyOutcome::Quit;
        }
    }
    if (IsTheSource(source, destination)) {
        Fail("File cannot be copied onto itself");
        return CopyOutcome::Done;
    }
    if (!CopyFileData(source, destination)) Fail("Unable to copy " + source + "  " + destination);
    return CopyOutcome::Done;
}

// The list after a rename to path: the entry takes the new name and the list
// is sorted again with it current, unless the file went to another directory,
// where it is no longer one of the listed files.
void FollowRename(MacroDirList& list, uint16_t index, const std::string& source, const std::string& path) {
    if (!dos::SameFile(dos::DirectoryPart(path), dos::DirectoryPart(source))) {
        list.RemoveEntry(index);
        list.Draw();
        return;
    }
    const std::string name = dos::FileNamePart(path).substr(0, 12);
    list.EntryRef(index)->name = list.FileNamesUpper() ? AsciiUpper(name) : AsciiLower(name);
    const std::string shown = list.EntryRef(index)->name;
    list.SortNow();
    list.RebuildAllTexts();
    if (const uint16_t found = list.FindEntry(shown)) list.SetCursorIndex(found);
    list.Draw();
}

}  // namespace

void RenameEntry(MacroDirList& list, uint16_t index) {
    const DirEntry entry = list.EntryAt(index);
    if (entry.IsDirectory()) {
        Fail("Cannot rename directories");
        return;
    }
    const std::string source = list.EntryPath(index);
    std::string typed = entry.name;
    if (!ReadPromptLine("New name = ", false, true, static_cast<int>(kMaxPath), typed) || typed.empty()) return;
    typed = TypedDosPath(typed);
    std::string path = typed;
    if (dos::DirectoryPart(typed).empty()) path = dos::AddBackslash(dos::DirectoryPart(source)) + typed;
    // DOS names have no letter case: a new name that is the old one in other
    // letters changes nothing, and the host name (perhaps the long name
    // behind an alias) is left as it is.
    const bool named = DosFileNamePath(dos::CleanPath(path), path);
    if (named && AsciiUpper(path) == AsciiUpper(source)) return;
    if (!named || path.size() > kMaxPath || !MoveOrRenameFile(source, path, false)) {
        Fail("Unable to rename file");
        return;
    }
    FollowRename(list, index, source, path);
}

void MoveCommand(const CommandContext& context) {
    MacroDirList* list = &context.list;
    if (list->EntryCount() == 0) return;
    if (list->MarkedCount() == 0) {
        RenameEntry(*list, list->CurrentIndex());
        return;
    }
    if (!AskYesNo(std::string(1, kHi1) + "Move marked files? " + kHi1)) return;
    std::string target;
    if (!ReadTarget("Move marked files to: ", target)) return;
    for (uint16_t i = list->FirstMarked(); i != 0; i = list->NextMarked(i)) {
        ShowEntry(*list, i);
        const DirEntry entry = list->EntryAt(i);
        if (entry.IsDirectory()) {
            Fail("Cannot move directories");
            list->UnmarkEntry(i);
            continue;
        }
        const std::string source = list->EntryPath(i);
        const std::string destination = DestinationOf(*list, i, target, false);
        // A destination that is the source itself (the listed directory, an
        // overlapping drive, another spelling) is refused like an existing one.
        const bool moved = destination.size() <= kMaxPath && !IsTheSource(source, destination) &&
                           MoveOrRenameFile(source, destination, true);
        if (!moved) {
            Fail("Unable to move " + entry.name);
            list->UnmarkEntry(i);
        }
    }
    list->RemoveMarkedEntries();
    list->Draw();
}

void CopyCommand(const CommandContext& context) {
    MacroDirList* list = &context.list;
    if (list->EntryCount() == 0) return;
    const bool currentOnly = list->MarkedCount() == 0;
    bool single = false;  // the target may name the copy of the current entry
    std::string_view prompt = "Copy all marked files to: ";
    if (!currentOnly) {
        if (!AskYesNo(std::string(1, kHi1) + "Copy marked files? " + kHi1)) return;
    } else {
        if (dos::IsDirectory(list->CurrentPath())) {
            Fail("Cannot copy directories");
            return;
        }
        single = true;
        prompt = "Copy this file to: ";
    }
    std::string target;
    if (!ReadTarget(prompt, target)) return;
    // A directory as the target of the current entry: it is copied into it under its own name.
    if (dos::IsDirectory(target)) single = false;
    if (currentOnly) list->MarkEntry(list->CurrentIndex());
    bool quit = false;
    for (uint16_t i = list->FirstMarked(); i != 0; i = list->NextMarked(i)) {
        if (!quit) quit = CopyEntry(*list, i, target, single) == CopyOutcome::Quit;
        list->UnmarkEntry(i);
    }
    list->RequestReread();
}

}  // namespace quillery
