// Program entry: the full-screen program or a headless command.
#include <string>
#include <vector>

#include "cli/cli_main.h"
#include "ui/curses/curses_terminal.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quillery::CliMain(args, {quillery::ui::OpenCursesTerminal, quillery::ui::CloseCursesTerminal});
}
