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
#include "macro/macro_messages.h"
#include "support/macro_builder.h"
#include "support/sandbox.h"

namespace quillery::test {

// Collects the messages of the macro layer instead of showing them; fatal
// errors throw dos::FatalErrorThrown.
class MacroFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::InitDrives();
        previousFatal_ = dos::SetFatalHandler(dos::TestFatalHandler);
        previousMessage_ = SetMacroMessageHandler([this](const std::string& text) { messages.push_back(text); });
        previousBell_ = SetMacroBellHandler([this] { ++bells; });
    }
    void TearDown() override {
        SetMacroBellHandler(previousBell_);
        SetMacroMessageHandler(previousMessage_);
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
    std::vector<std::string> messages;
    int bells = 0;

private:
    dos::FatalHandler previousFatal_;
    MacroMessageHandler previousMessage_;
    MacroBellHandler previousBell_;
};

inline size_t OpenDescriptorCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace quillery::test
