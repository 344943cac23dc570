// The keys of every common terminal, fed as bytes to the real curses terminal
// on a pseudo-terminal under each TERM: the rows of terminal_keys.txt
// (terminal, key, bytes) must each reach their PC key, whole and alone.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ui/curses/curses_keys.h"
#include "pty_terminal.h"
#include "ui/keys.h"

namespace quillery::ui {
namespace {

struct Row {
    int line;
    std::string terminal, key, bytes, written;
};

// \E, ^X, \177 and \\ in the table's bytes.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size()) {
            out += static_cast<char>(text[++i] & 0x1F);
        } else if (text[i] == '\\' && text.compare(i, 2, "\\E") == 0) {
            out += '\033';
            ++i;
        } else if (text[i] == '\\' && text.compare(i, 4, "\\177") == 0) {
            out += '\177';
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<Row> ReadTable() {
    std::ifstream in(std::string(QUILLERY_SOURCE_DIR) + "/tests/curses/terminal_keys.txt");
    std::vector<Row> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Row row{number, "", "", "", ""};
        fields >> row.terminal >> row.key >> row.written;
        row.bytes = Unescape(row.written);
        rows.push_back(row);
    }
    return rows;
}

// The PC key of a key name: F1-F10 with Shift, Ctrl or Alt, the cursor and
// editing keys, Ctrl or Alt with a letter. The program sees F2, F5, Ctrl-O
// and Ctrl-P as the keys they stand in for.
bool PcKeyOf(std::string name, Key& key) {
    static const std::map<std::string, Key> kNamed = {
        {"Up", kbUp}, {"Down", kbDown}, {"Left", kbLeft}, {"Right", kbRight},
        {"Home", kbHome}, {"End", kbEnd}, {"PgUp", kbPgUp}, {"PgDn", kbPgDn},
        {"Ins", kbIns}, {"Del", kbDel}, {"Enter", kbEnter}, {"Tab", kbTab},
        {"Shift-Tab", Key{0, 0x0F}}, {"BkSp", kbBackspace}, {"Esc", kbEsc},
        {"Ctrl-Home", kbCtrlHome}, {"Ctrl-End", kbCtrlEnd}, {"Ctrl-PgUp", kbCtrlPgUp},
        {"Ctrl-PgDn", kbCtrlPgDn}, {"Ctrl-Left", Key{0, scan::CtrlLeft}},
        {"Ctrl-Right", Key{0, scan::CtrlRight}}, {"Ctrl-O", kbShiftF1}, {"Ctrl-P", kbShiftF7},
        {"Ctrl-Z", CtrlKey('z')}, {"Alt-X", Key{0, 0x2D}}, {"F2", kbCtrlF1}, {"F5", kbAltF5},
    };
    if (auto it = kNamed.find(name); it != kNamed.end()) {
        key = it->second;
        return true;
    }
    // F-keys: plain 3Bh-44h, Shift 54h-5Dh, Ctrl 5Eh-67h, Alt 68h-71h.
    int base = 0x3A;
    if (name.rfind("Shift-", 0) == 0) base = 0x53, name.erase(0, 6);
    else if (name.rfind("Ctrl-", 0) == 0) base = 0x5D, name.erase(0, 5);
    else if (name.rfind("Alt-", 0) == 0) base = 0x67, name.erase(0, 4);
    if (name.size() < 2 || name[0] != 'F') return false;
    const int n = std::atoi(name.c_str() + 1);
    if (n < 1 || n > 10) return false;
    key = Key{0, static_cast<uint8_t>(base + n)};
    return true;
}

std::string Show(Key key) {
    char text[32];
    std::snprintf(text, sizeof text, "{ch %02X, scan %02X}", key.ch, key.scan);
    return text;
}

TEST(TerminalKeys, EveryRowOfTheTableReachesItsKey) {
    const std::vector<Row> rows = ReadTable();
    ASSERT_FALSE(rows.empty());
    std::map<std::string, std::vector<Row>> byTerminal;
    for (const Row& row : rows) byTerminal[row.terminal].push_back(row);
    for (const char* type : {"xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color",
                             "rxvt-unicode-256color", "linux", "vt100", "vt220", "putty"})
        EXPECT_TRUE(byTerminal.count(type)) << "no rows for " << type;

    for (const auto& [type, terminalRows] : byTerminal) {
        PtyTerminal pty(type);
        ASSERT_TRUE(pty.Open()) << "no terminfo entry for " << type << " (scripts/install-deps.sh test)";
        for (const Row& row : terminalRows) {
            SCOPED_TRACE("line " + std::to_string(row.line) + ": " + type + " " + row.key + " " + row.written);
            Key expected;
            ASSERT_TRUE(PcKeyOf(row.key, expected)) << "unknown key name";
            pty.Type(row.bytes);
            Key key{0xEE, 0xEE};
            ASSERT_TRUE(pty.Read(key, 2000)) << "no key";
            EXPECT_EQ(Show(key), Show(expected));
            Key extra;
            EXPECT_FALSE(pty.Read(extra, 5)) << "left over: " << Show(extra);
        }
    }
}

}  // namespace
}  // namespace quillery::ui

