// The curses terminal's mouse on a pseudo-terminal: reporting asked for at
// the start and switched off when a child runs, at the end and on a crash,
// never asked for when input is no terminal; the reports read as clicks,
// double clicks and wheel steps.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "pty_terminal.h"
#include "ui/curses/mouse_report.h"

namespace quillery::ui {
namespace {

// Mode 1000 asks for button reports and 1006 for their SGR form; switching off goes in reverse
// order. The tests look for each pair as one string, so the order matters.
const std::string kOn = "\033[?1000h\033[?1006h";
const std::string kOff = "\033[?1006l\033[?1000l";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Output gathers everything since the terminal was opened, so the counts are running totals: each
// Suspend or Close adds one kOff, and Resume adds one kOn.
TEST(CursesMouse, ReportingIsOnWhileTheProgramHasTheTerminal) {
    PtyTerminal pty("xterm-256color");
    ASSERT_TRUE(pty.Open());
    EXPECT_EQ(Count(pty.Output(), kOn), 1u);
    EXPECT_EQ(Count(pty.Output(), kOff), 0u);
    pty.terminal().Suspend();  // a child program runs
    EXPECT_EQ(Count(pty.Output(), kOff), 1u);
    pty.terminal().Resume();
    EXPECT_EQ(Count(pty.Output(), kOn), 2u);
    pty.Close();
    const std::string& out = pty.Output();
    EXPECT_EQ(Count(out, kOff), 2u);
    // Equal counts alone would not show that the last word to the terminal was to switch reporting
    // off.
    EXPECT_GT(out.rfind(kOff), out.rfind(kOn));
}

TEST(CursesMouse, NoMouseAsksForNothing) {
    PtyTerminal pty("xterm-256color", false);
    ASSERT_TRUE(pty.Open());
    pty.Close();
    EXPECT_EQ(Count(pty.Output(), kOn), 0u);
    EXPECT_EQ(Count(pty.Output(), kOff), 0u);
}

// Input from a pipe: the terminal opens on it, but asks for no mouse.
TEST(CursesMouse, InputThatIsNoTerminalGetsNoMouse) {
    // The write end stays open until the test is over, so the terminal sees a quiet input and not
    // the end of a file.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::FILE* in = fdopen(fds[0], "r");
    std::FILE* out = std::tmpfile();
    ASSERT_TRUE(in && out);
    {
        // The inner block destroys the terminal before the file is read, so what it writes on
        // closing is checked as well.
        std::unique_ptr<Terminal> terminal = OpenCursesTerminalOn("xterm-256color", out, in, true, true);
        if (!terminal) GTEST_SKIP() << "curses does not open over a pipe here";
    }
    std::fflush(out);
    // C requires a flush or a repositioning between writing and reading the same stream.
    std::rewind(out);
    std::string written;
    for (int c; (c = std::fgetc(out)) != EOF;) written += static_cast<char>(c);
    EXPECT_EQ(Count(written, kOn), 0u);
    std::fclose(out);
    std::fclose(in);
    close(fds[1]);
}

// A program that dies of a signal leaves the terminal without reporting.
TEST(CursesMouse, ACrashSwitchesReportingOff) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master, TIOCSWINSZ, &size);
    const std::string slave = ptsname(master);
    // The crash needs a process of its own, because abort would take the test program down with
    // it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = open(slave.c_str(), O_RDWR | O_NOCTTY);
        std::FILE* in = fdopen(fd, "r");
        std::FILE* out = fdopen(dup(fd), "w");
        std::unique_ptr<Terminal> terminal = OpenCursesTerminalOn("xterm-256color", out, in, true, true);
        // _exit leaves without running the exit handlers copied from the test program; the parent
        // then reports status 3 as no death by signal.
        if (!terminal) _exit(3);
        // abort runs no destructors, so the terminal object's normal closing cannot be what
        // switches reporting off.
        std::abort();
    }
    // Without this the read would wait for output, and the loop would not get round to asking
    // whether the child has ended.
    fcntl(master, F_SETFL, O_NONBLOCK);
    std::string out;
    int status = 0;
    // Waits about 5 seconds at most, 500 rounds of 10 ms. If the child is still running then,
    // status is still 0 and the signal check fails.
    for (int tries = 0; tries < 500; ++tries) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(master, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
        if (waitpid(child, &status, WNOHANG) == child) break;
        usleep(10000);
    }
    // Reads once more after the child is gone, for bytes written between the last read and its
    // end, which is just when the switching off is sent.
    char buffer[4096];
    ssize_t got;
    while ((got = read(master, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
    close(master);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    ASSERT_NE(out.find(kOn), std::string::npos);
    EXPECT_NE(out.find(kOff, out.find(kOn)), std::string::npos);
}

// Row and column count from 1. The SGR report puts the column first, so 0;12;5 means row 5, column
// 12.
struct Sent {
    const char* bytes;
    MouseEvent::Kind kind;
    int row, col;
};

// The rows share one terminal and their order matters: the second press in a cell makes a double
// click only because of the row before it. In the old form each value is a character offset by 32,
// so a space, ! and % mean button 0, column 1 and row 5.
TEST(CursesMouse, ReportsAreClicksDoubleClicksAndWheelSteps) {
    PtyTerminal pty("xterm-256color");
    ASSERT_TRUE(pty.Open());
    const Sent sent[] = {
        {"\033[<0;12;5M", MouseEvent::Kind::Click, 5, 12},
        {"\033[<0;12;5m\033[<0;12;5M", MouseEvent::Kind::DoubleClick, 5, 12},  // the release is dropped
        {"\033[<0;12;5M", MouseEvent::Kind::Click, 5, 12},  // a third press starts afresh
        {"\033[<0;13;5M", MouseEvent::Kind::Click, 5, 13},  // another cell
        {"\033[<64;40;10M", MouseEvent::Kind::WheelUp, 10, 40},
        {"\033[<65;40;10M", MouseEvent::Kind::WheelDown, 10, 40},
        {"\033[<2;1;1M\033[<32;3;3M\033[<0;70;20M", MouseEvent::Kind::Click, 20, 70},  // right button, motion
        {"\033[M !%", MouseEvent::Kind::Click, 5, 1},  // the old form, from a terminal without 1006
    };
    for (const Sent& s : sent) {
        // Skips the leading ESC, which would otherwise go raw into the failure message.
        SCOPED_TRACE(s.bytes + 1);
        pty.Type(s.bytes);
        Key key;
        ASSERT_TRUE(pty.Read(key, 2000));
        // A mouse event arrives as a marker key, and its details are fetched separately, once: the
        // second TakeMouseEvent below must find nothing.
        ASSERT_EQ(key, kbMouseEvent);
        MouseEvent event;
        ASSERT_TRUE(pty.terminal().TakeMouseEvent(event));
        EXPECT_EQ(static_cast<int>(event.kind), static_cast<int>(s.kind));
        EXPECT_EQ(event.row, s.row);
        EXPECT_EQ(event.col, s.col);
        EXPECT_FALSE(pty.terminal().TakeMouseEvent(event));
    }
    // Alone, CSI M is still SCO's F1.
    pty.Type("\033[M");
    Key key;
    ASSERT_TRUE(pty.Read(key, 2000));
    EXPECT_EQ(key, kbF1);
}

// The result tells whether the bytes are a mouse report at all; the action tells whether the
// program has a use for it. A release or a right button is thus a report with action None, to be
// swallowed rather than read as typed keys.
TEST(MouseReport, DecodesTheSgrAndTheOldForms) {
    struct Case {
        const char* body;
        bool report;
        MouseReport::Action action;
        int row, col;
    };
    using A = MouseReport::Action;
    // Bodies start after the ESC. Button 4 is the left one with the Shift bit, and a column of 0
    // is refused because cells count from 1. In the old form ` is 96, which less 32 is 64, the
    // wheel up, and # gives 3, a release.
    const Case cases[] = {
        {"[<0;1;1M", true, A::LeftPress, 1, 1},
        {"[<0;80;25m", true, A::None, 25, 80},
        {"[<4;10;2M", true, A::LeftPress, 2, 10},  // with Shift, when the terminal reports it
        {"[<1;10;2M", true, A::None, 2, 10},
        {"[<66;10;2M", true, A::None, 2, 10},
        {"[<0;10M", false, A::None, 0, 0},
        {"[<0;0;2M", false, A::None, 0, 0},
        {"[<0;1;1;1M", false, A::None, 0, 0},
        {"[<a;1;1M", false, A::None, 0, 0},
        {"[M`!!", true, A::WheelUp, 1, 1},
        {"[M#!!", true, A::None, 1, 1},
        {"[1;2P", false, A::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        MouseReport report;
        EXPECT_EQ(DecodeMouseReport(c.body, report), c.report);
        // For a refused body the contents of report are left open, so they are not compared.
        if (!c.report) continue;
        EXPECT_EQ(static_cast<int>(report.action), static_cast<int>(c.action));
        EXPECT_EQ(report.row, c.row);
        EXPECT_EQ(report.col, c.col);
    }
}

}  // namespace
}  // namespace quillery::ui
