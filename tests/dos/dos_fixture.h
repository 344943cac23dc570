// A sandbox with two drives, C: and D:, for the DOS services tests. The
// process starts in C:\ ; the working directory and QUILLERY_DRIVES are put
// back afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "dos/dos.h"
#include "support/sandbox.h"

namespace quillery::test {

class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedCwd_ = std::filesystem::current_path();
        if (const char* old = std::getenv("QUILLERY_DRIVES")) savedDrives_ = old;
        std::filesystem::create_directories(box_.path() / "c");
        std::filesystem::create_directories(box_.path() / "d");
        UseDrives("C=" + C() + ";D=" + D());
    }
    void TearDown() override {
        std::filesystem::current_path(savedCwd_);
        if (savedDrives_)
            setenv("QUILLERY_DRIVES", savedDrives_->c_str(), 1);
        else
            unsetenv("QUILLERY_DRIVES");
        dos::InitDrives();
    }
    // Sets QUILLERY_DRIVES, starts in the host directory cwd (C: root by
    // default) and reads the drives again.
    void UseDrives(const std::string& setting, const std::string& cwd = "") {
        setenv("QUILLERY_DRIVES", setting.c_str(), 1);
        std::filesystem::current_path(cwd.empty() ? C() : cwd);
        dos::InitDrives();
    }
    std::string C() const { return box_.Host("c"); }
    std::string D() const { return box_.Host("d"); }
    // Host path of a name under the C: root.
    std::string OnC(const std::string& name) const { return box_.Host("c/" + name); }
    void Write(const std::string& nameOnC, const std::string& bytes = "x") const { box_.WriteFile("c/" + nameOnC, bytes); }
    void MakeDir(const std::string& nameOnC) const { std::filesystem::create_directories(OnC(nameOnC)); }
    bool ExistsOnC(const std::string& name) const { return std::filesystem::exists(OnC(name)); }
    // The first bytes of a file opened by its DOS path, or "<cannot open>".
    static std::string ReadDos(const std::string& path) {
        dos::File f;
        if (f.Open(path, dos::OpenMode::Read) != dos::kOk) return "<cannot open>";
        char buffer[64];
        size_t got = 0;
        f.Read(buffer, sizeof buffer, got);
        return std::string(buffer, got);
    }

    Sandbox box_;

private:
    std::filesystem::path savedCwd_;
    std::optional<std::string> savedDrives_;
};

}  // namespace quillery::test
