// Runs a full-screen command on a pseudo-terminal of 80 x 25 and ends it as
// soon as TEXT has been written to the terminal: the time of the whole run is
// the time to the first screen, for scripts/bench.sh. The command is killed
// once TEXT shows, so leaving costs nothing on either side of a comparison.
// Usage: first_screen TEXT COMMAND...   (status 0 once TEXT showed, 1 when the
// command ended without it or did not show it within 10 s)
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_screen TEXT COMMAND...\n");
        return 2;
    }
    const std::string text = argv[1];
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return 2;
    if (child == 0) {
        setenv("TERM", "xterm-256color", 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    // What the command wrote so far; the tail that could hold the start of TEXT is kept.
    std::string seen;
    char buffer[65536];
    bool shown = false;
    while (!shown) {
        struct pollfd p {master, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        seen.append(buffer, static_cast<size_t>(got));
        shown = seen.find(text) != std::string::npos;
        if (!shown && seen.size() > text.size()) seen.erase(0, seen.size() - text.size());
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(master);
    return shown ? 0 : 1;
}
