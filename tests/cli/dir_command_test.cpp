// The headless "quillery dir": the list's lines in its order, its messages on
// standard error, the exit statuses, and settings that are never written back.
#include "cli/dir_command.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "browser/browser_fixture.h"
#include "frame/config.h"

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

TEST_F(DirCommandTest, EmptyListsReportOnStandardErrorWithStatusOne) {
    struct Case {
        std::string directory;
        std::string err;
    };
    Write("ONLY.TXT");
    const Case cases[] = {
        {"C:\\NOWHERE", "quillery dir: Path not found\n"},
        {OnC("NOWHERE"), "quillery dir: Path not found\n"},
        {"C:\\", "quillery dir: No matching files\n"},
    };
    std::filesystem::remove_all(OnC("MACROS"));
    for (const Case& c : cases) {
        const Output o = Run({c.directory});
        EXPECT_EQ(o.status, 1) << c.directory;
        EXPECT_EQ(o.out, "") << c.directory;
        EXPECT_EQ(o.err, c.err) << c.directory;
    }
}

TEST_F(DirCommandTest, MoreThanTheListHoldsPrintsWhatItKeptAndSaysSo) {
    for (int i = 0; i < 640; ++i) Write("BIG/M" + std::to_string(i) + ".WPM");
    const Output o = Run({"C:\\BIG"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "quillery dir: Too many files\n");
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 635);
}

TEST_F(DirCommandTest, BadUsageIsStatusTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--sort=color"}, {"--wide"}, {"C:\\MACROS", "C:\\"}}) {
        const Output o = Run(args);
        EXPECT_EQ(o.status, 2) << args[0];
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("usage: quillery dir"), std::string::npos);
    }
    EXPECT_EQ(Run({"--help"}).status, 0);
}

TEST_F(DirCommandTest, TakesSettingsFromTheConfigurationAndNeverWritesIt) {
    SetConfigDefaults();
    config.sortOrder = SortOrder::Size;
    config.displayMode = DisplayMode::Short;
    SaveConfig();
    const std::string before = box_.ReadFile("QUILLERY.CFG");
    const Output o = Run({"--long", "C:\\MACROS"});
    EXPECT_EQ(o.status, 0);
    // Size order: the directories (size 0) by name, then BOX, LETTER.
    EXPECT_EQ(o.out.substr(41, 1), ".");
    EXPECT_NE(o.out.find("Draw a box"), std::string::npos);
    EXPECT_LT(o.out.find("Draw a box"), o.out.find("Business letter"));
    EXPECT_EQ(box_.ReadFile("QUILLERY.CFG"), before);
    EXPECT_EQ(config.displayMode, DisplayMode::Short);
}

}  // namespace
}  // namespace quillery::test
