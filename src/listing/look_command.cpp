// The Look command: the decoded macro of the current entry on screen.
#include "listing/look_command.h"

#include <string>
#include <utility>

#include "browser/dir_entry.h"
#include "settings/config_record.h"
#include "frame/dialogs.h"
#include "frame/help.h"
#include "frame/path_fit.h"
#include "listing/line_assembly.h"
#include "listing/viewer_pager.h"
#include "macro/macro_image.h"
#include "ui/attributes.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace quillery {
namespace {

constexpr uint8_t kHeaderAttr = 0x70;
constexpr uint8_t kWindowAttr = 0x17;
constexpr uint16_t kViewerHelpTopic = 10;
constexpr int kVersionCol = 40;
constexpr int kRevisedCol = 57;
// "File: " takes columns 1-6; the path ends a blank before the version.
constexpr size_t kHeaderPathWidth = kVersionCol - 1 - 6 - 1;

enum class ViewerCommand : uint8_t { None, LineUp, LineDown, PageUp, PageDown, Help, Leave };

struct ViewerKey {
    ui::Key key;
    ViewerCommand command;
};
// The viewer's own key set; every other key does nothing.
constexpr ViewerKey kViewerKeys[] = {
    {ui::kbUp, ViewerCommand::LineUp},     {ui::kbDown, ViewerCommand::LineDown},
    {ui::kbPgUp, ViewerCommand::PageUp},   {ui::kbPgDn, ViewerCommand::PageDown},
    {ui::kbF3, ViewerCommand::Help},       {ui::kbEsc, ViewerCommand::Leave},
    {ui::kbEnter, ViewerCommand::Leave},   {ui::kbF1, ViewerCommand::Leave},
    {ui::kbF7, ViewerCommand::Leave},
};

ViewerCommand CommandOf(ui::Key key) {
    for (const ViewerKey& k : kViewerKeys) {
        // Esc and Enter are told by their character, whatever scan code came with it.
        if (k.key.IsExtended() ? key == k.key : key.ch == k.key.ch) return k.command;
    }
    return ViewerCommand::None;
}

// Row 1 while viewing: the file, its WordPerfect version and its time stamp.
void WriteHeaderRow(const std::string& path, const MacroImage& image, uint32_t stamp) {
    ui::Screen& screen = ui::TheScreen();
    screen.FillCells(1, 1, ui::kScreenCols, ' ', kHeaderAttr);
    // A long path is shortened, so the version and the stamp keep their columns.
    screen.WriteText(1, 1, "File: " + PadRight(ShortenPath(path, kHeaderPathWidth), 20), kHeaderAttr);
    screen.WriteText(1, kVersionCol, VersionText(image), kHeaderAttr);
    screen.WriteText(1, kRevisedCol, "Revised: " + StampDate(stamp) + " " + StampTime(stamp), kHeaderAttr);
}

void View(ViewerPager& pager) {
    pager.FirstPage();
    for (;;) {
        switch (CommandOf(ui::WaitKey())) {
            case ViewerCommand::LineUp: pager.LineUp(); break;
            case ViewerCommand::LineDown: pager.LineDown(); break;
            case ViewerCommand::PageUp: pager.PageUp(); break;
            case ViewerCommand::PageDown: pager.PageDown(); break;
            case ViewerCommand::Help: ShowHelp(kViewerHelpTopic); break;
            case ViewerCommand::Leave: return;
            case ViewerCommand::None: break;
        }
    }
}

}  // namespace

void LookCommand(const CommandContext& context) {
    MacroDirList* list = &context.list;
    // An empty list has no current entry to look at.
    if (list->CurrentIndex() == 0) return;
    const std::string path = list->CurrentPath();
    LoadedMacro loaded = LoadMacroImage(path);
    if (!loaded.image) {
        PressAnyKey(loaded.failure, true);
        return;
    }

    ui::Screen& screen = ui::TheScreen();
    const ui::ScreenArea headerRow = screen.Save(1, 1, 1, ui::kScreenCols);
    WriteHeaderRow(path, *loaded.image, list->CurrentEntry().stamp);
    {
        ui::Window window(2, 1, ui::kScreenRows, ui::kScreenCols, ui::FrameStyle::None,
                          ui::Attr(kWindowAttr), ui::Attr(kWindowAttr));
        window.Open();
        DecodeOptions options;
        options.dotForSpace = context.settings.dotForSpace;
        ViewerPager pager(std::move(*loaded.image), window, options);
        View(pager);
        // Closing the window puts the list back under it.
    }
    screen.Restore(headerRow);
}

}  // namespace quillery
