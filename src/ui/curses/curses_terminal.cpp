// The ncursesw terminal.
#include "ui/curses/curses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "ui/attributes.h"
#include "ui/cp437.h"
#include "ui/curses/curses_keys.h"
#include "ui/curses/escape_sequence.h"
#include "ui/curses/mouse_mode.h"
#include "ui/curses/mouse_report.h"
#include "ui/curses/ncurses_wide.h"

namespace quillery::ui {
namespace {

// PC colour n is curses colour kCursesColour[n].
constexpr short kCursesColour[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

enum class ColourMode { Mono, Eight, Sixteen };

SCREEN* g_screen = nullptr;
bool g_open = false;
// True once a cursor style was sent: the terminal's own is put back at the end.
bool g_cursorStyled = false;
// True once a child program had the terminal: its console is on the normal
// screen, which shows again at the end unless it is cleared.
bool g_childHadTerminal = false;

void ClearTerminal() {
    if (const char* clear = tigetstr("clear"); clear && clear != reinterpret_cast<char*>(-1)) putp(clear);
    std::fflush(stdout);
}

// The cursor's shape by DECSCUSR where the terminal has it (terminfo Ss):
// the PC's normal cursor is a line at the foot of the cell, the other a
// block; 0 puts back the terminal's own (Se, else style 0).
void SendCursorStyle(int shape) {
    const char* ss = tigetstr("Ss");
    if (ss == nullptr || ss == reinterpret_cast<char*>(-1)) return;
    if (shape == 0) {
        if (!g_cursorStyled) return;
        const char* se = tigetstr("Se");
        putp(se != nullptr && se != reinterpret_cast<char*>(-1) ? se : tiparm(ss, 0));
        g_cursorStyled = false;
    } else {
        putp(tiparm(ss, shape == 2 ? 2 : 4));
        g_cursorStyled = true;
    }
    std::fflush(stdout);
}

// The descriptor of the terminal's output, where mouse reporting is asked
// for; -1 when the mouse is not used.
int g_mouseFd = -1;

int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// The attributes of one PC attribute byte in curses terms.
struct CursesLook {
    attr_t attrs;
    short pair;
    bool blank;  // text in its background colour: show nothing
};

// Waits for one key on the terminal in raw mode and takes the rest of its
// byte sequence (a function key, a UTF-8 character) with it, so nothing of it
// is left to be read as further keys. Signals (a resize) do not end the wait.
bool ReadOneRawKey(int fd) {
    termios saved{};
    if (tcgetattr(fd, &saved) != 0) return false;
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &raw);
    unsigned char byte = 0;
    ssize_t got;
    do got = read(fd, &byte, 1);
    while (got < 0 && errno == EINTR);
    // The bytes of one key arrive together; a short quiet ends the key.
    if (got == 1) {
        pollfd more{fd, POLLIN, 0};
        while (poll(&more, 1, 30) == 1 && (more.revents & POLLIN)) {
            unsigned char rest[64];
            if (read(fd, rest, sizeof rest) <= 0) break;
        }
    }
    tcsetattr(fd, TCSANOW, &saved);
    return got == 1;
}

class CursesTerminal : public Terminal {
public:
    explicit CursesTerminal(ColourMode mode) : mode_(mode) {
        if (mode_ != ColourMode::Mono) InitPairs();
    }

    ~CursesTerminal() override { CloseCursesTerminal(); }

    void Render(Screen& screen) override {
        screen_ = &screen;
        const int bells = screen.TakeBells();
        if (TooSmall()) {
            ShowSizeNotice();
            if (bells > 0) beep();
            return;
        }
        if (full_) erase();
        for (int r = 1; r <= kScreenRows; ++r) {
            const uint32_t version = screen.RowVersion(r);
            if (!full_ && version == shownVersion_[r - 1]) continue;
            DrawRow(screen, r);
            shownVersion_[r - 1] = version;
        }
        full_ = false;
        PlaceCursor(screen);
        if (bells > 0) beep();
        refresh();
        // After curses has written its part, so the sequences keep their order.
        if (styleToSend_ != 0) SendCursorStyle(std::exchange(styleToSend_, 0));
    }

