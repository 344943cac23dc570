// Child programs: the command processor and programs run directly.
#include <cerrno>
#include <fstream>
#include <sys/stat.h>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// Checks child programs started through a command processor with ExecCommand or directly with
// ExecProgram. The return value tells whether the child could be started, while its exit code
// comes back in status. Small scripts on C: write their arguments or environment to a file there,
// which the test then reads from the host side. SetUp clears COMSPEC and points SHELL at /bin/sh,
// so each test begins with the same processor.
class Exec : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        // Only variables that were set are saved. TearDown unsets both before restoring, so one
        // that was absent is absent again.
        for (const char* name : {"COMSPEC", "SHELL"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        unsetenv("COMSPEC");
        setenv("SHELL", "/bin/sh", 1);
    }
    void TearDown() override {
        unsetenv("COMSPEC");
        unsetenv("SHELL");
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        DosTest::TearDown();
    }
    // An executable shell script on C:.
    void Script(const std::string& nameOnC, const std::string& body) {
        // The first line names its own interpreter, so the script runs even when SHELL points
        // nowhere.
        Write(nameOnC, "#!/bin/sh\n" + body);
        chmod(OnC(nameOnC).c_str(), 0755);
    }
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(Exec, CommandLineRunsThroughTheProcessorWithDashC) {
    int status = -1;
    ASSERT_EQ(ExecCommand("exit 3", "unused", status), kOk);
    EXPECT_EQ(status, 3);
    ASSERT_EQ(ExecCommand("echo hi > OUT.TXT", "", status), kOk);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(box_.ReadFile("c/OUT.TXT"), "hi\n");  // run in C:\, the current directory
}

TEST_F(Exec, ComspecComesBeforeShell) {
    Script("PROC.SH", "printf '%s|%s' \"$1\" \"$2\" > ARGS.TXT\n");
    setenv("COMSPEC", OnC("PROC.SH").c_str(), 1);
    // With SHELL unusable, the run can succeed only through COMSPEC. The whole line arrives as one
    // argument after -c, blank included.
    setenv("SHELL", "/nonexistent/shell", 1);
    int status = -1;
    ASSERT_EQ(ExecCommand("dir /w", "", status), kOk);
    EXPECT_EQ(box_.ReadFile("c/ARGS.TXT"), "-c|dir /w");
}

TEST_F(Exec, MissingProcessorIsDosError2) {
    setenv("COMSPEC", "/nonexistent/command.com", 1);
    int status = -1;
    EXPECT_EQ(ExecCommand("dir", "", status), kFileNotFound);
    // An empty line asks for an interactive processor and fails in the same way. No child ran, so
    // status keeps its -1.
    EXPECT_EQ(ExecCommand("", "", status), kFileNotFound);
    EXPECT_EQ(status, -1);
}

TEST_F(Exec, InteractiveShellGetsThePromptAndNoArguments) {
    // The script records the argument count and both prompt variables, so "0" proves that not even
    // -c was passed.
    Script("PROC.SH", "printf '%s|%s|%s' \"$#\" \"$PROMPT\" \"$PS1\" > ENV.TXT\n");
    setenv("COMSPEC", OnC("PROC.SH").c_str(), 1);
    const std::string prompt = "Enter 'EXIT' to return to Vellumark\r\n$P$G";
    int status = -1;
    ASSERT_EQ(ExecCommand("", prompt, status), kOk);
    EXPECT_EQ(box_.ReadFile("c/ENV.TXT"), "0|" + prompt + "|" + prompt);
}

TEST_F(Exec, ChildStartsInTheDosCurrentDirectory) {
    MakeDir("Work");
    ASSERT_EQ(ChangeDirectory("C:\\WORK"), kOk);
    int status = -1;
    ASSERT_EQ(ExecCommand("pwd > HERE.TXT", "", status), kOk);
    EXPECT_EQ(box_.ReadFile("c/Work/HERE.TXT"), std::filesystem::canonical(OnC("Work")).string() + "\n");
}

TEST_F(Exec, ProgramGetsItsArgumentsVerbatimWithoutAShell) {
    MakeDir("WP51");
    Script("WP51/ED", "printf '%s\\n' \"$@\" > ARGS.TXT\nexit 7\n");
    // A shell would act on the &, the $( ) and the ; and would squeeze the two blanks, so any trip
    // through one changes ARGS.TXT or creates INJECTED.
    const std::vector<std::string> args = {"/M", "C:\\MACROS\\W&O.WPM", "$(touch INJECTED); x", "two  blanks"};
    int status = -1;
    ASSERT_EQ(ExecProgram("C:\\WP51\\ED", args, status), kOk);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(box_.ReadFile("c/ARGS.TXT"), "/M\nC:\\MACROS\\W&O.WPM\n$(touch INJECTED); x\ntwo  blanks\n");
    EXPECT_FALSE(ExistsOnC("INJECTED"));
}

TEST_F(Exec, ProgramIsADosPathNotSearchedAlongPath) {
    int status = -1;
    // The directory WP51 is missing here, hence path not found; "sh" is looked for in C:\, which
    // exists, hence file not found.
    EXPECT_EQ(ExecProgram("C:\\WP51\\ED.EXE", {}, status), kPathNotFound);
    EXPECT_EQ(ExecProgram("sh", {"-c", "touch RAN"}, status), kFileNotFound);  // C:\sh does not exist
    EXPECT_FALSE(ExistsOnC("RAN"));
    Write("PLAIN.TXT", "not a program");
    // Without an execute bit the file is found but cannot be started.
    chmod(OnC("PLAIN.TXT").c_str(), 0644);
    EXPECT_EQ(ExecProgram("C:\\PLAIN.TXT", {}, status), kAccessDenied);
}

TEST(AvailableMemory, ComesFromMemAvailable) {
    const uint64_t k = AvailableMemoryK();
    EXPECT_GT(k, 0u);
    // MemTotal is the first entry of /proc/meminfo and is given in kilobytes, the unit compared
    // here.
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64_t total = 0;
    in >> key >> total;
    ASSERT_EQ(key, "MemTotal:");
    EXPECT_LE(k, total);
}

}  // namespace
}  // namespace quillery::test
