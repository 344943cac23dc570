// Every real macro lists in every mode, with and without the cross-reference.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "list_run_fixture.h"

namespace quillery {
namespace {

using namespace test;

TEST_F(ListRunTest, EveryRealMacroListsInEveryMode) {
    const std::string dir = RealDataDir();
    if (dir.empty()) GTEST_SKIP() << "no real data";
    config.verifyOverwrite = false;
    config.lineNumbers = true;
    config.boldCommands = true;
    config.dotForSpace = true;
    config.genuineTabs = true;
    std::string outputDirectory;
    ASSERT_EQ(dos::FromHostPath(box.path().string(), outputDirectory), dos::kOk);
    outputDirectory += "\\";
    int macros = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/macros")) {
        ++macros;
        for (int mode = 0; mode <= 5; ++mode) {
            for (bool xref : {false, true}) {
                config.outputMode = static_cast<OutputMode>(mode);
                config.crossReference = xref;
                std::filesystem::remove(box.path() / "PRN.OUT");
                std::filesystem::remove(box.path() / "CLIP.OUT");
                ASSERT_EQ(dos::FromHostPath(entry.path().string(), InputFileName), dos::kOk);
                OutputFileName = ListingOutputName(InputFileName, outputDirectory);
                SCOPED_TRACE(entry.path().filename().string() + " mode " + std::to_string(mode) +
                             (xref ? " xref" : ""));
                ASSERT_EQ(ListRun(ui), ListRunResult::Listed);
                EXPECT_TRUE(messages.empty());
                const std::string stem = entry.path().stem().string() + ".LST";
                const std::string out = mode <= 2 ? box.ReadFile(stem)
                                        : mode == 5 ? box.ReadFile("PRN.OUT")
                                                    : box.ReadFile("CLIP.OUT");
                ASSERT_FALSE(out.empty());
                if (mode == 1 || mode == 2) {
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
    EXPECT_GT(macros, 0);
}

}  // namespace
}  // namespace quillery
