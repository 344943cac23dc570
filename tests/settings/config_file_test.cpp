// The configuration file: defaults, the byte-level load rules, a save that
// never loses the previous file, and every host call of both open to faults.
#include "settings/config_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/fault_injection.h"
#include "support/sandbox.h"

namespace quillery {
namespace {

// Runs LoadConfig and SaveConfig on a real QUILLERY.CFG in a sandbox. Load tests mostly write a
// changed copy of the default lines and check the fields that come back; save tests compare the
// bytes on disk. The fixture's config carries the settings between the two. Failures come from the
// host itself, through size limits, permissions, pipes and links, or from faults injected into the
// DOS layer. After a failed save the old file must be unchanged, with no temporary file beside it
// where the test looks for one.
const std::string kDefaultFile =
    "60\r\n\r\nED.EXE\r\n\r\n\r\n2\r\n2\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n0\r\n3\r\n1\r\n1\r\n";

// The lines of the default file, so that a case can change one of them.
std::vector<std::string> DefaultLines() {
    // By index from 0: 0 is the reserved number, 1 to 4 are the texts (output directory, editor
    // name, location and options), 5 the tab set, 6 the output mode, 7 to 13 the switches from
    // verifyExit to crossReference, 14 the sort order, 15 the header font size and 16 the display
    // mode.
    return {"60", "", "ED.EXE", "", "", "2", "2", "1", "1", "1", "1", "1", "1", "0", "3", "1", "1"};
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

class ConfigFile : public ::testing::Test {
protected:
    // Faults are set through free functions, not on this object, so a test that ends early would
    // otherwise pass them on to the next one.
    void TearDown() override { dos::ClearFaults(); }

    std::string Path() const { return box.Host("QUILLERY.CFG"); }
    // LoadConfig gets only the path, so nothing of the earlier config carries over into the
    // result.
    void Load(const std::string& bytes) {
        box.WriteFile("QUILLERY.CFG", bytes);
        config = LoadConfig(Path());
    }
    // A failed save is recorded, but the file is read all the same, so the caller's comparison
    // still shows what is on disk.
    std::string Saved() {
        EXPECT_EQ(SaveConfig(Path(), config), dos::kOk);
        return box.ReadFile("QUILLERY.CFG");
    }

    test::Sandbox box;
    ConfigRecord config;
};

TEST_F(ConfigFile, MissingFileKeepsTheDefaultsAndSavesThem) {
    config = LoadConfig(Path());
    EXPECT_EQ(config, ConfigRecord{});
    EXPECT_EQ(Saved(), kDefaultFile);
}

TEST_F(ConfigFile, DirectoryInPlaceOfTheFileKeepsTheDefaults) {
    std::filesystem::create_directory(box.Host("QUILLERY.CFG"));
    config = LoadConfig(Path());
    EXPECT_EQ(config, ConfigRecord{});
}

// How a load in a child process ended: "defaults", "changed" (some setting
// differs from the defaults) or "blocked" (no return within ten seconds; an
// open or a read that waits forever is the fault looked for, not the speed).
std::string LoadInAChild(const std::string& path) {
    // A load that blocks cannot be given up from within its own thread; a child process can be
    // killed.
    const pid_t child = fork();
    if (child == 0) {
        // _exit skips the exit handlers and the flushing of output buffers copied from the parent,
        // so the child adds nothing to the test output.
        _exit(LoadConfig(path) == ConfigRecord{} ? 0 : 1);
    }
    // 1000 tries of 10 ms make the ten seconds. WNOHANG lets waitpid return at once while the
    // child still runs.
    for (int tries = 0; tries < 1000; ++tries) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            // A child ended by a signal has no exit status to read, which gives a fourth answer
            // besides the three above.
            if (!WIFEXITED(status)) return "crashed";
            return WEXITSTATUS(status) == 0 ? "defaults" : "changed";
        }
        usleep(10'000);
    }
    kill(child, SIGKILL);
    // Collects the killed child, which would otherwise stay as a zombie.
    waitpid(child, nullptr, 0);
    return "blocked";
}

// Only a regular file is read: a pipe or a device at the path gives the
// defaults at once, even when it has settings to give or never ends.
TEST_F(ConfigFile, PipeOrDeviceInPlaceOfTheFileGivesTheDefaultsAtOnce) {
    const std::string path = box.Host("QUILLERY.CFG");
    struct Case {
        std::string what;
        std::function<void()> make;
    };
    // Stays -1 unless a case opens a writer. The lambdas capture by reference, so the loop below
    // sees the descriptor and can close it.
    int writer = -1;
    const Case cases[] = {
        {"a pipe without a writer", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a pipe holding settings, its writer still open",
         [&] {
             ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
             // On Linux a pipe opened for both reading and writing needs no other end; a
             // non-blocking open for writing alone would fail without a reader.
             writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
             ASSERT_GE(writer, 0);
             std::vector<std::string> lines = DefaultLines();
             // This differs from the default, so a load that read the pipe would be answered with
             // "changed".
             lines[6] = "1";  // DOS Text
             const std::string bytes = JoinCrLf(lines);
             ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
         }},
        {"a link to /dev/null", [&] { std::filesystem::create_symlink("/dev/null", path); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not its target, so the device of an earlier round is
        // untouched. Having nothing to remove, as in the first round, is no error.
        std::filesystem::remove(path);
        c.make();
        EXPECT_EQ(LoadInAChild(path), "defaults");
        // Closed only after the load, because a pipe loses its unread bytes once its last
        // descriptor is closed.
        if (writer >= 0) close(writer);
        writer = -1;
    }
}

TEST_F(ConfigFile, EveryFieldSurvivesASaveAndALoad) {
    config.reservedNumber = 7;
    config.outputDirectory = "C:\\OUT\\";
    config.editorName = "ME.EXE";
    config.editorLocation = "C:\\WP51\\";
    config.editorOptions = "/nc /x";
    config.tabSet = 1;
    config.outputMode = OutputMode::Printer;
    config.verifyExit = false;
    config.verifyOverwrite = true;
    config.lineNumbers = false;
    config.boldCommands = true;
    config.dotForSpace = false;
    config.genuineTabs = false;
    config.crossReference = true;
    config.sortOrder = SortOrder::Description;
    config.headerFontSize = HeaderFontSize::Large;
    config.displayMode = DisplayMode::Long;
    const ConfigRecord written = config;
    // Switches are written as 0 or 1 and enumerations as their numbers: Printer is 6, Description
    // 6, Large 3 and Long 2.
    EXPECT_EQ(Saved(), "7\r\nC:\\OUT\\\r\nME.EXE\r\nC:\\WP51\\\r\n/nc /x\r\n1\r\n6\r\n0\r\n1\r\n0\r\n"
                       "1\r\n0\r\n0\r\n1\r\n6\r\n3\r\n2\r\n");
    config = ConfigRecord{};
    config = LoadConfig(Path());
    EXPECT_EQ(config, written);
}

// One line of the default file replaced; the check looks at what it changes.
struct LineCase {
    const char* name;
    int line;  // 1-based
    std::string text;
    std::function<void(const ConfigRecord&)> check;
};

TEST_F(ConfigFile, OneChangedLine) {
    // A number outside an enumeration keeps the default, so output mode 9 stays WP Doc. A switch
    // holding 2 is false. The reserved number keeps 8 bits: 300 - 256 = 44, and -1 becomes 255.
    const std::vector<LineCase> cases = {
        {"verifyExit 2 is false", 8, "2", [](const ConfigRecord& c) { EXPECT_FALSE(c.verifyExit); }},
        {"verifyOverwrite 0", 9, "0", [](const ConfigRecord& c) {
             EXPECT_FALSE(c.verifyOverwrite);
             // The line before still holds 1, so a value read into the neighbouring field would
             // show here.
             EXPECT_TRUE(c.verifyExit);
         }},
        {"outputMode 0 keeps WP Doc", 7, "0",
         [](const ConfigRecord& c) { EXPECT_EQ(c.outputMode, OutputMode::WPDoc); }},
        {"outputMode 9 keeps WP Doc", 7, "9",
         [](const ConfigRecord& c) { EXPECT_EQ(c.outputMode, OutputMode::WPDoc); }},
        {"outputMode 4 is Clipboard Append", 7, "4",
         [](const ConfigRecord& c) { EXPECT_EQ(c.outputMode, OutputMode::ClipboardAppend); }},
        {"outputMode 1 is DOS Text", 7, "1",
         [](const ConfigRecord& c) { EXPECT_EQ(c.outputMode, OutputMode::DosText); }},
        {"reservedNumber 300 keeps the low 8 bits", 1, "300",
         [](const ConfigRecord& c) { EXPECT_EQ(c.reservedNumber, 44); }},
        {"reservedNumber -1", 1, "-1", [](const ConfigRecord& c) { EXPECT_EQ(c.reservedNumber, 255); }},
        {"tabSet 0 is kept", 6, "0", [](const ConfigRecord& c) { EXPECT_EQ(c.tabSet, 0); }},
        {"headerFontSize 2 is Small", 16, "2", [](const ConfigRecord& c) {
             EXPECT_EQ(c.headerFontSize, HeaderFontSize::Small);
         }},
        {"headerFontSize 4 keeps Fine", 16, "4",
         [](const ConfigRecord& c) { EXPECT_EQ(c.headerFontSize, HeaderFontSize::Fine); }},
        {"sortOrder 5 is DateTime", 15, "5",
         [](const ConfigRecord& c) { EXPECT_EQ(c.sortOrder, SortOrder::DateTime); }},
        {"sortOrder 7 keeps Extension", 15, "7",
         [](const ConfigRecord& c) { EXPECT_EQ(c.sortOrder, SortOrder::Extension); }},
        {"displayMode 2 is Long", 17, "2",
         [](const ConfigRecord& c) { EXPECT_EQ(c.displayMode, DisplayMode::Long); }},
        {"displayMode 3 keeps Short", 17, "3",
         [](const ConfigRecord& c) { EXPECT_EQ(c.displayMode, DisplayMode::Short); }},
        {"blanks around a number and words after it", 10, " \t 0 lines", [](const ConfigRecord& c) {
             // Blanks before the number are skipped and the blank after it ends it, giving 0. The
             // word left over is dropped with its line, so the next switch still reads its own 1.
             EXPECT_FALSE(c.lineNumbers);
             EXPECT_TRUE(c.boldCommands);
         }},
        {"leading zeros and a plus sign", 15, "+0006",
         [](const ConfigRecord& c) { EXPECT_EQ(c.sortOrder, SortOrder::Description); }},
        {"output directory without its backslash is not corrected", 2, "C:\\OUT",
         [](const ConfigRecord& c) { EXPECT_EQ(c.outputDirectory, "C:\\OUT"); }},
        {"a text keeps its blanks", 5, "  /a  ",
         [](const ConfigRecord& c) { EXPECT_EQ(c.editorOptions, "  /a  "); }},
        {"line 3 of 300 characters", 3, std::string(300, 'E'), [](const ConfigRecord& c) {
             // The text is cut at 255 characters and the other 45 are dropped. They do not spill
             // into the next line, so the location stays empty and the tab set is still 2.
             EXPECT_EQ(c.editorName, std::string(255, 'E'));
             EXPECT_EQ(c.editorLocation, "");
             EXPECT_EQ(c.tabSet, 2);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto lines = DefaultLines();
        lines[static_cast<size_t>(k.line - 1)] = k.text;
        config = ConfigRecord{};
        Load(JoinCrLf(lines));
        k.check(config);
    }
}

TEST_F(ConfigFile, OutOfRangeReservedNumberIsWrittenBackAsItsLowByte) {
    auto lines = DefaultLines();
    lines[0] = "300";
    Load(JoinCrLf(lines));
    lines[0] = "44";
    EXPECT_EQ(Saved(), JoinCrLf(lines));
}

TEST_F(ConfigFile, FiveLinesKeepTheTextsAndClearTheRest) {
    Load("60\r\nC:\\OUT\\\r\nME.EXE\r\nC:\\WP\\\r\n/m\r\n");
    EXPECT_EQ(config.editorName, "ME.EXE");
    EXPECT_EQ(config.editorLocation, "C:\\WP\\");
    EXPECT_EQ(config.editorOptions, "/m");
    EXPECT_EQ(config.outputDirectory, "C:\\OUT\\");
    // Past the end of the file, numbers read as 0 and switches as false. The enumerations keep
    // their defaults, as the output mode does when its line holds 0.
    EXPECT_EQ(config.tabSet, 0);
    EXPECT_FALSE(config.verifyExit);
    EXPECT_FALSE(config.verifyOverwrite);
    EXPECT_FALSE(config.lineNumbers);
    EXPECT_FALSE(config.boldCommands);
    EXPECT_FALSE(config.dotForSpace);
    EXPECT_FALSE(config.genuineTabs);
    EXPECT_FALSE(config.crossReference);
    EXPECT_EQ(config.outputMode, OutputMode::WPDoc);
    EXPECT_EQ(config.sortOrder, SortOrder::Extension);
    EXPECT_EQ(config.headerFontSize, HeaderFontSize::Fine);
    EXPECT_EQ(config.displayMode, DisplayMode::Short);
}

TEST_F(ConfigFile, EmptyFileClearsTextsAndSwitches) {
    Load("");
    // Starts from the defaults and clears only what differs: the other texts are already empty and
    // crossReference is already false. The enumerations keep their defaults.
    ConfigRecord expected;
    expected.reservedNumber = 0;
    expected.editorName = "";
    expected.tabSet = 0;
    expected.verifyExit = expected.verifyOverwrite = expected.lineNumbers = false;
    expected.boldCommands = expected.dotForSpace = expected.genuineTabs = false;
    EXPECT_EQ(config, expected);
}

TEST_F(ConfigFile, EmptyLineWhereANumberIsDueShiftsTheRestDown) {
    // Line 6 is empty: tabSet comes from line 7, and so on one line down.
    Load(JoinCrLf({"60", "", "ED.EXE", "", "", "", "1", "3", "0", "1", "0", "1", "0", "1", "1", "5",
                   "2", "2"}));
    // A number is looked for past empty lines, while an empty line where a text is due is simply
    // an empty text. The list has 18 lines, one more than the default file, so the display mode
    // still finds a value after the shift.
    EXPECT_EQ(config.tabSet, 1);
    EXPECT_EQ(config.outputMode, OutputMode::Presentation);
    EXPECT_FALSE(config.verifyExit);
    EXPECT_TRUE(config.verifyOverwrite);
    EXPECT_FALSE(config.lineNumbers);
    EXPECT_TRUE(config.boldCommands);
    EXPECT_FALSE(config.dotForSpace);
    EXPECT_TRUE(config.genuineTabs);
    EXPECT_TRUE(config.crossReference);
    EXPECT_EQ(config.sortOrder, SortOrder::DateTime);
    EXPECT_EQ(config.headerFontSize, HeaderFontSize::Small);
    EXPECT_EQ(config.displayMode, DisplayMode::Long);
}

TEST_F(ConfigFile, InvalidNumberEmptiesEveryLaterValue) {
    struct Case {
        const char* line1;
        bool poisons;
        uint8_t reserved;
    };
    // A number must fit in 16 signed bits: 32767 passes and leaves its low byte 0xFF, while 32768
    // fails. A blank may follow it but a letter may not, so "12 and more" is 12 and "3x" is
    // invalid. In the last case the cut falls between the 1 and the 7.
    const Case cases[] = {
        {"abc", true, 0},     {"3x", true, 0},          {"40000", true, 0}, {"-", true, 0},
        {"32768", true, 0},   {"32767", false, 0xFF},   {"-32768", false, 0},
        {"12 and more", false, 12},
        {"000000000000000000000000000000017", false, 1},  // only the first 32 bytes count
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.line1);
        auto lines = DefaultLines();
        lines[0] = k.line1;
        lines[2] = "ME.EXE";
        config = ConfigRecord{};
        Load(JoinCrLf(lines));
        EXPECT_EQ(config.reservedNumber, k.reserved);
        EXPECT_EQ(config.editorName, k.poisons ? "" : "ME.EXE");
        EXPECT_EQ(config.tabSet, k.poisons ? 0 : 2);
        EXPECT_EQ(config.verifyExit, !k.poisons);
        EXPECT_EQ(config.outputMode, OutputMode::WPDoc);
    }
}

TEST_F(ConfigFile, InvalidNumberLaterOnKeepsWhatCameBefore) {
    auto lines = DefaultLines();
    lines[2] = "ME.EXE";
    lines[7] = "0";    // verifyExit
    lines[9] = "yes";  // lineNumbers: invalid
    lines[14] = "6";   // sortOrder would be Description
    Load(JoinCrLf(lines));
    EXPECT_EQ(config.editorName, "ME.EXE");
    EXPECT_FALSE(config.verifyExit);
    EXPECT_TRUE(config.verifyOverwrite);
    EXPECT_FALSE(config.lineNumbers);
    EXPECT_FALSE(config.boldCommands);
    EXPECT_EQ(config.sortOrder, SortOrder::Extension);
}

TEST_F(ConfigFile, ControlZEndsTheFile) {
    // 0x1A is Control-Z, the DOS end-of-text mark. It cuts the editor name to ME, and the lines
    // after it are not read. The period ends the hex escape; a hex digit in its place would be
    // taken into it.
    Load("60\r\nC:\\OUT\\\r\nME\x1A.EXE\r\n\r\n\r\n2\r\n2\r\n1\r\n");
    EXPECT_EQ(config.outputDirectory, "C:\\OUT\\");
    EXPECT_EQ(config.editorName, "ME");
    EXPECT_EQ(config.editorLocation, "");
    EXPECT_EQ(config.tabSet, 0);
    EXPECT_FALSE(config.verifyExit);
}

TEST_F(ConfigFile, LineFeedAloneEndsALine) {
    std::string file;
    for (const auto& l : DefaultLines()) file += l + "\n";
    Load(file);
    EXPECT_EQ(config, ConfigRecord{});
}

TEST_F(ConfigFile, MalformedFilesLoadWithoutHarm) {
    // The fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 rng(1993);
    std::string garbage(100000, '\0');
    for (auto& b : garbage) b = static_cast<char>(rng() % 256);
    const std::string inputs[] = {
        garbage,
        std::string(2'000'000, 'x'),                        // one huge line, no line end
        "1\r\n" + std::string(1'000'000, 'D') + "\r\n" + std::string(70000, 'E'),
        std::string(5000, '\r') + std::string(5000, '\n'),
    };
    for (const auto& bytes : inputs) {
        config = ConfigRecord{};
        Load(bytes);
        EXPECT_LE(config.outputDirectory.size(), 255u);
        EXPECT_LE(config.editorName.size(), 255u);
        EXPECT_LE(config.editorLocation.size(), 255u);
        EXPECT_LE(config.editorOptions.size(), 255u);
    }
    // config still holds the load of the last input, the carriage returns followed by line feeds.
    EXPECT_EQ(config.outputDirectory, "");  // only blanks and line ends
}

TEST_F(ConfigFile, HugeLineTwoLoadsItsFirst255Bytes) {
    Load("1\r\n" + std::string(1'000'000, 'D') + "\r\nME.EXE\r\n");
    EXPECT_EQ(config.outputDirectory, std::string(255, 'D'));
    EXPECT_EQ(config.editorName, "ME.EXE");
}

// Any entry other than the configuration file counts, so a test that uses this must put nothing
// else directly into dir. Subdirectories are not searched.
bool TempFilesLeft(const std::filesystem::path& dir) {
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "QUILLERY.CFG") return true;
    return false;
}

TEST_F(ConfigFile, FailedWriteLeavesTheOldFileWhole) {
    const std::string old = JoinCrLf({"61", "C:\\OLD\\", "ME.EXE"});
    box.WriteFile("QUILLERY.CFG", old);
    config.editorName = "NEW.EXE";

    // A file size limit makes the write of the new contents fail part-way.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Ten bytes hold only the start of the new contents. Only the soft limit is lowered, so the
    // process may raise it again afterwards.
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveConfig(Path(), config);
    // The limit applies to the whole process, so it is lifted before the checks, whose output may
    // itself go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), old);
    EXPECT_FALSE(TempFilesLeft(box.path()));
}

TEST_F(ConfigFile, UnwritableDirectoryLeavesTheOldFileWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    const std::string old = JoinCrLf({"61"});
    box.WriteFile("QUILLERY.CFG", old);
    // Without write permission on the directory, no file can be created or renamed in it, even
    // though the old file itself is still writable.
    chmod(box.path().c_str(), 0555);
    SaveConfig(Path(), config);
    // Write permission is needed again before anything in the directory can be deleted.
    chmod(box.path().c_str(), 0755);
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), old);
}

// A read-only file cannot be created anew, so the settings are not written and
// the file stays as it was (the owner's write bit is what makes it writable,
// whoever runs the program).
TEST_F(ConfigFile, ReadOnlyFileIsNotReplaced) {
    const std::string old = JoinCrLf({"61", "C:\\OLD\\", "ME.EXE"});
    box.WriteFile("QUILLERY.CFG", old);
    chmod(box.Host("QUILLERY.CFG").c_str(), 0444);
    config.editorName = "NEW.EXE";
    SaveConfig(Path(), config);
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), old);
    struct stat st {};
    ASSERT_EQ(stat(box.Host("QUILLERY.CFG").c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits, which must be the 0444 set
    // above: the save may not change the mode either.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_FALSE(TempFilesLeft(box.path()));
}

// A configuration path naming a device or a pipe (QUILLERY_CONFIG=/dev/null)
// is never replaced by a regular file.
TEST_F(ConfigFile, PathOfAPipeIsNotReplacedByAFile) {
    ASSERT_EQ(mkfifo(box.Host("QUILLERY.CFG").c_str(), 0644), 0);
    // The pipe has no reader, so a blocking open for writing would wait forever; that this call
    // returns is part of the test.
    SaveConfig(Path(), config);
    struct stat st {};
    ASSERT_EQ(lstat(box.Host("QUILLERY.CFG").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(TempFilesLeft(box.path()));
}

TEST_F(ConfigFile, SaveThroughASymbolicLinkKeepsTheLink) {
    box.WriteFile("real/QUILLERY.CFG", "61\r\n");
    std::filesystem::create_symlink(box.Host("real/QUILLERY.CFG"), box.Host("QUILLERY.CFG"));
    SaveConfig(Path(), config);
    // A rename onto the link would put a regular file in its place. The link must survive and the
    // new text must arrive in its target.
    EXPECT_TRUE(std::filesystem::is_symlink(box.Host("QUILLERY.CFG")));
    EXPECT_EQ(box.ReadFile("real/QUILLERY.CFG"), kDefaultFile);
}

// The whole file as it was, or the whole new one: whichever host call of the
// save fails, and the save reports the failure.
TEST_F(ConfigFile, EveryFailingCallOfTheSaveLeavesTheOldFileWhole) {
    const std::string old = JoinCrLf({"61", "C:\\OLD\\", "ME.EXE"});
    config.editorName = "NEW.EXE";
    const std::string now = ConfigText(config);
    // Each of these calls is part of a save, so failing any one of them must make SaveConfig
    // return an error.
    for (const dos::FaultCall call : {dos::FaultCall::Open, dos::FaultCall::Write, dos::FaultCall::Fsync,
                                      dos::FaultCall::Close, dos::FaultCall::Rename}) {
        SCOPED_TRACE(static_cast<int>(call));
        // Written anew each round, so a file damaged in one round cannot affect the next.
        box.WriteFile("QUILLERY.CFG", old);
        dos::ClearFaults();
        dos::InjectFault(call, 1, dos::kAccessDenied);
        EXPECT_NE(SaveConfig(Path(), config), dos::kOk);
        EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), old);
        EXPECT_FALSE(TempFilesLeft(box.path()));
    }
    // With no fault set the same save succeeds, which shows that the failures above came from the
    // faults.
    dos::ClearFaults();
    EXPECT_EQ(SaveConfig(Path(), config), dos::kOk);
    EXPECT_EQ(box.ReadFile("QUILLERY.CFG"), now);
}

// The load goes through the DOS layer's counted calls: a file that cannot be
// opened or read reads as an empty one, as a file that exists but cannot be
// opened always did.
TEST_F(ConfigFile, TheLoadsCallsAreOpenToFaults) {
    // An empty file does not load as the defaults: its editor name, for one, is empty and not
    // ED.EXE. That makes it a result the loop can tell from a missing file.
    Load("");
    const ConfigRecord empty = config;
    box.WriteFile("QUILLERY.CFG", JoinCrLf({"61", "C:\\OUT\\", "ME.EXE"}));
    for (const dos::FaultCall call : {dos::FaultCall::Open, dos::FaultCall::Read}) {
        dos::ClearFaults();
        dos::InjectFault(call, 1, dos::kAccessDenied);
        EXPECT_EQ(LoadConfig(Path()), empty) << static_cast<int>(call);
    }
    dos::ClearFaults();
    EXPECT_EQ(LoadConfig(Path()).outputDirectory, "C:\\OUT\\");
    EXPECT_GE(dos::FaultCallCount(dos::FaultCall::Read), 1u);
}

}  // namespace
}  // namespace quillery
