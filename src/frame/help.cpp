// The help window loop.
#include "frame/help.h"

#include <string>

#include "frame/help_file_read.h"
#include "frame/program_end.h"
#include "frame/program_texts.h"
#include "ui/attributes.h"
#include "ui/help_viewer.h"
#include "ui/program_location.h"
#include "ui/screen.h"

namespace quillery {

void ShowHelp(uint16_t topic) {
    int status = 0;
    // The list colours: text as list entries, frame bright, the chosen reference as the cursor bar.
    const std::string path = ui::LocateHelpFile(HelpFileName);
    auto window = ui::HelpWindow::Create(path, ReadHelpFile(path), 2, 2, 24, 79,
                                         ui::Attr(0x17), ui::Attr(0x1F), ui::Attr(0x70), status);
    if (!window) EndProgram(0, "Error initializing help window: " + std::to_string(status) + "\n");
    for (;;) {
        const ui::HelpCommand command = window->Process(topic);
        if (command == ui::HelpCommand::Leave) break;
        if (command == ui::HelpCommand::Index) {
            ui::TheScreen().Bell();
            topic = 0;
        }
    }
}

}  // namespace quillery
