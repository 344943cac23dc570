// The least a first screen of the directory list costs, as one process: a
// curses terminal opened as the program opens it (locale, raw keys, no echo,
// the keypad), 25 rows of 80 columns drawn through the wide-character calls,
// one refresh, then a wait for a key. For scripts/bench.sh with first_screen.
#include <clocale>
#include <cwchar>

#include <curses.h>

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    wchar_t row[81];
    for (int r = 0; r < 25; ++r) {
        std::swprintf(row, 81, L"%-5s %-74ls", r == 3 ? ".WPM" : "", L"\u2502 a row of the list, drawn whole");
        mvaddnwstr(r, 0, row, 80);
    }
    refresh();
    getch();
    endwin();
    return 0;
}