    bool ReadKey(Key& key, int timeoutMs) override {
        for (;;) {
            wtimeout(stdscr, timeoutMs < 0 ? -1 : timeoutMs);
            wint_t ch = 0;
            const int rc = wget_wch(stdscr, &ch);
            if (rc == ERR) return false;
            if (rc == KEY_CODE_YES && ch == KEY_RESIZE) {
                Resized();
                continue;
            }
            // While the terminal is too small the keys wait for a resize.
            if (TooSmall()) continue;
            bool known;
            if (rc == KEY_CODE_YES) known = MapFunctionKey(static_cast<int>(ch), key);
            else if (ch == 27) known = ReadAfterEscape(key);
            else known = MapCharacter(ch, key);
            if (!known) continue;
            key = WithSecondWaysIn(key);
            return true;
        }
    }

    bool TakeMouseEvent(MouseEvent& event) override {
        if (!mousePending_) return false;
        mousePending_ = false;
        event = mouse_;
        return true;
    }

    void Suspend() override {
        g_childHadTerminal = true;
        MouseReportingOff();
        def_prog_mode();
        endwin();
        std::fflush(stdout);
        // The child gets the terminal's own cursor.
        SendCursorStyle(0);
    }

    void Resume() override {
        reset_prog_mode();
        if (g_mouseFd >= 0) MouseReportingOn(g_mouseFd);
        FollowTerminalSize();
        clearok(curscr, TRUE);
        full_ = true;
        cursorShown_ = -1;
        if (screen_) Render(*screen_);
    }

    void ClearConsole() override { ClearTerminal(); }

