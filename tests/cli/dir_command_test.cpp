// The headless "quillery dir": the list's lines in its order and layout, as
// PC glyphs in UTF-8, its messages on standard error naming the directory, the
// exit statuses (a full output included), and settings never written back.
#include "cli/dir_command.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "browser/browser_fixture.h"
#include "cli/cli_command_fixture.h"
#include "app/config_location.h"
#include "settings/config_file.h"

namespace quillery::test {
namespace {

struct Output {
    int status;
    std::string out, err;
};

class DirCommandTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        setenv("QUILLERY_CONFIG", box_.Host("QUILLERY.CFG").c_str(), 1);
        MakeDir("MACROS/SUB");
        Macro("MACROS/LETTER.WPM", "Business letter", 1234, Stamp(1993, 12, 5, 9, 5));
        Macro("MACROS/BOX.DRM", "Draw a box", 200, Stamp(1991, 2, 3, 13, 0));
        Write("MACROS/NOTES.TXT");
        SetStamp("MACROS/SUB", Stamp(1990, 1, 1, 0, 0));
    }
    void TearDown() override {
        unsetenv("QUILLERY_CONFIG");
        BrowserTest::TearDown();
    }
    static Output Run(const std::vector<std::string>& args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = RunDirCommand(args);
        std::string out = testing::internal::GetCapturedStdout();
        return {status, out, testing::internal::GetCapturedStderr()};
    }
};

TEST_F(DirCommandTest, LinesInTheListsOrderForBothLayouts) {
    const Output shortForm = Run({"--sort=date", "C:\\MACROS"});
    EXPECT_EQ(shortForm.status, 0);
    EXPECT_EQ(shortForm.err, "");
    // By date: SUB (1990), BOX (1991), LETTER (1993), then "." and ".." with
    // today's stamps (shown without date).
    const std::string oldest =
        "SUB     .        <Dir> 01/01/90 12:00a\n"
        "BOX     .DRM       200 02/03/91 01:00p\n"
        "LETTER  .WPM     1,234 12/05/93 09:05a\n";
    const std::string current = ".    Current     <Dir>                \n";
    const std::string parent = "..    Parent     <Dir>                \n";
    EXPECT_TRUE(shortForm.out == oldest + current + parent || shortForm.out == oldest + parent + current)
        << shortForm.out;

    const Output longForm = Run({"--long", "--sort=name", OnC("MACROS")});
    EXPECT_EQ(longForm.status, 0);
    const std::string none(41, ' ');
    EXPECT_EQ(longForm.out,
              none + ".    Current     <Dir>                \n" +
              none + "..    Parent     <Dir>                \n" +
              none + "SUB     .        <Dir> 01/01/90 12:00a\n" +
              "Draw a box" + std::string(31, ' ') + "BOX     .DRM       200 02/03/91 01:00p\n" +
              "Business letter" + std::string(26, ' ') + "LETTER  .WPM     1,234 12/05/93 09:05a\n");
}

// A directory that cannot be listed is named as it was given, with the
// reason; with no argument the report names the directory listed.
TEST_F(DirCommandTest, FailuresNameTheDirectoryAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    Write("ONLY.TXT");
    std::filesystem::remove_all(OnC("MACROS"));
    const Case cases[] = {
        {{"C:\\NOWHERE"}, "quillery dir: C:\\NOWHERE: no such directory\n"},
        {{OnC("NOWHERE")}, "quillery dir: " + OnC("NOWHERE") + ": no such directory\n"},
        {{"C:\\NOWHERE\\DEEPER"}, "quillery dir: C:\\NOWHERE\\DEEPER: no such directory\n"},
        {{"ONLY.TXT"}, "quillery dir: ONLY.TXT: not a directory\n"},
        {{"Q:\\"}, "quillery dir: Q:\\: no such drive\n"},
        {{"C:\\"}, "quillery dir: C:\\: No matching files\n"},
        {{}, "quillery dir: C:\\: No matching files\n"},
    };
    for (const Case& c : cases) {
        const Output o = Run(c.args);
        EXPECT_EQ(o.status, 1) << c.err;
        EXPECT_EQ(o.out, "") << c.err;
        EXPECT_EQ(o.err, c.err);
    }
}

