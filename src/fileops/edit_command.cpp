// The Edit command: the current macro opened in the macro editor.
#include <string>
#include <vector>

#include "dos/dos.h"
#include "fileops/dos_command.h"
#include "fileops/exec_screen.h"
#include "settings/config_record.h"
#include "frame/dialogs.h"
#include "frame/save_areas.h"
#include "ui/cp437.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace quillery {
namespace {

// The editor's options as words: split on blanks and tabs, nothing else done
// to them (no quoting, globbing or expansion, as no shell is involved).
std::vector<std::string> OptionWords(const std::string& options) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : options) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// True when the path names a file (not a directory or a volume label).
bool FileExists(const std::string& path) {
    uint8_t attr = 0;
    if (dos::GetAttributes(path, attr) != dos::kOk) return false;
    return (attr & (dos::kAttrDirectory | dos::kAttrVolume)) == 0;
}

void ShowLoadingMessage() {
    ui::Screen& screen = ui::TheScreen();
    SaveCommandLines(PromptLinesArea);
    screen.SetCursorShape(ui::CursorShape::Normal);
    screen.FillCells(25, 1, ui::kScreenCols, ' ', 0x1F);
    screen.WriteText(25, 1, "Loading Editor.  Please wait...", 0x1F);
    ui::UpdateScreen();
}

}  // namespace

void EditCommand(const CommandContext& context) {
    MacroDirList* list = &context.list;
    const ConfigRecord& settings = context.settings;
    if (list->CurrentIndex() == 0) return;  // an empty list: nothing to edit
    if (list->CurrentEntry().IsDirectory()) {
        PressAnyKey("Cannot edit directories", true);
        return;
    }
    const std::string macro = list->CurrentPath();
    const std::string question =
        std::string(1, kHi1) + "Edit " + kHi1 + kHi2 + macro + kHi2 + kHi1 + "?" + kHi1 + " ";
    if (!AskYesNo(question)) return;

    // No search along PATH: with an empty location only the current directory counts.
    const std::string editor = settings.editorLocation + settings.editorName;
    if (!FileExists(editor)) {
        PressAnyKey("Unable to locate " + editor, true);
        return;
    }
    // The options are kept in code page 437 as typed; the editor reads UTF-8, as it gets the path.
    std::vector<std::string> args = OptionWords(ui::Cp437ToUtf8(settings.editorOptions));
    std::string hostMacro;
    const uint16_t hostError = dos::ToHostPath(macro, hostMacro);
    // A member of an archive drive has no file an editor could change.
    if (hostError == dos::kWriteProtected) {
        PressAnyKey("Unable to edit " + macro + " on a write-protected drive", true);
        return;
    }
    if (hostError != dos::kOk) hostMacro = macro;
    args.push_back(hostMacro);

    ShowLoadingMessage();
    RunProgram(editor, args, true);
    ui::TheScreen().SetCursorShape(ui::CursorShape::Hidden);
    RestoreCommandLines(PromptLinesArea);
}

}  // namespace quillery
