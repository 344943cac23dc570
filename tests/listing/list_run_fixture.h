// The fixture of listing-run tests: a sandbox of macros named by DOS paths,
// the settings of the runs, the last outcome and the count of printed files,
// fatal errors thrown, and the printer and Shell clipboard stand-ins pointed
// into the sandbox.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "dos/fatal.h"
#include "dos/fault_injection.h"
#include "settings/config_record.h"
#include "frame/shell.h"
#include "listing/destinations.h"
#include "listing/line_assembly.h"
#include "listing/list_run.h"
#include "listing/output_name.h"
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

// How a test run delivers its listing, when not to its own destination.
struct RunOptions {
    ListingDestination* redirect = nullptr;
    bool utf8Text = false;
};

class ListRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("QUILLERY_DRIVES");
        dos::InitDrives();
        previousFatal_ = dos::SetFatalHandler(dos::TestFatalHandler);
        setenv("QUILLERY_PRN", box.Host("PRN.OUT").c_str(), 1);
        setenv("QUILLERY_SHELL_CLIPBOARD", box.Host("CLIP.OUT").c_str(), 1);
        ShellDetect();
        settings.outputMode = OutputMode::DosText;
        settings.lineNumbers = false;
        settings.boldCommands = false;
        settings.dotForSpace = false;
        settings.genuineTabs = false;
        settings.crossReference = false;
        settings.verifyOverwrite = true;
    }
    void TearDown() override {
        unsetenv("QUILLERY_PRN");
        unsetenv("QUILLERY_SHELL_CLIPBOARD");
        ShellDetect();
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
    // The job that lists the sandbox file name to its LST name beside it.
    ListJob Job(const std::string& name, const RunOptions& options = {}) {
        ListJob job;
        job.InputFileName = DosPath(name);
        job.OutputFileName = ListingOutputName(job.InputFileName, "");
        job.settings = settings;
        job.runDate = kRunDate;
        job.clipboard = &clipboard;
        job.redirect = options.redirect;
        job.utf8Text = options.utf8Text;
        return job;
    }
    // Runs a job as a Print command does, counting what it printed.
    ListRunResult Run(const ListJob& job) {
        last = ListRun(job, ui);
        if (last.Printed()) ++printedCount;
        return last.result;
    }
    ListRunResult Run(const std::string& name, const RunOptions& options = {}) { return Run(Job(name, options)); }
    ListRunResult List(const std::string& name, const std::vector<Word>& body) {
        WriteMacro(name, body);
        return Run(name);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(box.path() / name); }

    Sandbox box;
    ScriptedRunUi ui;
    ConfigRecord settings;
    // The Shell clipboard of the test's Print command.
    ShellClipboardDestination clipboard;
    ListRunOutcome last;
    int printedCount = 0;

private:
    dos::FatalHandler previousFatal_;
};

// A listing-run test that injects faults (none is left on before or after
// it), with a macro whose listing takes several block writes.
class FaultInjectingListRunTest : public ListRunTest {
protected:
    void SetUp() override {
        ListRunTest::SetUp();
        dos::ClearFaults();
    }
    void TearDown() override {
        dos::ClearFaults();
        ListRunTest::TearDown();
    }
    // A macro of lines of twenty key names: 800 lines list to more than
    // 64000 bytes (two block writes), 1600 to more than the 64 KB a FIFO or
    // a small disk takes.
    void WriteBigMacro(const std::string& name = "BIG.WPM", int lines = 800) {
        std::vector<Word> body;
        for (int line = 0; line < lines; ++line) {
            for (int key = 0; key < 20; ++key) body.push_back(KeyW(code::kBoldKey));
            body.push_back(Ch('\n'));
        }
        WriteMacro(name, body);
    }
};

}  // namespace quillery::test
