// The Other Dir command: change to a directory or create it, and list it.
#include <string>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "fileops/delete_attrib.h"
#include "frame/dialogs.h"

namespace quillery {
namespace {

// The longest directory the prompt takes.
constexpr int kDirectoryMax = 67;

std::string Hi1(const std::string& text) { return kHi1 + text + kHi1; }
std::string Hi2(const std::string& text) { return kHi2 + text + kHi2; }

}  // namespace

void NewDirectoryCommand(const CommandContext& context) {
    MacroDirList* list = &context.list;
    // The field starts with DOS's current directory, or empty when it cannot hold it whole.
    std::string text;
    if (dos::GetCurrentDirectory(0, text) != dos::kOk || text.size() > kDirectoryMax) text.clear();
    if (!ReadPromptLine("New Directory = ", false, true, kDirectoryMax, text) || text.empty()) return;

    // "SUB", ".." and a host path become a full DOS path first, so that the
    // list shows the very directory changed to or made.
    std::string directory;
    if (dos::ExpandPath(text, directory) != dos::kOk) directory = text;
    if (dos::ChangeDirectory(directory) != dos::kOk) {
        if (!AskYesNo(Hi1("Create? ") + Hi2(directory) + Hi1("?") + " ")) return;
        if (!MakeDirectory(directory)) return;
    }
    list->SetDirectoryMask(dos::AddBackslash(directory) + "*.*", MacroDirList::kAllEntries);
}

}  // namespace quillery
