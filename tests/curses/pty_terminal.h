// A pseudo-terminal for the curses terminal's tests.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/curses/curses_terminal.h"

namespace quillery::ui {

// A pseudo-terminal of 80 x 25 with the curses terminal of one TERM on its
// slave side; the test types on the master side.
class PtyTerminal {
public:
    explicit PtyTerminal(const std::string& type, bool mouse = true) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(master_, TIOCSWINSZ, &size);
        const int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave < 0) return;
        in_ = fdopen(slave, "r");
        out_ = fdopen(dup(slave), "w");
        fcntl(master_, F_SETFL, O_NONBLOCK);
        terminal_ = OpenCursesTerminalOn(type.c_str(), out_, in_, true, mouse);
        Drain();
    }
    ~PtyTerminal() {
        terminal_.reset();
        Drain();
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (master_ >= 0) close(master_);
    }
    bool Open() const { return terminal_ != nullptr; }
    Terminal& terminal() { return *terminal_; }
    // Closes the curses terminal (the pseudo-terminal stays).
    void Close() {
        terminal_.reset();
        Drain();
    }
    // Everything curses wrote to the terminal so far.
    const std::string& Output() {
        Drain();
        return output_;
    }

    void Type(const std::string& bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    bool Read(Key& key, int timeoutMs) {
        const bool got = terminal_->ReadKey(key, timeoutMs);
        Drain();
        return got;
    }

private:
    // What curses writes to the terminal is read away, so it never blocks.
    void Drain() {
        if (out_) std::fflush(out_);
        char buffer[4096];
        ssize_t got;
        while (master_ >= 0 && (got = read(master_, buffer, sizeof buffer)) > 0)
            output_.append(buffer, static_cast<size_t>(got));
    }

    int master_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    std::unique_ptr<Terminal> terminal_;
    std::string output_;
};

}  // namespace quillery::ui
