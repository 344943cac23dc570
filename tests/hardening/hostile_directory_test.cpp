// Directories a stranger could hand over (names with control bytes and
// escapes, invalid UTF-8, names equal but for case, looping links, pipes and
// devices named as macros, unreadable entries, thousands of files) through the
// list on the screen and through "quillery dir": the screen stays 25 rows of
// 80 cells with no control byte in them, every entry reaches its own file,
// and the output is valid UTF-8, one line per entry, with no control byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "browser/browser_fixture.h"
#include "cli/dir_command.h"
#include "dos/dos.h"
#include "ui/cp437.h"
#include "ui/recording_terminal.h"

namespace quillery::test {
namespace {

namespace fs = std::filesystem;

struct Hostile {
    const char* name;
    // Makes the entries in the host directory; returns a reason to skip, or "".
    std::function<std::string(const std::string& dir)> make;
    int listed;  // entries the list shows besides "." and ".."; -1: not checked
    int status = 0;            // of "quillery dir"
    const char* message = "";  // its standard error after "quillery dir: C:\\H"
};

void Touch(const std::string& path, const std::string& bytes = "not a macro") {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// "quillery dir" output checks: valid UTF-8, no control character but the line feeds.
void ExpectCleanText(const std::string& out) {
    for (size_t pos = 0; pos < out.size();) {
        char32_t cp = 0;
        ASSERT_TRUE(ui::DecodeUtf8(out, pos, cp)) << "invalid UTF-8 at byte " << pos;
        if (cp != U'\n') {
            EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) << "control " << unsigned(cp);
        }
    }
}

class HostileDirectoryTest : public BrowserTest {
protected:
    // Runs "quillery dir" into strings.
    static int RunDir(const std::vector<std::string>& args, std::string& out, std::string& err) {
        char *outText = nullptr, *errText = nullptr;
        size_t outSize = 0, errSize = 0;
        FILE* outFile = open_memstream(&outText, &outSize);
        FILE* errFile = open_memstream(&errText, &errSize);
        const int status = RunDirCommand(args, outFile, errFile);
        std::fclose(outFile);
        std::fclose(errFile);
        out.assign(outText, outSize);
        err.assign(errText, errSize);
        std::free(outText);
        std::free(errText);
        return status;
    }
};

const Hostile kCases[] = {
    {"control bytes and escapes",
     [](const std::string& d) {
         for (const char* n : {"\x1b[31mRED.WPM", "\x1b]0;title\x07.WPM", "bell\x07.WPM", "tab\tname.WPM",
                               "line\nfeed.WPM", "cr\r.WPM", "del\x7f.WPM", "\x9b" "2J.WPM", "\x01\x02.WPM"})
             Touch(d + "/" + n);
         return std::string();
     },
     9},
    {"invalid UTF-8",
     [](const std::string& d) {
         for (const char* n : {"\xff\xfe.WPM", "caf\xc3.WPM", "\xc0\xaf.WPM", "\xed\xa0\x80.WPM", "ok\xe2\x82.WPM"})
             Touch(d + "/" + n);
         return std::string();
     },
     5},
    {"names equal but for case",
     [](const std::string& d) {
         for (const char* n : {"LETTER.WPM", "letter.wpm", "Letter.Wpm", "LETTER.wpm"}) Touch(d + "/" + n, n);
         return std::string();
     },
     4},
    {"links that loop",
     [](const std::string& d) {
         symlink("SELF.WPM", (d + "/SELF.WPM").c_str());
         symlink("PONG.WPM", (d + "/PING.WPM").c_str());
         symlink("PING.WPM", (d + "/PONG.WPM").c_str());
         symlink(".", (d + "/HERE").c_str());
         symlink("..", (d + "/UP").c_str());
         Touch(d + "/REAL.WPM");
         return std::string();
     },
     3},
    {"pipes and devices named as macros",
     [](const std::string& d) {
         if (mkfifo((d + "/PIPE.WPM").c_str(), 0644) != 0) return std::string("mkfifo refused");
         symlink("PIPE.WPM", (d + "/TOPIPE.WPM").c_str());
         symlink("/dev/zero", (d + "/ZERO.WPM").c_str());
         // Devices of their own need root; the link to /dev/zero stands in for them elsewhere.
         if (mknod((d + "/NULL.WPM").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
             mknod((d + "/ZEROES.WPM").c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
             std::printf("[ note     ] mknod refused: devices only through a link\n");
         Touch(d + "/REAL.WPM");
         return std::string();
     },
     1},
    {"unreadable files and directories",
     [](const std::string& d) {
         if (geteuid() == 0) return std::string("root reads every file and directory");
         Touch(d + "/SECRET.WPM");
         chmod((d + "/SECRET.WPM").c_str(), 0);
         fs::create_directories(d + "/LOCKED");
         Touch(d + "/LOCKED/IN.WPM");
         chmod((d + "/LOCKED").c_str(), 0);
         return std::string();
     },
     2},
    {"3,000 files",
     [](const std::string& d) {
         char name[32];
         for (int i = 0; i < 3000; ++i) {
             std::snprintf(name, sizeof name, "/F%04d.WPM", i);
             Touch(d + name);
         }
         return std::string();
     },
     -1, 1, "Too many files"},
};

TEST_F(HostileDirectoryTest, TheScreenAndTheDirOutputStayIntact) {
    for (const Hostile& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string dir = OnC("H");
        fs::create_directories(dir);
        const std::string skip = c.make(dir);
        if (!skip.empty()) {
            std::printf("[ skipped  ] %s: %s\n", c.name, skip.c_str());
            chmod(dir.c_str(), 0755);
            fs::remove_all(dir);
            continue;
        }

        for (const DisplayMode mode : {DisplayMode::Short, DisplayMode::Long}) {
            ui_test::RecordingScope scope{ui::kbEnd, ui::kbHome, ui::kbPgDn, ui::kbEsc};
            reports.clear();
            MacroDirList& list = NewList("C:\\H\\*.*", mode);
            list.Refresh();
            EXPECT_EQ(list.Process().command, ui::PickCommand::Leave);
            const int shown = list.EntryCount() - 2;  // "." and ".."
            if (c.listed >= 0) {
                EXPECT_EQ(shown, c.listed);
            }
            std::set<std::string> names;
            for (uint16_t i = 1; i <= list.EntryCount(); ++i) {
                const DirEntry& e = list.EntryAt(i);
                EXPECT_TRUE(names.insert(e.name).second) << "listed twice: " << e.name;
                for (const char ch : e.name + e.description)
                    EXPECT_FALSE(static_cast<uint8_t>(ch) < 0x20 || ch == 0x7F) << "control byte in " << e.name;
                uint8_t attr = 0;
                EXPECT_EQ(dos::GetAttributes(list.EntryPath(i), attr), dos::kOk) << e.name;
            }
            ASSERT_FALSE(scope.terminal.frames.empty());
            for (const auto& frame : scope.terminal.frames) {
                ASSERT_EQ(frame.rows.size(), size_t{ui::kScreenRows + 1});
                for (int r = 1; r <= ui::kScreenRows; ++r) {
                    ASSERT_EQ(frame.Row(r).size(), size_t{ui::kScreenCols});
                    for (const char ch : frame.Row(r)) {
                        const char32_t glyph = ui::Cp437ToUnicode(static_cast<uint8_t>(ch));
                        EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "row " << r;
                    }
                }
            }

            std::vector<std::string> args = {"C:\\H"};
            if (mode == DisplayMode::Long) args.insert(args.begin(), "--long");
            std::string out, err;
            // The command line lists every entry: the screen's "Too many files" is not its limit.
            const bool screenFull = std::string_view(c.message) == "Too many files";
            EXPECT_EQ(RunDir(args, out, err), screenFull ? 0 : c.status);
            EXPECT_EQ(err, *c.message && !screenFull ? "quillery dir: C:\\H: " + std::string(c.message) + "\n" : "");
            ExpectCleanText(out);
            const auto everyEntry = std::distance(fs::directory_iterator(dir), fs::directory_iterator()) + 2;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), screenFull ? everyEntry : list.EntryCount());
        }
        chmod(dir.c_str(), 0755);
        if (fs::exists(dir + "/LOCKED")) chmod((dir + "/LOCKED").c_str(), 0755);
        fs::remove_all(dir);
    }
}

}  // namespace
}  // namespace quillery::test
