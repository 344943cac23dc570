// The fixture of listing-run tests: a sandbox of macros named by DOS paths,
// the settings of one run, messages collected, fatal errors thrown, and the
// printer and Shell clipboard stand-ins pointed into the sandbox.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "dos/fatal.h"
#include "frame/config.h"
#include "frame/run_date.h"
#include "frame/shell.h"
#include "listing/line_assembly.h"
#include "listing/list_run.h"
#include "listing/output_name.h"
#include "macro/macro_file.h"
#include "scripted_run_ui.h"
#include "support/macro_builder.h"
#include "support/sandbox.h"

namespace quillery::test {

inline constexpr char kRunDate[] = "Sunday, December  5, 1993  9:05 am";

// The page header of a text listing of a macro with this file name.
inline std::string PageHeaderText(const std::string& name, int page) {
    const std::string pageText = "Page " + std::to_string(page);
    return "\f" + name + std::string(12 - name.size(), ' ') + std::string(11, ' ') + kRunDate +
           std::string(11, ' ') + std::string(11 - pageText.size(), ' ') + pageText + "\r\n" +
           std::string(80, '-') + "\r\n\r\n";
}

class ListRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("QUILLERY_DRIVES");
        dos::InitDrives();
        previousFatal_ = dos::SetFatalHandler(dos::TestFatalHandler);
        previousMessage_ = SetMacroMessageHandler([this](const std::string& text) { messages.push_back(text); });
        setenv("QUILLERY_PRN", box.Host("PRN.OUT").c_str(), 1);
        setenv("QUILLERY_SHELL_CLIPBOARD", box.Host("CLIP.OUT").c_str(), 1);
        ShellDetect();
        RunDateText = kRunDate;
        config = ConfigRecord{};
        config.outputMode = OutputMode::DosText;
        config.lineNumbers = false;
        config.boldCommands = false;
        config.dotForSpace = false;
        config.genuineTabs = false;
        config.crossReference = false;
        config.verifyOverwrite = true;
        CancelRequest = 0;
        PrintedCount = 0;
        Listing().SetClipboardFirstSave(true);
    }
    void TearDown() override {
        ReleaseMacroImage();
        unsetenv("QUILLERY_PRN");
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        ShellDetect();
        CancelRequest = 0;
        SetMacroMessageHandler(previousMessage_);
        dos::SetFatalHandler(previousFatal_);
    }

    std::string DosPath(const std::string& name) const {
        std::string path;
        EXPECT_EQ(dos::FromHostPath(box.Host(name), path), dos::kOk) << name;
        return path;
    }
    // Writes a macro with this body into the sandbox.
    void WriteMacro(const std::string& name, const std::vector<Word>& body) {
        MacroBuilder macro;
        macro.body = body;
        test::WriteMacro(box.Host(name), macro.Build());
    }
    // Lists the sandbox file name to its LST name beside it.
    ListRunResult Run(const std::string& name, const ListRunOptions& options = {}) {
        InputFileName = DosPath(name);
        OutputFileName = ListingOutputName(InputFileName, "");
        return ListRun(ui, options);
    }
    ListRunResult List(const std::string& name, const std::vector<Word>& body) {
        WriteMacro(name, body);
        return Run(name);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(box.path() / name); }

    Sandbox box;
    ScriptedRunUi ui;
    std::vector<std::string> messages;

private:
    dos::FatalHandler previousFatal_;
    MacroMessageHandler previousMessage_;
};

}  // namespace quillery::test
