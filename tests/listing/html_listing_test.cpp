/*
 * Builds small macros word by word in memory, decodes each into an HTML listing and checks the
 * result at two depths. ImageOf supplies a macro ready for decoding without a file on disk, and
 * Kinds flattens the runs of a line into one string so that a whole line is compared at once. The
 * first test stops at the decoded runs and cross-reference; the second carries the listing on
 * through RenderMacroPage and searches the finished page.
 */
#include "listing/html_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/html_page.h"
#include "macro/macro_image.h"
#include "support/macro_builder.h"

namespace quillery {
namespace {

using namespace test;

// The image keeps its own copy of the built bytes, and position starts at the body, so decoding
// begins with the first word given here and not in the prefix.
MacroImage ImageOf(const std::vector<Word>& body) {
    MacroBuilder builder;
    builder.body = body;
    const std::string bytes = builder.Build();
    MacroImage image;
    image.bytes.assign(bytes.begin(), bytes.end());
    image.prefixInfo = ParsePrefix(image.bytes.data(), image.bytes.size());
    image.bodyStart = static_cast<uint16_t>(builder.BodyPointer());
    image.position = image.bodyStart;
    return image;
}

std::string Kinds(const HtmlLine& line) {
    std::string out;
    for (const ListingRun& run : line.runs) {
        // The kind's numeric value picks the letter, so this string must keep the order of the
        // enumeration: value 0 gives T, value 1 gives C.
        out += "TCKVLM"[static_cast<int>(run.kind)];
        out += "[" + run.text + "]";
    }
    return out;
}

TEST(HtmlListing, EachRunHasTheKindOfWhatMadeIt) {
    MacroImage image = ImageOf(Join({{Cmd(code::kAssign)}, Text("Count~0~"), {KeyW(code::kEnterKey)}, Text("\n"),
                                     {Cmd(code::kLabel)}, Text("Top~"), {Var(3)}, {Cmd(code::kChain)},
                                     Text("NEXT~\n")}));
    const HtmlListing listing = DecodeHtmlListing(image, {});
    ASSERT_GE(listing.lines.size(), 2u);
    EXPECT_EQ(Kinds(listing.lines[0]), "C[{ASSIGN}]V[Count]T[~0~]K[{Enter}]");
    EXPECT_EQ(Kinds(listing.lines[1]), "C[{LABEL}]L[Top]T[~]V[{VAR 3}]C[{CHAIN}]M[NEXT]T[~]");
    // Runs count from 0, so index 5 is NEXT, after {LABEL}, Top, its tilde, {VAR 3} and {CHAIN}.
    EXPECT_EQ(listing.lines[1].runs[5].target, "NEXT");
    EXPECT_EQ(listing.startedMacros, (std::vector<std::string>{"NEXT"}));
    // The cross-reference as the listing's table has it: ordered by kind and name.
    ASSERT_EQ(listing.xref.size(), 4u);
    EXPECT_EQ(listing.xref[0].kind, 'F');
    EXPECT_EQ(listing.xref[0].name, "NEXT");
    EXPECT_EQ(listing.xref[0].lines, (std::vector<uint16_t>{2}));
    EXPECT_EQ(listing.xref[1].name, "Top");
    EXPECT_EQ(listing.xref[2].name, "3");
    EXPECT_EQ(listing.xref[3].name, "Count");
}

TEST(HtmlPage, TextFromTheFileIsEscapedAndLinesAreAnchored) {
    MacroImage image = ImageOf(Join({Text("<b>&\"'</b>\n"), {Cmd(code::kNest)}, Text("x&y~\n")}));
    const HtmlListing listing = DecodeHtmlListing(image, {});
    MacroFacts facts;
    facts.name = "<i>.wpm";
    facts.description = "<script>alert(1)</script>";
    const std::string page = RenderMacroPage(facts, listing, PageLinks{});
    // These searches work only while the page's own markup has no bare b or i tag.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;&amp;&quot;&#39;&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("<span class=\"line\" id=\"L2\"><a class=\"ln\" href=\"#L2\">2</a>"), std::string::npos);
    // On its own a page links to no other macro.
    EXPECT_NE(page.find("<span class=\"mac\">x&amp;y</span>"), std::string::npos);
    EXPECT_EQ(page.find("Started by"), std::string::npos);
}

}  // namespace
}  // namespace quillery