    void WriteConsole(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

    bool ReadRawKey() override { return ReadOneRawKey(fileno(stdin)); }

private:
    static bool TooSmall() { return LINES < kScreenRows || COLS < kScreenCols; }

    void InitPairs() {
        // Pair number = attribute ^ 7, so that the light grey on black of
        // attribute 7 is pair 0, which curses keeps as white on black.
        if (mode_ == ColourMode::Sixteen) {
            for (int a = 0; a < 256; ++a) {
                const int pair = a ^ 0x07;
                if (pair == 0) continue;
                init_extended_pair(pair, kCursesColour[a & 0x0F], kCursesColour[a >> 4]);
            }
        } else {
            for (int a = 0; a < 64; ++a) {
                const int pair = a ^ 0x07;
                if (pair == 0) continue;
                init_pair(static_cast<short>(pair), kCursesColour[a & 0x07], kCursesColour[(a >> 3) & 0x07]);
            }
        }
    }

    CursesLook Look(uint8_t attr) const {
        switch (mode_) {
            case ColourMode::Sixteen:
                return {A_NORMAL, static_cast<short>(attr ^ 0x07), false};
            case ColourMode::Eight: {
                const int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
                return {(attr & 0x08) ? A_BOLD : A_NORMAL, static_cast<short>((bg << 3 | fg) ^ 0x07),
                        false};
            }
            case ColourMode::Mono: break;
        }
        const uint8_t mono = MonoAttr(attr);
        attr_t attrs = A_NORMAL;
        if (mono & 0x70) attrs |= A_REVERSE;
        if (mono & 0x08) attrs |= A_BOLD;
        return {attrs, 0, mono == 0x00};
    }

    void DrawRow(const Screen& screen, int row) {
        cchar_t cells[kScreenCols];
        for (int c = 1; c <= kScreenCols; ++c) {
            const Cell& cell = screen.At(row, c);
            const CursesLook look = Look(cell.attr);
            wchar_t text[2] = {look.blank ? L' ' : static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
            setcchar(&cells[c - 1], text, look.attrs, look.pair, nullptr);
        }
        mvadd_wchnstr(row - 1, 0, cells, kScreenCols);
    }

    void PlaceCursor(const Screen& screen) {
        const int shape = screen.GetCursorShape() == CursorShape::Hidden ? 0
                          : screen.GetCursorShape() == CursorShape::Block ? 2 : 1;
        if (shape != cursorShown_) {
            curs_set(shape);
            cursorShown_ = shape;
            styleToSend_ = shape;
        }
        move(screen.CursorRow() - 1, screen.CursorCol() - 1);
    }

    void ShowSizeNotice() {
        erase();
        const std::string notice = "Please make this terminal at least 80 x 25 (it is " +
                                   std::to_string(COLS) + " x " + std::to_string(LINES) + ")";
        mvaddnstr(0, 0, notice.c_str(), COLS);
        refresh();
        full_ = true;
    }

    // A resize while the terminal was handed over reaches curses only at its
    // next key read; the size is taken from the terminal now instead, so the
    // repaint after a child program fits the terminal as it is.
    static void FollowTerminalSize() {
        winsize size{};
        if (ioctl(fileno(stdout), TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
        if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
    }

    void Resized() {
        full_ = true;
        if (screen_) Render(*screen_);
    }

    // Esc alone is Esc. Esc at once followed by a key is that key with Alt
    // (Meta sent as an Esc prefix, or Esc typed within the escape delay), so
    // Esc F5 and Esc Esc [15~ are Alt-F5. A sequence ncurses does not know
    // is decoded here, and one the program does not know is swallowed whole,
    // so that an unknown key never acts as Esc followed by letters.
    bool ReadAfterEscape(Key& key) {
        wint_t next = 0;
        const int rc = ReadFollowing(0, next);
        if (rc == ERR) {
            key = kbEsc;
            return true;
        }
        TerminalKey terminalKey;
        if (rc == KEY_CODE_YES) {
            if (!TerminalKeyOfCode(static_cast<int>(next), terminalKey)) {
                ungetch(static_cast<int>(next));
                key = kbEsc;
                return true;
            }
            terminalKey.modifiers |= kModAlt;
            return ToPcKey(terminalKey, key);
        }
        bool meta = false;
        if (next == 27) {
            // Esc Esc: Meta on an escape sequence, or two Escs.
            wint_t after = 0;
            const int afterRc = ReadFollowing(0, after);
            if (afterRc != OK || (after != '[' && after != 'O')) {
                // The input is given back in reverse: the second Esc comes first.
                if (afterRc == KEY_CODE_YES) ungetch(static_cast<int>(after));
                else if (afterRc == OK) unget_wch(after);
                unget_wch(27);
                key = kbEsc;
                return true;
            }
            meta = true;
            next = after;
        }
        if (next == '[' || next == 'O') {
            std::string body = ReadSequence(static_cast<char>(next));
            if (body.size() == 1) return MapAltCharacter(next, key);
            if (g_mouseFd >= 0 && IsMouseReport(body)) return TakeMouseReport(body, key);
            if (!DecodeEscapeSequence(body, CursesNumbering(), terminalKey)) return false;
            if (meta) terminalKey.modifiers |= kModAlt;
            return ToPcKey(terminalKey, key);
        }
        if (MapAltCharacter(next, key)) return true;
        unget_wch(next);
        key = kbEsc;
        return true;
    }

    // An SGR report, or CSI M with its three bytes at once behind it (alone,
    // CSI M is SCO's F1).
    static bool IsMouseReport(std::string& body) {
        if (IsSgrMouseReport(body)) return true;
        if (body != "[M") return false;
        for (int i = 0; i < 3; ++i) {
            wint_t c = 0;
            if (ReadFollowing(i == 0 ? 0 : get_escdelay(), c) != OK) return i > 0;
            body += static_cast<char>(c);
        }
        return true;
    }

    // A report becomes a click, a double click or a wheel step on the screen;
    // any other report (a release, another button) is dropped.
    bool TakeMouseReport(const std::string& body, Key& key) {
        MouseReport report;
        if (!DecodeMouseReport(body, report)) return false;
        switch (report.action) {
            case MouseReport::Action::None: return false;
            case MouseReport::Action::WheelUp: mouse_.kind = MouseEvent::Kind::WheelUp; break;
            case MouseReport::Action::WheelDown: mouse_.kind = MouseEvent::Kind::WheelDown; break;
            case MouseReport::Action::LeftPress:
                mouse_.kind = clicks_.Press(report.row, report.col, NowMs());
                break;
        }
        mouse_.row = report.row;
        mouse_.col = report.col;
        mousePending_ = true;
        key = kbMouseEvent;
        return true;
    }

    // One more input character within timeoutMs.
    static int ReadFollowing(int timeoutMs, wint_t& ch) {
        wtimeout(stdscr, timeoutMs);
        return wget_wch(stdscr, &ch);
    }

    // The rest of an escape sequence that starts with `first`: its bytes come
    // together, or at least each within the escape delay of the one before.
    static std::string ReadSequence(char first) {
        std::string body(1, first);
        while (!EscapeSequenceComplete(body) && body.size() < 40) {
            wint_t c = 0;
            const int rc = ReadFollowing(get_escdelay(), c);
            if (rc == ERR) break;
            if (rc == KEY_CODE_YES || c < 0x20 || c > 0x7E) {
                if (rc == KEY_CODE_YES) ungetch(static_cast<int>(c));
                else unget_wch(c);
                break;
            }
            body += static_cast<char>(c);
        }
        return body;
    }

    ColourMode mode_;
    Screen* screen_ = nullptr;
    uint32_t shownVersion_[kScreenRows] = {};
    bool full_ = true;
    int cursorShown_ = -1;
    int styleToSend_ = 0;  // a cursor shape to send after the next refresh
    MouseEvent mouse_;
    bool mousePending_ = false;
    ClickCounter clicks_;
};

bool Utf8Locale() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

std::unique_ptr<Terminal> OpenCursesTerminal(bool mono, bool mouse) {
    return OpenCursesTerminalOn(nullptr, stdout, stdin, mono, mouse);
}

std::unique_ptr<Terminal> OpenCursesTerminalOn(const char* type, std::FILE* out, std::FILE* in, bool mono,
                                               bool mouse) {
    // Without a UTF-8 locale ncursesw shows the PC glyphs as blanks.
    std::setlocale(LC_ALL, "");
    if (!Utf8Locale()) std::setlocale(LC_CTYPE, "C.UTF-8");

    if (g_screen && !g_open) {
        delscreen(g_screen);
        g_screen = nullptr;
    }
    g_screen = newterm(type, out, in);
    if (!g_screen) return nullptr;
    set_term(g_screen);
    g_open = true;
    raw();
    nonl();
    noecho();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    PrepareCursesKeys();
    // The mouse is asked for only of a terminal that types (never of a pipe
    // or a file on standard input).
    g_mouseFd = mouse && isatty(fileno(in)) ? fileno(out) : -1;
    if (g_mouseFd >= 0) {
        std::fflush(out);
        MouseReportingOn(g_mouseFd);
    }

    const char* noColour = std::getenv("NO_COLOR");
    if (noColour && *noColour) mono = true;
    ColourMode mode = ColourMode::Mono;
    if (!mono && has_colors() && start_color() == OK) {
        if (COLORS >= 16 && COLOR_PAIRS >= 256) mode = ColourMode::Sixteen;
        else if (COLORS >= 8 && COLOR_PAIRS >= 64) mode = ColourMode::Eight;
    }
    TheScreen().SetMono(mode == ColourMode::Mono);
    return std::make_unique<CursesTerminal>(mode);
}

void CloseCursesTerminal() {
    if (!g_open) return;
    g_open = false;
    MouseReportingOff();
    g_mouseFd = -1;
    curs_set(1);
    if (!isendwin()) endwin();
    SendCursorStyle(0);
    // The program ends on a clear screen, as it began its own.
    if (std::exchange(g_childHadTerminal, false)) ClearTerminal();
}

}  // namespace quillery::ui