// The screen's list holds 635 entries in the Short layout and 450 in the
// Long one; the command line lists every entry in both.
TEST_F(DirCommandTest, MoreThanTheScreenHoldsIsListedWhole) {
    for (int i = 0; i < 2400; ++i) Write("BIG/M" + std::to_string(i) + ".WPM");
    for (const char* layout : {"--short", "--long"}) {
        const Output o = Run({layout, "C:\\BIG"});
        EXPECT_EQ(o.status, 0) << layout;
        EXPECT_EQ(o.err, "") << layout;
        EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 2400 + 2) << layout;  // and "." and ".."
        EXPECT_NE(o.out.find("M2399"), std::string::npos) << layout;
    }
}

// A description's bytes are written as the screen shows them: control bytes
// (escape, bell, CR LF ...) as their PC glyphs in UTF-8, so a description can
// neither drive the terminal nor break the line.
TEST_F(DirCommandTest, DescriptionBytesArePcGlyphs) {
    MakeDir("GLYPHS");
    Macro("GLYPHS/ODD.WPM", "A\r\nB\x1B]0;t\x07\x7F\x01\x82\xDB", 300, Stamp(1993, 12, 5, 9, 5));
    const Output o = Run({"--long", "C:\\GLYPHS\\"});
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string description =
        "A\u266A\u25D9B\u2190]0;t\u2022\u2302\u263A\u00E9\u2588";  // 14 columns
    const std::string line = description + std::string(41 - 14, ' ') + "ODD     .WPM       300 12/05/93 09:05a\n";
    ASSERT_GE(o.out.size(), line.size());
    EXPECT_EQ(o.out.substr(o.out.size() - line.size()), line);
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 3);  // ".", "..", ODD.WPM
}

// The layout is the configuration's unless --long or --short says otherwise.
TEST_F(DirCommandTest, LayoutFromTheConfigurationUnlessAnOptionGivesIt) {
    struct Case {
        DisplayMode configured;
        std::vector<std::string> options;
        bool descriptions;
    };
    const Case cases[] = {
        {DisplayMode::Short, {}, false},
        {DisplayMode::Long, {}, true},
        {DisplayMode::Short, {"--long"}, true},
        {DisplayMode::Long, {"--short"}, false},
        {DisplayMode::Long, {"--long", "--short"}, false},
    };
    for (const Case& c : cases) {
        ConfigRecord config;
        config.displayMode = c.configured;
        SaveConfig(ConfigFilePath(), config);
        std::vector<std::string> args = c.options;
        args.push_back("C:\\MACROS");
        const Output o = Run(args);
        SCOPED_TRACE(o.out);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.out.find("Business letter") != std::string::npos, c.descriptions);
        EXPECT_EQ(o.out.find('\n'), c.descriptions ? 79u : 38u);
    }
}

// An output that cannot take the lines (a full disk) is a failure, said with
// its reason, as the other commands say it.
TEST_F(DirCommandTest, FullOutputIsAFailureWithItsReason) {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full on this machine";
    CapturedStream err;
    const int status = RunDirCommand({"C:\\MACROS"}, full, err.get());
    std::fclose(full);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.Text(), "quillery dir: writing to standard output failed: disk full\n");
}

TEST_F(DirCommandTest, BadUsageIsStatusTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--sort=color"}, {"--wide"}, {"C:\\MACROS", "C:\\"}}) {
        const Output o = Run(args);
        EXPECT_EQ(o.status, 2) << args[0];
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err.rfind("quillery dir: ", 0), 0u) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    EXPECT_EQ(Run({"--help"}).status, 0);
}

TEST_F(DirCommandTest, TakesSettingsFromTheConfigurationAndNeverWritesIt) {
    ConfigRecord config;
    config.sortOrder = SortOrder::Size;
    config.displayMode = DisplayMode::Short;
    SaveConfig(ConfigFilePath(), config);
    const std::string before = box_.ReadFile("QUILLERY.CFG");
    const Output o = Run({"--long", "C:\\MACROS"});
    EXPECT_EQ(o.status, 0);
    // Size order: the directories (size 0) by name, then BOX, LETTER.
    EXPECT_EQ(o.out.substr(41, 1), ".");
    EXPECT_NE(o.out.find("Draw a box"), std::string::npos);
    EXPECT_LT(o.out.find("Draw a box"), o.out.find("Business letter"));
    EXPECT_EQ(box_.ReadFile("QUILLERY.CFG"), before);
}

}  // namespace
}  // namespace quillery::test
