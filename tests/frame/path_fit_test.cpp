// Paths shortened to fit a row: the form they take, and the texts of
// questions and messages that hold them.
#include "frame/path_fit.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

// 37 characters: C:\ MACROS\ ARCHIVE\ 1991\ OLD\ LETTER.WPM
const std::string kDeep = "C:\\MACROS\\ARCHIVE\\1991\\OLD\\LETTER.WPM";

TEST(ShortenPath, KeepsTheDriveTheFirstFolderAndTheLastComponentsThatFit) {
    struct Case {
        std::string path;
        size_t width;
        std::string shown;
    };
    const Case cases[] = {
        {kDeep, 37, kDeep},                                          // fits: unchanged
        {kDeep, 80, kDeep},
        {kDeep, 36, "C:\\MACROS\\...\\1991\\OLD\\LETTER.WPM"},        // 33
        {kDeep, 32, "C:\\MACROS\\...\\OLD\\LETTER.WPM"},              // 28
        {kDeep, 28, "C:\\MACROS\\...\\OLD\\LETTER.WPM"},
        {kDeep, 27, "C:\\MACROS\\...\\LETTER.WPM"},                   // 24
        {kDeep, 24, "C:\\MACROS\\...\\LETTER.WPM"},
        {kDeep, 23, "C:\\...\\LETTER.WPM"},                           // the first folder goes too
        {kDeep, 17, "C:\\...\\LETTER.WPM"},
        {kDeep, 16, "...LD\\LETTER.WPM"},                              // the end of the path, 16 in all
        {kDeep, 10, "...TER.WPM"},
        {kDeep, 0, "...M"},
        // A directory keeps its closing backslash with its last component.
        {"C:\\MACROS\\ARCHIVE\\1991\\OLD\\", 20, "C:\\MACROS\\...\\OLD\\"},
        // Without a drive, and with a root only.
        {"MACROS\\ARCHIVE\\1991\\OLD\\LETTER.WPM", 25, "MACROS\\...\\OLD\\LETTER.WPM"},
        {"\\MACROS\\ARCHIVE\\1991\\OLD\\LETTER.WPM", 26, "\\MACROS\\...\\OLD\\LETTER.WPM"},
        // A host path keeps its slashes.
        {"/home/ann/macros/old/letter.wpm", 25, "/home/.../old/letter.wpm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " in " + std::to_string(c.width));
        const std::string shown = ShortenPath(c.path, c.width);
        EXPECT_EQ(shown, c.shown);
        if (c.width >= 4) {
            EXPECT_LE(shown.size(), c.width);
        }
    }
}

TEST(FitPathsToWidth, ATextThatFitsIsUnchangedMarkersAndAll) {
    const std::string prompt = "\x01Print \x02" + kDeep + "\x02?\x01 ";
    EXPECT_EQ(FitPathsToWidth(prompt, 46), prompt);  // 46 visible characters
}

TEST(FitPathsToWidth, ThePathInsideItsHighlightGivesWayAndTheMarkersStay) {
    const std::string prompt = "\x01Print \x02" + kDeep + "\x02?\x01 ";
    EXPECT_EQ(FitPathsToWidth(prompt, 37), "\x01Print \x02" "C:\\MACROS\\...\\OLD\\LETTER.WPM\x02?\x01 ");
}

TEST(FitPathsToWidth, TheLongestPathGivesWayFirst) {
    const std::string text = "Unable to copy C:\\A\\B.WPM  " + kDeep;  // 27 + 37 = 64
    EXPECT_EQ(FitPathsToWidth(text, 60), "Unable to copy C:\\A\\B.WPM  C:\\MACROS\\...\\1991\\OLD\\LETTER.WPM");
    // When one is not enough, the two are shortened alike.
    const std::string two = "Unable to copy " + kDeep + "  " + kDeep;  // 15 + 37 + 2 + 37 = 91
    EXPECT_EQ(FitPathsToWidth(two, 70),
              "Unable to copy C:\\MACROS\\...\\LETTER.WPM  C:\\MACROS\\...\\OLD\\LETTER.WPM");
}

TEST(FitPathsToWidth, WordsWithoutASeparatorAreLeftAndTheNameIsKept) {
    const std::string lead(70, 'x');
    // Far too long: the path goes to its shortest form with the name, no further.
    EXPECT_EQ(FitPathsToWidth(lead + " " + kDeep, 60), lead + " C:\\...\\LETTER.WPM");
    EXPECT_EQ(FitPathsToWidth(lead + " " + lead, 60), lead + " " + lead);
}

}  // namespace
}  // namespace quillery
