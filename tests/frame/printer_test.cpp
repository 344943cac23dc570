#include "frame/printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "dos/dos.h"
#include "dos/fault_injection.h"
#include "support/sandbox.h"

using namespace quillery;
using quillery::test::Sandbox;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(Printer, FileGetsRawBytesAppended) {
    Sandbox box;
    box.WriteFile("prn.txt", "before\n");
    ScopedEnv prn("QUILLERY_PRN", box.Host("prn.txt").c_str());
    for (int job = 0; job < 2; ++job) {
        PrinterDevice printer;
        ASSERT_EQ(printer.Open(), 0);
        EXPECT_TRUE(printer.IsOpen());
        EXPECT_TRUE(printer.WriteText("\xC4\xF9 line\r\n"));
        EXPECT_TRUE(printer.NewPage());
        EXPECT_EQ(printer.Close(), 0);
        EXPECT_FALSE(printer.IsOpen());
    }
    EXPECT_EQ(box.ReadFile("prn.txt"), "before\n\xC4\xF9 line\r\n\f\xC4\xF9 line\r\n\f");
}

// A signal that ends the program while a printer file is written leaves the
// file as it was before the job (one the job made is removed); the program
// still ends by that signal.
TEST(Printer, ASignalDuringAJobUndoesItsAppend) {
    GTEST_FLAG_SET(death_test_style, "fast");
    Sandbox box;
    box.WriteFile("prn.txt", "before\n");
    for (const char* name : {"prn.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        ScopedEnv prn("QUILLERY_PRN", box.Host(name).c_str());
        EXPECT_EXIT(
            {
                PrinterDevice printer;
                if (printer.Open() == 0 && printer.WriteText("half a job")) raise(SIGTERM);
                std::_Exit(0);
            },
            testing::KilledBySignal(SIGTERM), "");
    }
    EXPECT_EQ(box.ReadFile("prn.txt"), "before\n");
    EXPECT_FALSE(std::filesystem::exists(box.Host("new.txt")));
}

// The printer's calls go through the DOS layer's fault injection: a failing
// open is a file that cannot be opened, a failing write or close a failed
// job, and the printer file is left as it was.
TEST(Printer, EveryFailingCallOfAPrinterFileIsReportedAndLeavesItAsItWas) {
    Sandbox box;
    box.WriteFile("prn.txt", "before\n");
    ScopedEnv prn("QUILLERY_PRN", box.Host("prn.txt").c_str());
    {
        dos::ClearFaults();
        dos::InjectFault(dos::FaultCall::Open, 1, dos::kAccessDenied);
        PrinterDevice printer;
        EXPECT_EQ(printer.Open(), printer_status::kCannotOpen);
    }
    for (const dos::FaultCall call : {dos::FaultCall::Write, dos::FaultCall::Close}) {
        SCOPED_TRACE(static_cast<int>(call));
        dos::ClearFaults();
        dos::InjectFault(call, 1, dos::kAccessDenied);
        PrinterDevice printer;
        ASSERT_EQ(printer.Open(), 0);
        printer.WriteText("page\r\n");
        EXPECT_EQ(printer.Close(), printer_status::kWriteFailed);
        if (call == dos::FaultCall::Write) EXPECT_EQ(box.ReadFile("prn.txt"), "before\n");
    }
    dos::ClearFaults();
}

TEST(Printer, PipedCommandGetsUtf8WithLayoutKept) {
    Sandbox box;
    const std::string command = "|cat > '" + box.Host("out.txt") + "'";
    ScopedEnv prn("QUILLERY_PRN", command.c_str());
    PrinterDevice printer;
    ASSERT_EQ(printer.Open(), 0);
    EXPECT_TRUE(printer.WriteText("\xC9\xCD\xBB\tA\x1B\r\n"));
    EXPECT_TRUE(printer.NewPage());
    EXPECT_EQ(printer.Close(), 0);
    // The escape byte arrives as its glyph, never as an escape.
    EXPECT_EQ(box.ReadFile("out.txt"), "\u2554\u2550\u2557\tA\u2190\r\n\f");
}

TEST(Printer, CommandThatStopsReadingFailsWithoutKillingUs) {
    ScopedEnv prn("QUILLERY_PRN", "|exit 3");
    PrinterDevice printer;
    ASSERT_EQ(printer.Open(), 0);
    // Far more than a pipe holds, so the write meets the closed pipe.
    const std::string block(1 << 20, 'x');
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) ok = printer.WriteText(block);
    EXPECT_FALSE(ok);
    const uint16_t status = printer.Close();
    EXPECT_NE(status, 0);
    EXPECT_FALSE(PrinterDevice::StatusText(status).empty());
}

TEST(Printer, CommandExitStatusIsReported) {
    ScopedEnv prn("QUILLERY_PRN", "|cat > /dev/null; exit 7");
    PrinterDevice printer;
    ASSERT_EQ(printer.Open(), 0);
    EXPECT_TRUE(printer.WriteText("text"));
    const uint16_t status = printer.Close();
    EXPECT_EQ(status, printer_status::kCommandExit + 7);
    EXPECT_EQ(PrinterDevice::StatusText(status), "The printer command failed with exit status 7");
}

TEST(Printer, FailuresToOpen) {
    Sandbox box;
    {
        // No setting and no lp anywhere on the PATH.
        ScopedEnv prn("QUILLERY_PRN", nullptr);
        ScopedEnv path("PATH", box.Host("nothing-here").c_str());
        PrinterDevice printer;
        const uint16_t status = printer.Open();
        EXPECT_EQ(status, printer_status::kNoPrinter);
        EXPECT_FALSE(printer.IsOpen());
        EXPECT_NE(PrinterDevice::StatusText(status).find("QUILLERY_PRN"), std::string::npos);
        EXPECT_FALSE(printer.WriteText("x"));
    }
    {
        ScopedEnv prn("QUILLERY_PRN", box.Host("no-such-dir/prn").c_str());
        PrinterDevice printer;
        EXPECT_EQ(printer.Open(), printer_status::kCannotOpen);
        EXPECT_FALSE(printer.IsOpen());
    }
}

TEST(Printer, UnsetUsesLpFromThePath) {
    Sandbox box;
    // A stand-in lp that keeps what it is given.
    box.WriteFile("bin/lp", "#!/bin/sh\ncat > \"$LP_OUT\"\n");
    std::filesystem::permissions(box.Host("bin/lp"), std::filesystem::perms::owner_all);
    ScopedEnv prn("QUILLERY_PRN", nullptr);
    ScopedEnv path("PATH", (box.Host("bin") + ":/usr/bin:/bin").c_str());
    ScopedEnv out("LP_OUT", box.Host("lp.txt").c_str());
    PrinterDevice printer;
    ASSERT_EQ(printer.Open(), 0);
    EXPECT_TRUE(printer.WriteText("\xFA"));
    EXPECT_EQ(printer.Close(), 0);
    EXPECT_EQ(box.ReadFile("lp.txt"), "\u00B7");
}
