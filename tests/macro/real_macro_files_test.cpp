// The prefix reader and loader on real WordPerfect files from old disks.
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "macro/description.h"
#include "macro/macro_image.h"
#include "macro_test_files.h"
#include "support/sandbox.h"

namespace quillery::test {
namespace {

class RealMacroFilesTest : public MacroFileTest {
protected:
    void SetUp() override {
        dir_ = RealDataDir();
        if (dir_.empty()) GTEST_SKIP() << "no real data";
        MacroFileTest::SetUp();
    }
    std::string Real(const std::string& name) const { return HostDosPath(dir_ + "/" + name); }
    std::string HostBytes(const std::string& name) const {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string dir_;
};

TEST_F(RealMacroFilesTest, EveryMacroHasItsDescriptionAndVersion) {
    struct Case {
        const char* name;
        std::optional<std::string> description;  // nullopt: not known, only read
        size_t length;
        const char* version;
    };
    const Case cases[] = {
        {"MP.WPM", "MorePerfect On", 14, "WP5.0"},
        {"BORDER.WPM", "Placing Border in WP", 20, "WP5.1"},
        {"BORDER50.WPM", "", 0, "WP5.0"},
        {"CCSAMPLE.WPM", "auto border", 11, "WP5.1"},
        {"MOUSERAN.WPM", std::nullopt, 39, "WP5.1"},
        {"WHILEOUT.WPM", "WhileOut: Screen Saver & Message Taker", 38, "WP5.1"},
        {"WHIL&OUT.WPM", std::nullopt, 0, "WP5.1"},
        {"WHIL^OUT.WPM", std::nullopt, 0, "WP5.1"},
    };
    for (const Case& c : cases) {
        const std::string path = Real(std::string("macros/") + c.name);
        const std::string description = ReadDescription(path).text;
        if (c.description) {
            EXPECT_EQ(description, *c.description) << c.name;
        }
        if (c.length != 0 || c.description) {
            EXPECT_EQ(description.size(), c.length) << c.name;
        }
        EXPECT_NE(description, "Unable to retrieve this description") << c.name;
        EXPECT_LE(description.size(), kDescriptionCapacity) << c.name;

        const LoadedMacro loaded = LoadMacroImage(path);
        ASSERT_TRUE(loaded.image) << c.name;
        const MacroImage& image = *loaded.image;
        EXPECT_EQ(VersionText(image), c.version) << c.name;
        EXPECT_EQ(image.Size(), HostBytes(std::string("macros/") + c.name).size()) << c.name;
        EXPECT_EQ(image.position, image.prefixInfo.bodyPointer) << c.name;
    }
}

TEST_F(RealMacroFilesTest, LargeDocumentLoadsItsFirst65521Bytes) {
    const std::string bytes = HostBytes("documents/REPS");
    ASSERT_EQ(bytes.size(), 68103u);
    const LoadedMacro loaded = LoadMacroImage(Real("documents/REPS"));
    ASSERT_TRUE(loaded.image);
    const MacroImage& image = *loaded.image;
    ASSERT_EQ(image.Size(), 65521);
    // Its body starts at an even offset, so its last whole word is the one
    // at 65518: that becomes the line feed, and the byte at 65520 is left over.
    ASSERT_EQ(image.bodyStart % 2, 0);
    EXPECT_EQ(std::string(image.bytes.begin(), image.bytes.begin() + 65518), bytes.substr(0, 65518));
    EXPECT_EQ(image.bytes[65518], 10);
    EXPECT_EQ(image.bytes[65519], 0);
    EXPECT_EQ(image.bytes[65520], bytes[65520]);
}

// Documents walk index chains of several blocks and have no description;
// the printer resource's area at 16 is no index chain at all.
TEST_F(RealMacroFilesTest, DocumentIndexWalksEnd) {
    EXPECT_EQ(ReadDescription(Real("documents/FRONT.WP")).text, "");
    EXPECT_EQ(ReadDescription(Real("documents/LONG.WP")).text, "");
    const std::string printer = ReadDescription(Real("documents/EPFX80LQ.PRS")).text;
    EXPECT_LE(printer.size(), kDescriptionCapacity);
}

}  // namespace
}  // namespace quillery::test
