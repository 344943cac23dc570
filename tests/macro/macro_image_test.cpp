// Loading a whole macro into memory, its failures, and the version text.
#include <string>

#include <gtest/gtest.h>

#include "macro/decoder.h"
#include "macro/macro_image.h"
#include "macro_test_files.h"
#include "support/macro_builder.h"

namespace quillery::test {
namespace {

using LoadMacroImageTest = MacroFileTest;

// Builds macro files with MacroBuilder, writes them into a sandbox and checks what LoadMacroImage
// makes of them: the bytes held, the decode position and the prefix fields, or the failure text
// and error code. Load, which expects success, hands the image to a test, and ImageText turns it
// into a string that can be compared with the built bytes. The image is the file cut to 65521
// bytes, with its last whole word turned into a line feed word. The last tests check the version
// text, from an image and from bare prefix fields.
std::string ImageText(const MacroImage& image) { return std::string(image.bytes.begin(), image.bytes.end()); }

// Loads path, which must load.
MacroImage Load(const std::string& path) {
    LoadedMacro loaded = LoadMacroImage(path);
    EXPECT_TRUE(loaded.image) << path << ": " << loaded.failure;
    // A failed load is recorded without ending the test, and an empty image comes back so that the
    // caller's own checks still have an object to work on.
    return loaded.image ? std::move(*loaded.image) : MacroImage{};
}

TEST_F(LoadMacroImageTest, ImageIsTheFileWithALineFeedAsItsLastWord) {
    MacroBuilder m;
    m.descriptions = {"Small"};
    m.body = Text("ab");
    m.endWord = false;  // the file's last word is the letter b
    const std::string bytes = m.Build();
    // Counted before the write and the load, so a descriptor left open by either raises the second
    // count.
    const size_t descriptors = OpenDescriptorCount();
    const MacroImage image = Load(Write("SMALL.WPM", bytes));
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
    ASSERT_EQ(image.Size(), bytes.size());
    std::string expected = bytes;
    // The word is stored low byte first, so 10 comes before 0. With no end word in the body, it
    // overwrites the letter b.
    expected[bytes.size() - 2] = 10;
    expected[bytes.size() - 1] = 0;
    EXPECT_EQ(ImageText(image), expected);
    EXPECT_EQ(image.position, m.BodyPointer());
    EXPECT_EQ(image.bodyStart, m.BodyPointer());
    EXPECT_EQ(image.prefixInfo.productType, m.productType);
}

// A damaged body of odd length: the line feed goes on its last whole word
// counted from the body start, and the byte left over stays as it was.
TEST_F(LoadMacroImageTest, ABodyOfOddLengthEndsWithALineFeedWord) {
    MacroBuilder m;
    m.body = Text("abc");
    m.endWord = false;
    const std::string bytes = m.Build() + "x";
    const MacroImage image = Load(Write("ODD.WPM", bytes));
    // Each character takes a two-byte word: a at body offset 0, b at 2, c at 4. The added x at 6
    // makes the length 7.
    const size_t last = m.BodyPointer() + 4;  // the word of c
    EXPECT_EQ(image.bytes[last], 10);
    EXPECT_EQ(image.bytes[last + 1], 0);
    EXPECT_EQ(image.bytes[last + 2], 'x');
    EXPECT_EQ(ImageText(image).substr(0, last), bytes.substr(0, last));
}

TEST_F(LoadMacroImageTest, LargeFileLoadsItsFirst65521Bytes) {
    MacroBuilder m;
    m.padToSize = 70000;
    const std::string bytes = m.Build();
    ASSERT_EQ(bytes.size(), 70000u);
    const MacroImage image = Load(Write("BIG.WPM", bytes));
    ASSERT_EQ(image.Size(), 65521);
    EXPECT_EQ(ImageText(image).substr(0, 65519), bytes.substr(0, 65519));
    // The line feed word fills the last two bytes kept, 65519 and 65520, because this body starts
    // at an odd offset.
    EXPECT_EQ(image.bytes[65519], 10);
    EXPECT_EQ(image.bytes[65520], 0);
}

TEST_F(LoadMacroImageTest, EncryptedMacroLoadsItsStoredWords) {
    MacroBuilder m;
    m.encryptionKey = 0xBEEF;
    m.body = Text("zz\n");
    const std::string bytes = m.Build();
    const MacroImage image = Load(Write("ENC.WPM", bytes));
    // Loading does not decrypt. The last two bytes are left out because the line feed replaces
    // them.
    EXPECT_EQ(ImageText(image).substr(0, bytes.size() - 2), bytes.substr(0, bytes.size() - 2));
}

TEST_F(LoadMacroImageTest, FailuresReportAndHoldNothing) {
    std::string notWordPerfect = MacroBuilder{}.Build();
    // A WordPerfect file opens with 0xFF, W, P, C; byte 3 is the C, so this one change gets the
    // file refused.
    notWordPerfect[3] = 'X';
    std::filesystem::create_directory(box.path() / "DIR.WPM");
    struct Case {
        std::string path;
        std::string message;
        // The DOS code of a failed open, or 0 when the file opened but its contents were refused.
        uint16_t error;
    };
    const Case cases[] = {
        {DosPath("MISSING.WPM"), "Error opening " + DosPath("MISSING.WPM"), dos::kFileNotFound},
        {DosPath("DIR.WPM"), "Error opening " + DosPath("DIR.WPM"), dos::kAccessDenied},
        {Write("NOTWP.WPM", notWordPerfect), "This does not appear to be a WordPerfect File", 0},
        {Write("SHORT.WPM", Truncated(MacroBuilder{}.Build(), 15)), "This does not appear to be a WordPerfect File", 0},
        {Write("EMPTY.WPM", ""), "This does not appear to be a WordPerfect File", 0},
    };
    const size_t descriptors = OpenDescriptorCount();
    for (const Case& c : cases) {
        const LoadedMacro loaded = LoadMacroImage(c.path);
        EXPECT_FALSE(loaded.image) << c.path;
        EXPECT_EQ(loaded.failure, c.message);
        EXPECT_EQ(loaded.error, c.error) << c.path;
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptors);
}

// The body pointer is 32 bits, the position 16: a pointer past the image
// leaves nothing to decode instead of wrapping into it.
TEST_F(LoadMacroImageTest, BodyPointerBeyondTheImageLeavesNothingToDecode) {
    // Cut to 16 bits, 0x10000 + 57 would become 57, a place inside the image. 5000 fits in 16 bits
    // but lies past the end of this small file.
    for (const uint32_t pointer : {0x10000u + 57u, 0xFFFFFFFFu, 5000u}) {
        std::string bytes = MacroBuilder{}.Build();
        PutU32(bytes, layout::kBodyPointer, pointer);
        const MacroImage image = Load(Write("FAR.WPM", bytes));
        EXPECT_EQ(image.position, image.Size()) << pointer;
        EXPECT_FALSE(image.WordRemains()) << pointer;
    }
}

TEST_F(LoadMacroImageTest, TheImageCarriesItsProduct) {
    MacroBuilder plan;
    plan.productType = 9;
    const MacroImage planImage = Load(Write("PLAN.PLM", plan.Build()));
    EXPECT_EQ(VersionText(planImage), "PL5.1");

    MacroBuilder wp;
    wp.majorVersion = 0;
    wp.minorVersion = 0;
    const MacroImage wpImage = Load(Write("WP.WPM", wp.Build()));
    EXPECT_EQ(VersionText(wpImage), "WP5.0");
    // Loading the second changes nothing of the first.
    EXPECT_EQ(VersionText(planImage), "PL5.1");
    // The two products name key 76 differently, so the names show which product each image holds.
    EXPECT_EQ(ActiveKeyNames(planImage.prefixInfo.productType).KeyName(76), "{Sort}");
    EXPECT_EQ(ActiveKeyNames(wpImage.prefixInfo.productType).KeyName(76), "{Merge/Sort}");
}

TEST(VersionText, ProductLettersAndVersion) {
    struct Case {
        uint8_t productType;
        uint8_t majorVersion;
        const char* expected;
    };
    // The version depends on both fields: major 0 gives 5.0 for product 1, 2.0 for product 7 and
    // 1.1 for product 15.
    const Case cases[] = {
        {1, 0, "WP5.0"}, {1, 1, "WP5.1"}, {2, 0, "SH5.0"}, {2, 3, "SH3.0"}, {7, 0, "ED2.0"},
        {7, 1, "ED3.0"}, {9, 0, "PL5.0"}, {9, 1, "PL5.1"}, {15, 0, "DR1.1"}, {15, 2, "DR1.0"},
        {8, 0, "Unknown"}, {0, 1, "Unknown"}, {255, 1, "Unknown"},
    };
    for (const Case& c : cases) {
        PrefixFields prefix;
        prefix.productType = c.productType;
        prefix.majorVersion = c.majorVersion;
        EXPECT_EQ(VersionText(prefix), c.expected) << int(c.productType) << "/" << int(c.majorVersion);
    }
}

}  // namespace
}  // namespace quillery::test
