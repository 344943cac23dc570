// Every real macro lists in every mode, with and without the cross-reference,
// and runs of characters list as word by word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture_destination.h"
#include "list_run_fixture.h"

namespace quillery {
namespace {

using namespace test;

// Lists each macro twelve times, six modes with the cross-reference off and on, and checks only
// marks that hold for whatever the macro contains. Without a real data folder the test skips.
TEST_F(ListRunTest, EveryRealMacroListsInEveryMode) {
    const std::string dir = RealDataDir();
    if (dir.empty()) GTEST_SKIP() << "no real data";
    // The .LST file of a macro is not removed between rounds, so later rounds list onto one that
    // already exists.
    settings.verifyOverwrite = false;
    settings.lineNumbers = true;
    settings.boldCommands = true;
    settings.dotForSpace = true;
    settings.genuineTabs = true;
    std::string outputDirectory;
    ASSERT_EQ(dos::FromHostPath(box.path().string(), outputDirectory), dos::kOk);
    outputDirectory += "\\";
    int macros = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/macros")) {
        ++macros;
        for (int mode = 0; mode <= 5; ++mode) {
            for (bool xref : {false, true}) {
                settings.outputMode = static_cast<OutputMode>(mode);
                settings.crossReference = xref;
                // A round must not read what the one before it left, or the check for empty output
                // would pass on stale bytes. Removing a file that does not exist is no error, so
                // the first round needs no special case.
                std::filesystem::remove(box.path() / "PRN.OUT");
                std::filesystem::remove(box.path() / "CLIP.OUT");
                ListJob job = Job("UNUSED");
                ASSERT_EQ(dos::FromHostPath(entry.path().string(), job.InputFileName), dos::kOk);
                job.OutputFileName = ListingOutputName(job.InputFileName, outputDirectory);
                SCOPED_TRACE(entry.path().filename().string() + " mode " + std::to_string(mode) +
                             (xref ? " xref" : ""));
                ASSERT_EQ(Run(job), ListRunResult::Listed) << last.message;
                const std::string stem = entry.path().stem().string() + ".LST";
                // Modes 0 to 2 leave their output in the .LST file, 5 in PRN.OUT, 3 and 4 in
                // CLIP.OUT.
                const std::string out = mode <= 2 ? box.ReadFile(stem)
                                        : mode == 5 ? box.ReadFile("PRN.OUT")
                                                    : box.ReadFile("CLIP.OUT");
                ASSERT_FALSE(out.empty());
                if (mode == 1 || mode == 2) {
                    // 1052 is 447 + 212 + 383 + 10: prefix, one tab set, document codes and left
                    // justification. More than that means something follows the smallest start
                    // with a tab set.
                    EXPECT_GT(out.size(), 1052u);
                    EXPECT_EQ(out.substr(0, 4), "\xFFWPC");
                }
                if (mode == 0 || mode == 5) {
                    EXPECT_EQ(out.back(), '\f');
                }
                if (xref) {
                    EXPECT_NE(out.find("Variable           Type   Line Number(s)"), std::string::npos);
                }
            }
        }
    }
    // An empty macros folder would run no round at all and must not count as a pass.
    EXPECT_GT(macros, 0);
}

// A run that cannot be cancelled takes plain characters in runs; its bytes
// are those of the word-by-word run in every mode and with every switch.
TEST_F(ListRunTest, RunsOfCharactersGiveTheBytesOfWordByWord) {
    // The real macros join in where they exist; LONG.WPM is added in either case, so the
    // comparison runs without them too.
    std::vector<std::string> macros;
    if (const std::string dir = RealDataDir(); !dir.empty()) {
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/macros")) macros.push_back(entry.path());
    }
    // Lines longer than the flush point, between names that fill the line.
    WriteMacro("LONG.WPM", Join({Text(std::string(250, 'a') + " b\n"), {KeyW(code::kBoldKey)},
                                 Text(std::string(300, 'c') + "~d e\n"), {Cmd(code::kAssign)}, Text("x y~ z")}));
    macros.push_back(box.Host("LONG.WPM"));
    ListRunUi headless;
    for (const std::string& macro : macros) {
        for (int mode = 0; mode <= 5; ++mode) {
            // Four combinations stand for all sixteen: none, line numbers, dots with
            // cross-reference, and line numbers with cross-reference and bold. Each switch is thus
            // on at least once and off at least once.
            for (int switches = 0; switches < 4; ++switches) {
                settings.outputMode = static_cast<OutputMode>(mode);
                settings.lineNumbers = switches == 1 || switches == 3;
                settings.dotForSpace = switches == 2;
                settings.crossReference = switches >= 2;
                settings.boldCommands = switches == 3;
                SCOPED_TRACE(macro + " mode " + std::to_string(mode) + " switches " + std::to_string(switches));
                ListJob job = Job("UNUSED");
                ASSERT_EQ(dos::FromHostPath(macro, job.InputFileName), dos::kOk);
                // Both runs use the same job and settings and differ only in the ui and the
                // destination, so a difference in bytes comes from the way characters are taken.
                CaptureDestination wordByWord, inRuns;
                job.redirect = &wordByWord;
                ASSERT_EQ(Run(job), ListRunResult::Listed);
                job.redirect = &inRuns;
                ASSERT_EQ(ListRun(job, headless).result, ListRunResult::Listed);
                EXPECT_EQ(inRuns.All(), wordByWord.All());
            }
        }
    }
}

}  // namespace
}  // namespace quillery
