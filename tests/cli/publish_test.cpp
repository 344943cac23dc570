/*
 * Publishes small collections of macros built in a sandbox folder and checks the site that
 * results: index, macro pages, files beside them, links, messages and exit codes. Most tests call
 * WriteCollection to fill the folder in, run Publish with site as the output, then read the result
 * back through Site, SiteHas or SiteFiles. Expected paths are computed with the program's own
 * SiteShard and SafeFileName, so the tests follow the naming scheme rather than fix it. The list
 * command runs too, as the reference for the text of a page and in its own HTML mode.
 */
#include "cli/publish_command.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cli/list_command.h"
#include "listing/site_names.h"
#include "cli_command_fixture.h"

namespace quillery {
namespace {

using namespace test;
namespace fs = std::filesystem;

std::vector<Word> Chains(const std::string& command, uint8_t code, const std::string& target) {
    return Join({Text(command + " "), {Cmd(code)}, Text(target + "~\n"), {Cmd(code::kAssign)}, Text("n~1~\n")});
}

// The commands get bare names such as in and site while the checks go through box.path(), so both
// must lead to the same sandbox folder.
class PublishTest : public CliCommandTest {
protected:
    // The null last argument is the progress stream; a test that wants progress calls
    // RunPublishCommand itself.
    int Publish(std::vector<std::string> args) { return RunPublishCommand(args, out.get(), err.get(), nullptr); }
    std::string Site(const std::string& name) const { return box.ReadFile("site/" + name); }
    // The folder of a macro's page and files within the site, and its page.
    static std::string Dir(const std::string& safe) { return "macros/" + SiteShard(safe) + "/" + safe; }
    // The leading macros/ is 7 characters long, which is what Sibling cuts off before it climbs
    // out of the macro's folder and the shard: macros/S/X/index.html becomes ../../S/X/index.html.
    static std::string Page(const std::string& safe) { return Dir(safe) + "/index.html"; }
    // A page's link to another page beside it.
    static std::string Sibling(const std::string& safe) { return "../../" + Page(safe).substr(7); }
    bool SiteHas(const std::string& name) const { return Exists("site/" + name); }
    // Every file of the site by its path within it.
    std::map<std::string, std::string> SiteFiles(const std::string& site) const {
        // Keys are relative to the site's folder, so two sites published under different names can
        // be compared path by path.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(box.path() / site)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), box.path() / site).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }
    // START and AMP&ER both start NEXT, written once as next and once as next.wpm, so a lookup
    // must ignore case and a left-out extension. NEXT names a macro that is not in the collection,
    // and nothing starts START. The last argument is the description shown in the index; one holds
    // markup to test escaping.
    void WriteCollection() {
        fs::create_directory(box.path() / "in");
        WriteMacro("in/START.WPM", Chains("Start", code::kChain, "next"), "Starts the next one");
        WriteMacro("in/NEXT.WPM", Chains("Next", code::kNest, "C:\\WP51\\MISSING.WPM"), "Border <b>&</b>");
        WriteMacro("in/AMP&ER.WPM", Chains("Amp", code::kNest, "next.wpm"), "Draws a border");
        box.WriteFile("in/NOTES.TXT", "not a macro");
    }
};

TEST_F(PublishTest, ASiteHasAnIndexRowAndAPageWithItsFilesForEveryMacro) {
    WriteCollection();
    ASSERT_EQ(Publish({"in", "-o", "site", "--title=My <macros>"}), 0) << err.Text();
    const std::string index = Site("index.html");
    // Sorted by name; the folder's file that is no macro is not part of the site.
    const size_t amp = index.find(">AMP&amp;ER.WPM</a>"), next = index.find(">NEXT.WPM</a>"),
                 start = index.find(">START.WPM</a>");
    // These must stop the test: npos is the largest size_t, so a missing START row would still
    // pass the order check below.
    ASSERT_NE(amp, std::string::npos);
    ASSERT_NE(next, std::string::npos);
    ASSERT_NE(start, std::string::npos);
    EXPECT_LT(amp, next);
    EXPECT_LT(next, start);
    EXPECT_EQ(index.find("NOTES.TXT"), std::string::npos);
    EXPECT_NE(index.find("<title>My &lt;macros&gt;</title>"), std::string::npos);
    EXPECT_NE(index.find("<td>Border &lt;b&gt;&amp;&lt;/b&gt;</td>"), std::string::npos);
    EXPECT_NE(index.find("<td>WP</td><td>5.1</td>"), std::string::npos);
    // The awkward name has a safe page, and the link says the real name.
    const std::string safe = SafeFileName("AMP&ER.WPM");
    // The index lies at the root of the site, so Page serves as the link unchanged, without the
    // climb Sibling adds.
    EXPECT_NE(index.find("<a href=\"" + Page(safe) + "\">AMP&amp;ER.WPM</a>"), std::string::npos);
    for (const std::string& name : {std::string("START.WPM"), std::string("NEXT.WPM"), safe}) {
        EXPECT_TRUE(SiteHas(Page(name))) << name;
        EXPECT_TRUE(SiteHas(Dir(name) + "/" + name + ".txt")) << name;
        EXPECT_TRUE(SiteHas(Dir(name) + "/" + name + ".wpd")) << name;
    }
    // The macro offered beside its page is a byte for byte copy of the input.
    EXPECT_EQ(Site(Dir("START.WPM") + "/START.WPM"), box.ReadFile("in/START.WPM"));
    EXPECT_TRUE(SiteHas("quillery.css"));
    EXPECT_TRUE(SiteHas("quillery.js"));
    // Every page allows only the site's own style and script, and fetches nothing from elsewhere.
    for (const auto& [path, bytes] : SiteFiles("site")) {
        // The length test comes first because size() - 5 would wrap around for a shorter path and
        // substr would throw.
        if (path.size() < 5 || path.substr(path.size() - 5) != ".html") continue;
        EXPECT_NE(bytes.find("Content-Security-Policy\" content=\"default-src 'none'; style-src 'self'; "
                             "script-src 'self';"),
                  std::string::npos)
            << path;
        EXPECT_FALSE(std::regex_search(bytes, std::regex("(src|href)=\"(https?:)?//"))) << path;
    }
}

TEST_F(PublishTest, StartedMacrosAreLinkedBothWays) {
    WriteCollection();
    ASSERT_EQ(Publish({"in", "-o", "site"}), 0) << err.Text();
    const std::string start = Site(Page("START.WPM"));
    // {CHAIN}next~ finds NEXT.WPM, in the listing and in the cross-reference.
    EXPECT_NE(start.find("<span class=\"cmd\">{CHAIN}</span><a class=\"mac\" href=\"" + Sibling("NEXT.WPM") +
                         "\">next</a>~"),
              std::string::npos);
    // The cross-reference row links twice: the name to the other macro's page, the line number to
    // the anchor of that line in this page.
    EXPECT_NE(start.find("<td>Macro</td><td><a href=\"" + Sibling("NEXT.WPM") +
                         "\">next</a></td><td class=\"lines\"><a href=\"#L1\">1</a></td>"),
              std::string::npos);
    // NEXT names a macro the site does not have: no link.
    const std::string next = Site(Page("NEXT.WPM"));
    // The name keeps its mac class but sits in a span instead of a link.
    EXPECT_NE(next.find("<span class=\"mac\">C:\\WP51\\MISSING.WPM</span>"), std::string::npos);
    // Both macros that start NEXT say so on its page, in name order.
    const std::string safe = SafeFileName("AMP&ER.WPM");
    const size_t by = next.find("<h2>Started by</h2>");
    ASSERT_NE(by, std::string::npos);
    // Searching from the heading on keeps a link elsewhere in the page from satisfying this. The
    // two items are matched as one string, so nothing may stand between them.
    EXPECT_NE(next.find("<li><a href=\"" + Sibling(safe) + "\">AMP&amp;ER.WPM</a></li>\n"
                        "<li><a href=\"" + Sibling("START.WPM") + "\">START.WPM</a></li>",
                        by),
              std::string::npos);
    EXPECT_NE(start.find("No macro of this site starts it."), std::string::npos);
}

// Rebuilds plain text from the HTML of a page and compares it with what the list command prints
// for the same macro, so the two outputs cannot drift apart.
TEST_F(PublishTest, ThePageListingIsTheDosTextListing) {
    WriteCollection();
    ASSERT_EQ(Publish({"in", "-o", "site"}), 0) << err.Text();
    // Line numbers and cross-reference are switched off in the configuration as well as by option,
    // since the lines taken from the page carry neither.
    WriteConfig([](ConfigRecord& c) { c.lineNumbers = false; c.crossReference = false; });
    ASSERT_EQ(RunListCommand({"--mode=text", "--utf8", "--stdout", "--line-numbers=off", "--xref=off", "in/START.WPM"},
                             out.get(), err.get()),
              0);
    std::string text = out.Text();
    ASSERT_FALSE(text.empty());
    // The text listing ends with a form feed that the page has no counterpart for. Both asserts
    // must come before pop_back, which needs a string that is not empty.
    ASSERT_EQ(text.back(), '\f');
    text.pop_back();
    // The page's lines, without their numbers and markup, with the references resolved.
    const std::string page = Site(Page("START.WPM"));
    std::string lines;
    // The dot does not match a line end, so a match stays within one line, and the greedy group
    // runs to the last closing span there, past the spans of commands inside it.
    const std::regex line("<span class=\"line\" id=\"L\\d+\"><a class=\"ln\" href=\"#L\\d+\">\\d+</a>(.*)</span>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), line); it != std::sregex_iterator(); ++it) {
        // Tags go before the entities are decoded, or a decoded < from the macro's text would be
        // taken for the start of a tag. A line with {CHAIN} in a span and next in a link comes out
        // as Start {CHAIN}next~.
        std::string body = std::regex_replace((*it)[1].str(), std::regex("<[^>]*>"), "");
        body = std::regex_replace(body, std::regex("&lt;"), "<");
        body = std::regex_replace(body, std::regex("&gt;"), ">");
        // The ampersand is decoded last: done first, &amp;lt; would turn into &lt; and then
        // wrongly into <.
        body = std::regex_replace(body, std::regex("&amp;"), "&");
        // The DOS listing ends its lines with CR LF, which the page does not show.
        lines += body + "\r\n";
    }
    EXPECT_EQ(lines, text);
}

TEST_F(PublishTest, AnExistingSiteNeedsForce) {
    WriteCollection();
    // An empty folder is enough for the refusal; it is the name that counts, not what the folder
    // holds.
    fs::create_directory(box.path() / "site");
    EXPECT_EQ(Publish({"in", "-o", "site"}), 1);
    EXPECT_NE(err.Text().find("site exists; --force publishes into it"), std::string::npos);
    EXPECT_FALSE(SiteHas("index.html"));
    EXPECT_EQ(Publish({"in", "-o", "site", "--force"}), 0);
    EXPECT_TRUE(SiteHas("index.html"));
    // A file in the site's place is never replaced by a folder.
    box.WriteFile("plain", "keep");
    EXPECT_EQ(Publish({"in", "-o", "plain", "--force"}), 1);
    EXPECT_EQ(box.ReadFile("plain"), "keep");
}

// The first run lays down a real site, so that the second meets a link at a name it has to write.
// Opening that name for writing would go through the link and overwrite outside.txt; the name
// itself has to be replaced.
TEST_F(PublishTest, ALinkAtAFilesNameIsReplacedNotFollowed) {
    WriteCollection();
    ASSERT_EQ(Publish({"in", "-o", "site"}), 0);
    box.WriteFile("outside.txt", "untouched");
    const fs::path original = box.path() / "site" / (Dir("START.WPM") + "/START.WPM");
    fs::remove(original);
    fs::create_symlink(box.path() / "outside.txt", original);
    ASSERT_EQ(Publish({"in", "-o", "site", "--force"}), 0);
    EXPECT_EQ(box.ReadFile("outside.txt"), "untouched");
    EXPECT_FALSE(fs::is_symlink(original));
    EXPECT_EQ(Site(Dir("START.WPM") + "/START.WPM"), box.ReadFile("in/START.WPM"));
}

TEST_F(PublishTest, AMacroThatCannotBeReadGetsARowThatSaysWhyAndTheRestIsPublished) {
    WriteCollection();
    MacroBuilder document;
    // A file type of 10 makes a file that is recognised as WordPerfect's but is no macro, so the
    // row can name the type instead of calling the file unknown.
    document.fileType = 10;
    test::WriteMacro(box.Host("DOC.WP"), document.Build());
    // One unreadable input makes the exit code 1 even though the site is written.
    EXPECT_EQ(Publish({"in", "DOC.WP", "GONE.WPM", "-o", "site"}), 1);
    const std::string index = Site("index.html");
    // Failed inputs are sorted in with the others: DOC.WP follows AMP&ER.WPM, which makes it 1
    // when counting from 0.
    EXPECT_NE(index.find("<tr class=\"failed\" data-order=\"1\"><td>DOC.WP</td><td>Cannot be read: a WordPerfect "
                         "file of type 10, not a macro</td>"),
              std::string::npos);
    EXPECT_NE(index.find("<td>GONE.WPM</td><td>Cannot be read: no such file</td>"), std::string::npos);
    EXPECT_NE(err.Text().find("quillery: GONE.WPM: no such file"), std::string::npos);
    EXPECT_TRUE(SiteHas(Page("START.WPM")));
    EXPECT_FALSE(SiteHas(Dir("GONE.WPM")));
}

TEST_F(PublishTest, TheSameBytesWhateverTheNumberOfJobs) {
    fs::create_directory(box.path() / "in");
    for (int i = 0; i < 40; ++i) {
        const std::string name = "M" + std::to_string(i) + ".WPM";
        // As 7 and 40 share no factor, i * 7 % 40 reaches each number once: M6 starts M2, and
        // every macro has exactly one starter. Pages thus depend on other macros, which is where
        // the order of parallel work could show.
        WriteMacro("in/" + name, Chains("Macro " + std::to_string(i), code::kChain, "M" + std::to_string((i * 7) % 40)),
                   "Number " + std::to_string(i));
    }
    ASSERT_EQ(Publish({"in", "-o", "one", "--jobs=1"}), 0);
    ASSERT_EQ(Publish({"in", "-o", "eight", "--jobs=8"}), 0);
    const auto one = SiteFiles("one");
    // Four files for each macro (page, text listing, .wpd and the macro itself) plus the index,
    // the style sheet and the script: 163.
    EXPECT_EQ(one.size(), 40u * 4 + 3);
    const auto eight = SiteFiles("eight");
    ASSERT_EQ(eight.size(), one.size());
    // With equal sizes, finding each path of one site in the other proves the same set of files.
    // Comparing inside EXPECT_TRUE keeps a failure to the path instead of printing two whole
    // files.
    for (const auto& [path, bytes] : one) EXPECT_TRUE(eight.at(path) == bytes) << path;
}

TEST_F(PublishTest, BadUsageExitsWith2) {
    WriteCollection();
    const std::vector<std::vector<std::string>> cases = {
        {}, {"in"}, {"-o", "site"}, {"in", "-o"}, {"in", "-o", "site", "--jobs=0"},
        {"in", "-o", "site", "--jobs=x"}, {"in", "-o", "site", "--colour"},
    };
    for (const auto& args : cases) {
        // A fresh stream for each case, so that the prefix and the single line end are checked on
        // that run's message alone.
        CapturedStream e;
        EXPECT_EQ(RunPublishCommand(args, out.get(), e.get(), nullptr), 2) << testing::PrintToString(args);
        const std::string message = e.Text();
        EXPECT_EQ(message.rfind("quillery publish: ", 0), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    EXPECT_FALSE(SiteHas(""));
}

TEST_F(PublishTest, ProgressGoesOnlyWhereItIsAsked) {
    WriteCollection();
    CapturedStream progress;
    // Progress has a stream of its own; a successful run leaves both out and err empty.
    ASSERT_EQ(RunPublishCommand({"in", "-o", "site"}, out.get(), err.get(), progress.get()), 0);
    EXPECT_NE(progress.Text().find("published 3 of 3"), std::string::npos);
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(out.Text(), "");
}

TEST_F(PublishTest, ListModeHtmlWritesOnePageWithoutSiteLinks) {
    WriteCollection();
    ASSERT_EQ(RunListCommand({"--mode=html", "in/START.WPM"}, out.get(), err.get()), 0) << err.Text();
    const std::string page = out.Text();
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<h1>START.WPM</h1>"), std::string::npos);
    // Inside the site this name is a link to NEXT's page; a page on its own has nothing to link
    // to, although NEXT.WPM lies in the same folder.
    EXPECT_NE(page.find("<span class=\"mac\">next</span>"), std::string::npos);
    EXPECT_EQ(page.find("NEXT.WPM/index.html"), std::string::npos);
    EXPECT_EQ(page.find("href=\"../"), std::string::npos);
    EXPECT_EQ(page.find("Started by"), std::string::npos);
    EXPECT_EQ(page.find("Download"), std::string::npos);
    // HTML goes to the output stream, so no listing file appears beside the macro.
    EXPECT_FALSE(Exists("in/START.LST"));

    CapturedStream e;
    EXPECT_EQ(RunListCommand({"--mode=html", "in/GONE.WPM"}, out.get(), e.get()), 1);
    EXPECT_NE(e.Text().find("no such file"), std::string::npos);
    // A missing input is a failure with exit code 1, while a second input or the bold option
    // together with HTML is bad usage with 2.
    EXPECT_EQ(RunListCommand({"--mode=html", "in/START.WPM", "in/NEXT.WPM"}, out.get(), e.get()), 2);
    EXPECT_EQ(RunListCommand({"--mode=html", "--bold=on", "in/START.WPM"}, out.get(), e.get()), 2);
}

TEST_F(PublishTest, TheRealMacrosMakeASite) {
    const std::string real = RealDataDir();
    if (real.empty()) GTEST_SKIP() << "no real data";
    ASSERT_EQ(Publish({real + "/macros", "-o", "site"}), 0) << err.Text();
    const std::string index = Site("index.html");
    const std::regex row("<tr data-order");
    // Rows of unreadable macros carry a class before data-order and do not match, so this counts
    // only the macros that were read.
    EXPECT_EQ(std::distance(std::sregex_iterator(index.begin(), index.end(), row), std::sregex_iterator()), 8);
    EXPECT_NE(index.find("<td>WhileOut: Screen Saver &amp; Message Taker</td>"), std::string::npos);
    const std::string whileOut = Site(Page("WHILEOUT.WPM"));
    EXPECT_NE(whileOut.find("<span class=\"cmd\">{LABEL}</span><span class=\"lbl\">"), std::string::npos);
    EXPECT_NE(whileOut.find("<td>Label</td>"), std::string::npos);
    EXPECT_TRUE(SiteHas(Page(SafeFileName("WHIL&OUT.WPM"))));
}

}  // namespace
}  // namespace quillery
