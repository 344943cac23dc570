// The setup menu and its screens.
#include "setup/setup_command.h"

#include <array>

#include "setup/setup_form.h"
#include "ui/attributes.h"
#include "ui/cursor_kept.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace quillery {
namespace {

// Runs the top menu of the setup: it opens a window over the whole screen, draws the three items
// and lets the shared key loop turn a digit or hot letter into a call of one screen. The caller's
// context is passed on to each of them.
constexpr uint16_t kMenuTopic = 4;

constexpr std::array<SetupItem, 3> kMenuItems{{
    {3, "~1~ - ~G~eneral", '1', 'G'},
    {5, "~2~ - Macro ~P~rinter", '2', 'P'},
    {7, "~3~ - Macro ~E~ditor", '3', 'E'},
}};


}  // namespace

void SetupCommand(const CommandContext& context) {
    ui::CursorKept cursor;  // the main screen's, put back when the menu closes
    ui::Window window(1, 1, ui::kScreenRows, ui::kScreenCols, ui::FrameStyle::None, ui::Attr(0x17),
                      ui::Attr(0x17));
    window.Open();
    DrawSetupForm("Setup", kMenuItems);
    RunSetupKeys(kMenuItems, kMenuTopic, [&context](char digit) {
        switch (digit) {
            case '1': SetupGeneral(context); break;
            case '2': SetupMacroPrinter(context); break;
            case '3': SetupMacroEditor(context); break;
            default: break;
        }
        // The screen just left drew its own form over the menu, so the menu is drawn again before
        // the next key.
        DrawSetupForm("Setup", kMenuItems);
    });
    window.Close();
}

}  // namespace quillery
