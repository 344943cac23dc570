// Where the program's configuration file lives, and the program's settings
// read from it and written back to it.
#include "app/config_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/config_file.h"
#include "support/sandbox.h"

namespace quillery {
namespace {

TEST(ConfigLocation, QuilleryConfigNamesTheFile) {
    test::Sandbox box;
    setenv("QUILLERY_CONFIG", box.Host("MY.CFG").c_str(), 1);
    EXPECT_EQ(ConfigFilePath(), box.Host("MY.CFG"));
    ConfigRecord settings;
    settings.editorName = "ME.EXE";
    SaveProgramConfig(settings);
    EXPECT_EQ(box.ReadFile("MY.CFG"), ConfigText(settings));
    EXPECT_EQ(LoadProgramConfig(), settings);
    unsetenv("QUILLERY_CONFIG");
}

TEST(ConfigLocation, FileBesideTheProgramWhenNoneIsGiven) {
    // The test program's own directory is writable, so the file goes beside it.
    unsetenv("QUILLERY_CONFIG");
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(ConfigFilePath(), (exeDir / "QUILLERY.CFG").string());
}

}  // namespace
}  // namespace quillery
