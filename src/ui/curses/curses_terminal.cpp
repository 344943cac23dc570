// The ncursesw terminal.
