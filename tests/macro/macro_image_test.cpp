// Loading a whole macro into memory, its failures, and the version text.
#include <string>

#include <gtest/gtest.h>

#include "macro/macro_file.h"
#include "macro/vocabulary.h"
#include "macro_test_files.h"
#include "support/macro_builder.h"

namespace quillery::test {
namespace {

using LoadMacroImageTest = MacroFileTest;

std::string ImageText() { return std::string(MacroImage.bytes.begin(), MacroImage.bytes.end()); }

TEST_F(LoadMacroImageTest, ImageIsTheFileWithALineFeedAsItsLastWord) {
    MacroBuilder m;
    m.descriptions = {"Small"};
    m.body = Text("ab");
    m.endWord = false;  // the file's last word is the letter b
    const std::string bytes = m.Build();
    InputFileName = Write("SMALL.WPM", bytes);

    ASSERT_TRUE(LoadMacroImage());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(MacroFile.IsOpen());
    ASSERT_EQ(MacroImage.size, bytes.size());
    std::string expected = bytes;
    expected[bytes.size() - 2] = 10;
    expected[bytes.size() - 1] = 0;
    EXPECT_EQ(ImageText(), expected);
    EXPECT_EQ(MacroImage.position, m.BodyPointer());
}

TEST_F(LoadMacroImageTest, LargeFileLoadsItsFirst65521Bytes) {
    MacroBuilder m;
    m.padToSize = 70000;
    const std::string bytes = m.Build();
    ASSERT_EQ(bytes.size(), 70000u);
    InputFileName = Write("BIG.WPM", bytes);

    ASSERT_TRUE(LoadMacroImage());
    ASSERT_EQ(MacroImage.size, 65521);
    ASSERT_EQ(MacroImage.bytes.size(), 65521u);
    EXPECT_EQ(ImageText().substr(0, 65519), bytes.substr(0, 65519));
    EXPECT_EQ(MacroImage.bytes[65519], 10);
    EXPECT_EQ(MacroImage.bytes[65520], 0);
}

TEST_F(LoadMacroImageTest, EncryptedMacroLoadsItsStoredWords) {
    MacroBuilder m;
    m.encryptionKey = 0xBEEF;
    m.body = Text("zz\n");
    const std::string bytes = m.Build();
    InputFileName = Write("ENC.WPM", bytes);
    ASSERT_TRUE(LoadMacroImage());
    EXPECT_EQ(ImageText().substr(0, bytes.size() - 2), bytes.substr(0, bytes.size() - 2));
}

TEST_F(LoadMacroImageTest, FailuresReportAndHoldNothing) {
    std::string notWordPerfect = MacroBuilder{}.Build();
    notWordPerfect[3] = 'X';
    std::filesystem::create_directory(box.path() / "DIR.WPM");
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {DosPath("MISSING.WPM"), "Error opening " + DosPath("MISSING.WPM")},
        {DosPath("DIR.WPM"), "Error opening " + DosPath("DIR.WPM")},
        {Write("NOTWP.WPM", notWordPerfect), "This does not appear to be a WordPerfect File"},
        {Write("SHORT.WPM", Truncated(MacroBuilder{}.Build(), 15)), "This does not appear to be a WordPerfect File"},
    };
    for (const Case& c : cases) {
        messages.clear();
        InputFileName = c.path;
        EXPECT_FALSE(LoadMacroImage()) << c.path;
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(MacroImage.bytes.empty());
        EXPECT_EQ(MacroImage.size, 0);
        EXPECT_FALSE(MacroFile.IsOpen());
    }
}

// The body pointer is 32 bits, the position 16: a pointer past the image
// leaves nothing to decode instead of wrapping into it.
TEST_F(LoadMacroImageTest, BodyPointerBeyondTheImageLeavesNothingToDecode) {
    for (const uint32_t pointer : {0x10000u + 57u, 0xFFFFFFFFu, 5000u}) {
        std::string bytes = MacroBuilder{}.Build();
        PutU32(bytes, layout::kBodyPointer, pointer);
        InputFileName = Write("FAR.WPM", bytes);
        ASSERT_TRUE(LoadMacroImage());
        EXPECT_EQ(MacroImage.position, MacroImage.size) << pointer;
    }
}

TEST_F(LoadMacroImageTest, SelectsTheKeyNamesOfTheLoadedProduct) {
    MacroBuilder plan;
    plan.productType = 9;
    InputFileName = Write("PLAN.PLM", plan.Build());
    ASSERT_TRUE(LoadMacroImage());
    EXPECT_EQ(KeyName(76), "{Sort}");
    EXPECT_EQ(VersionText(), "PL5.1");

    MacroBuilder wp;
    wp.majorVersion = 0;
    wp.minorVersion = 0;
    InputFileName = Write("WP.WPM", wp.Build());
    ASSERT_TRUE(LoadMacroImage());
    EXPECT_EQ(KeyName(76), "{Merge/Sort}");
    EXPECT_EQ(VersionText(), "WP5.0");
}

TEST(VersionText, ProductLettersAndVersion) {
    struct Case {
        uint8_t productType;
        uint8_t majorVersion;
        const char* expected;
    };
    const Case cases[] = {
        {1, 0, "WP5.0"}, {1, 1, "WP5.1"}, {2, 0, "SH5.0"}, {2, 3, "SH3.0"}, {7, 0, "ED2.0"},
        {7, 1, "ED3.0"}, {9, 0, "PL5.0"}, {9, 1, "PL5.1"}, {15, 0, "DR1.1"}, {15, 2, "DR1.0"},
        {8, 0, "Unknown"}, {0, 1, "Unknown"}, {255, 1, "Unknown"},
    };
    const PrefixFields saved = PrefixInfo;
    for (const Case& c : cases) {
        PrefixInfo.productType = c.productType;
        PrefixInfo.majorVersion = c.majorVersion;
        EXPECT_EQ(VersionText(), c.expected) << int(c.productType) << "/" << int(c.majorVersion);
    }
    PrefixInfo = saved;
}

}  // namespace
}  // namespace quillery::test
