#include "listing/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

TEST(HtmlText, HostNamesReadAsUtf8OrAsPcGlyphs) {
    struct Case {
        std::string name, text;
    };
    const std::vector<Case> cases = {
        {"LETTER.WPM", "LETTER.WPM"},
        {"caf\xC3\xA9.wpm", "caf\xC3\xA9.wpm"},         // UTF-8 stays
        {"caf\xE9.wpm", "caf\xCE\x98.wpm"},             // a lone byte shows its glyph (0xE9: Theta)
        {"a\x01" "b", "a\xE2\x98\xBA" "b"},             // a control character too (a smiling face)
        {"x\xC2\x85y", "x\xE2\x94\xAC\xC3\xA0y"},       // a C1 control: both bytes as glyphs
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},       // four-byte UTF-8 stays
    };
    for (const Case& c : cases) EXPECT_EQ(HostNameText(c.name), c.text) << c.name;
}

TEST(HtmlText, Cp437TextIsEscapedWithItsGlyphs) {
    EXPECT_EQ(Cp437Html("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#39;");
    EXPECT_EQ(Cp437Html("x\xFAy"), "x\xC2\xB7y");  // the listing's dot for a blank
    EXPECT_EQ(Cp437Html("\t", true), "\t");
    EXPECT_EQ(Cp437Html("\t"), "\xE2\x97\x8B");    // the glyph of byte 9 elsewhere
    EXPECT_EQ(Cp437Html(std::string(1, '\0')), " ");
}

TEST(HtmlText, NumbersAreGroupedByThousands) {
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(1000), "1,000");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
}

}  // namespace
}  // namespace quillery
