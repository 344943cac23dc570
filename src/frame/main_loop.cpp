// The main command loop (interim: the main screen until the directory list exists).
#include "frame/main_loop.h"

#include "ui/keyboard.h"
#include "ui/keys.h"

namespace quillery {

void RunMainLoop() {
    for (;;) {
        const ui::Key key = ui::WaitKey();
        if (key == ui::kbEsc || key == ui::kbF1 || key == ui::kbF7) return;
    }
}

}  // namespace quillery
