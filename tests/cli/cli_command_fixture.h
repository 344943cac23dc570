// The fixture of the headless command tests: a sandbox with its own
// configuration file, drives from the working directory, a fixed clock and
// time zone, and output and message streams read back as text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "app/config_location.h"
#include "settings/config_file.h"
#include "frame/shell.h"
#include "support/macro_builder.h"
#include "support/sandbox.h"

namespace quillery::test {

// A stdio stream in memory whose text can be read afterwards.
class CapturedStream {
public:
    CapturedStream() : file_(std::tmpfile()) {}
    ~CapturedStream() { std::fclose(file_); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* get() { return file_; }
    std::string Text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
        return text;
    }

private:
    std::FILE* file_;
};

class CliCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        std::filesystem::current_path(box.path());
        unsetenv("QUILLERY_DRIVES");
        dos::InitDrives();
        setenv("QUILLERY_CONFIG", box.Host("QUILLERY.CFG").c_str(), 1);
        setenv("SOURCE_DATE_EPOCH", "755000000", 1);  // Saturday, 4 December 1993, 10:13:20 UTC
        if (const char* tz = std::getenv("TZ")) previousTz_ = tz;
        hadTz_ = std::getenv("TZ") != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        unsetenv("QUILLERY_PRN");
    }
    void TearDown() override {
        std::filesystem::current_path(previousDir_);
        if (hadTz_) {
            setenv("TZ", previousTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        unsetenv("QUILLERY_CONFIG");
        unsetenv("SOURCE_DATE_EPOCH");
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        unsetenv("QUILLERY_PRN");
        ShellDetect();
    }

    void WriteMacro(const std::string& name, const std::vector<Word>& body, const std::string& description = "") {
        MacroBuilder macro;
        macro.body = body;
        macro.descriptions = {description};
        test::WriteMacro(box.Host(name), macro.Build());
    }
    // Writes the configuration file with the defaults changed by change.
    template <typename Change>
    void WriteConfig(Change change) {
        ConfigRecord config;
        change(config);
        SaveConfig(ConfigFilePath(), config);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(box.path() / name); }

    Sandbox box;
    CapturedStream out;
    CapturedStream err;

private:
    std::filesystem::path previousDir_;
    std::string previousTz_;
    bool hadTz_ = false;
};

}  // namespace quillery::test
