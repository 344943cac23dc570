// Finding data files from the executable's place: beside it first, then in
// the data directory of the tree it is installed in.
#include "ui/program_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/sandbox.h"

namespace quillery::ui {
namespace {

namespace fs = std::filesystem;

// A name no configured prefix holds, so only the sandbox can answer.
constexpr char kName[] = "QUILLERY-LOCATION-TEST.HLP";

class InstalledTree : public ::testing::Test {
protected:
    test::Sandbox box;
    const std::string bin = box.Host("usr/bin");
    const std::string data = DataDirectoryBeside(bin);
    void SetUp() override { fs::create_directories(bin); }
};

TEST_F(InstalledTree, DataDirectoryLiesInTheSameTreeOutsideTheProgramDirectory) {
    const fs::path relative = fs::path(data).lexically_relative(box.path());
    EXPECT_FALSE(relative.empty());
    EXPECT_NE(*relative.begin(), "..");
    EXPECT_NE(fs::path(data).parent_path(), fs::path(bin));
    EXPECT_EQ(fs::path(data).filename(), "quillery");
    EXPECT_EQ(DataDirectoryBeside(""), "");
}

TEST_F(InstalledTree, FileBesideTheProgramComesBeforeTheDataDirectory) {
    box.WriteFile(fs::path(data).lexically_relative(box.path()).string() + "/" + kName, "data");
    EXPECT_EQ(LocateDataFile(bin, kName), data + "/" + kName);
    box.WriteFile(std::string("usr/bin/") + kName, "beside");
    EXPECT_EQ(LocateDataFile(bin, kName), bin + "/" + kName);
}

TEST_F(InstalledTree, MissingEverywhereGivesThePathBesideTheProgram) {
    EXPECT_EQ(LocateDataFile(bin, kName), bin + "/" + kName);
    // A directory of that name is no file.
    fs::create_directories(fs::path(data) / kName);
    EXPECT_EQ(LocateDataFile(bin, kName), bin + "/" + kName);
}

TEST_F(InstalledTree, InstalledOnlyWhenTheDataDirectoryExists) {
    EXPECT_FALSE(RunsFromInstalledTree(bin));
    fs::create_directories(data);
    EXPECT_TRUE(RunsFromInstalledTree(bin));
    EXPECT_FALSE(RunsFromInstalledTree(""));
}

TEST(ProgramLocation, ExecutableDirectoryHoldsTheRunningProgram) {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(ExecutableDirectory(), exe.parent_path().string());
}

}  // namespace
}  // namespace quillery::ui
