// Helpers of the macro tests: a sandbox whose files are named by DOS paths,
// the handlers that tests install for messages and fatal errors, and the
// number of open file descriptors.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "dos/fatal.h"
#include "macro/macro_image.h"
#include "support/macro_builder.h"
#include "support/sandbox.h"

namespace quillery::test {

// Macro file tests in a sandbox; fatal
// errors throw dos::FatalErrorThrown.
class MacroFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::InitDrives();
        previousFatal_ = dos::SetFatalHandler(dos::TestFatalHandler);
    }
    void TearDown() override {
        dos::SetFatalHandler(previousFatal_);
    }

    // Writes bytes under name in the sandbox and returns the file's DOS path.
    std::string Write(const std::string& name, const std::string& bytes) {
        WriteMacro(box.Host(name), bytes);
        return DosPath(name);
    }
    std::string DosPath(const std::string& name) const {
        std::string path;
        EXPECT_EQ(dos::FromHostPath(box.Host(name), path), dos::kOk) << name;
        return path;
    }
    std::string HostDosPath(const std::string& host) const {
        std::string path;
        EXPECT_EQ(dos::FromHostPath(host, path), dos::kOk) << host;
        return path;
    }

    Sandbox box;

private:
    dos::FatalHandler previousFatal_;
};

inline size_t OpenDescriptorCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace quillery::test