namespace quillery::ui {
namespace {

// Esc with nothing behind it within the escape delay stays Esc, and so does
// each of two Escs; the key after a late Esc keeps no Alt.
TEST(TerminalKeys, ALoneEscKeepsItsMeaning) {
    PtyTerminal pty("xterm-256color");
    ASSERT_TRUE(pty.Open());
    Key key;
    pty.Type("\033");
    ASSERT_TRUE(pty.Read(key, 2000));
    EXPECT_EQ(Show(key), Show(kbEsc));
    usleep(100000);
    pty.Type("\033OP");
    ASSERT_TRUE(pty.Read(key, 2000));
    EXPECT_EQ(Show(key), Show(kbF1));

    pty.Type("\033\033");
    ASSERT_TRUE(pty.Read(key, 2000));
    EXPECT_EQ(Show(key), Show(kbEsc));
    ASSERT_TRUE(pty.Read(key, 2000));
    EXPECT_EQ(Show(key), Show(kbEsc));
    EXPECT_FALSE(pty.Read(key, 50));
}

// A sequence the program has no key for (Ctrl-F11 here, the keypad's centre)
// is swallowed whole rather than read as Esc and letters.
TEST(TerminalKeys, AnUnknownSequenceIsSwallowedWhole) {
    PtyTerminal pty("screen");
    ASSERT_TRUE(pty.Open());
    Key key;
    pty.Type("\033[1;5E\033[200;9X" "a");
    ASSERT_TRUE(pty.Read(key, 2000));
    EXPECT_EQ(Show(key), Show(CharKey('a')));
}

}  // namespace
}  // namespace quillery::ui

namespace quillery::ui {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(std::string(QUILLERY_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each second way in reaches its key and is named beside it in the help,
// the man page and the README.
TEST(TerminalKeys, SecondWaysInAreListed) {
    struct Way {
        Key key, reaches;
        const char* name;  // as the help writes it
        const char* roff;  // as the man page writes it
    };
    const Way ways[] = {{Key{0, scan::F5}, kbAltF5, "F5", "F5"},
                        {kbF2, kbCtrlF1, "F2", "F2"},
                        {CtrlKey('o'), kbShiftF1, "Ctrl-O", "Ctrl\\-O"},
                        {CtrlKey('p'), kbShiftF7, "Ctrl-P", "Ctrl\\-P"}};
    const std::string help = FileText("data/QUILLERY.HLP");
    const std::string topic = help.substr(help.find("@@topic 13 "), help.find("@@topic 14 ") - help.find("@@topic 13 "));
    const std::string man = FileText("docs/quillery.1"), readme = FileText("README.md");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(Show(WithSecondWaysIn(way.key)), Show(way.reaches));
        EXPECT_NE(topic.find(std::string("also ") + way.name), std::string::npos);
        EXPECT_NE(man.find(way.roff), std::string::npos);
        EXPECT_NE(readme.find(way.name), std::string::npos);
    }
}

}  // namespace
}  // namespace quillery::ui
