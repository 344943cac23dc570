/*
 * Checks how macro names become file names and shards for a site, and how a macro named in a
 * command is found again. The functions take and return plain strings, so no files are needed.
 * SafeFileName sees one name at a time; SiteFileNames sees the whole list, because a clash and its
 * number depend on the names before it. MacroFinder is built over a list and answers with an index
 * into it, or -1.
 */
#include "listing/site_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillery {
namespace {

TEST(SiteNames, SafeNamesStayAndOthersBecomeSafeAndDistinct) {
    struct Case {
        std::string host;
        std::string safePrefix;  // what the safe name starts with
        bool unchanged;
    };
    const std::vector<Case> cases = {
        {"LETTER.WPM", "LETTER.WPM", true},
        {"my-macro_2.wpm", "my-macro_2.wpm", true},
        {"WHIL&OUT.WPM", "WHIL_OUT.WPM-", false},
        {"a b.wpm", "a_b.wpm-", false},
        {".hidden", "_hidden-", false},
        {"../../etc/passwd", "_._.._etc_passwd-", false},
        {"\xe9t\xe9.wpm", "_t_.wpm-", false},
        {"x\n<y>.wpm", "x__y_.wpm-", false},
        {"INDEX.html", "INDEX.html-", false},  // the name of the page beside it
        {std::string(300, 'a'), std::string(91, 'a') + "-", false},
    };
    // In "../../etc/passwd" the first dot and the slashes become "_" while later dots stay. The
    // 300 letters keep 91 and a "-", which leaves at most 8 characters for the ending within the
    // limit of 100.
    for (const Case& c : cases) {
        const std::string safe = SafeFileName(c.host);
        EXPECT_EQ(safe.rfind(c.safePrefix, 0), 0u) << c.host << " -> " << safe;
        EXPECT_EQ(safe == c.host, c.unchanged) << c.host;
        EXPECT_LE(safe.size(), 100u);
        EXPECT_EQ(safe.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
                  std::string::npos);
        EXPECT_NE(safe[0], '.');
    }
    // Names that sanitize alike stay apart.
    EXPECT_NE(SafeFileName("WHIL&OUT.WPM"), SafeFileName("WHIL^OUT.WPM"));
}

// The number counts names equal but for case, exact repeats included: the first stays bare, the
// fourth entry is the third A.WPM and gets "-3".
TEST(SiteNames, NamesEqualButForLetterCaseGetANumber) {
    EXPECT_EQ(SiteFileNames({"A.WPM", "a.wpm", "B.WPM", "A.WPM"}),
              (std::vector<std::string>{"A.WPM", "a.wpm-2", "B.WPM", "A.WPM-3"}));
}

TEST(SiteNames, ShardsAreTwoHexDigitsOfTheNameLetterCaseAside) {
    EXPECT_EQ(SiteShard("LETTER.WPM"), SiteShard("letter.wpm"));
    EXPECT_EQ(SiteShard("LETTER.WPM").size(), 2u);
    EXPECT_EQ(SiteShard("LETTER.WPM").find_first_not_of("0123456789abcdef"), std::string::npos);
    // Names alike but for a digit are spread over many shards.
    std::set<std::string> shards;
    // Two hex digits give 256 shards; 1000 evenly spread names would fill about 251.
    for (int i = 0; i < 1000; ++i) shards.insert(SiteShard("M" + std::to_string(i) + ".WPM"));
    EXPECT_GT(shards.size(), 200u);
}

TEST(SiteNames, ACommandsMacroIsFoundByNameOrStem) {
    const MacroFinder finder({"NEXT.WPM", "OTHER.MAC", "NEXT.DRM", "PLAIN"});
    struct Case {
        std::string named;
        long found;
    };
    // "next" fits entries 0 and 2 and the first wins. An extension, once given, must match, so
    // "other.wpm" does not find OTHER.MAC.
    const std::vector<Case> cases = {
        {"NEXT.WPM", 0},   {"next.wpm", 0},         {"C:\\WP51\\next.wpm", 0}, {"next", 0},
        {"next.drm", 2},   {"other", 1},            {"plain", 3},              {"other.wpm", -1},
        {"missing", -1},   {"", -1},                {" next.wpm ", 0},         {"a/b/PLAIN", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(finder.Find(c.named), c.found) << c.named;
}

}  // namespace
}  // namespace quillery
