// Drives, DOS path expansion and resolution against host directories.
#include <fstream>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

class HostPath : public DosTest {};

std::string Expanded(const std::string& path, uint16_t* error = nullptr) {
    std::string full;
    const uint16_t err = ExpandPath(path, full);
    if (error) *error = err;
    return err == kOk ? full : "error " + std::to_string(err);
}

std::string Host(const std::string& path) {
    std::string host;
    const uint16_t err = ToHostPath(path, host);
    return err == kOk ? host : "error " + std::to_string(err);
}

TEST_F(HostPath, ExpandResolvesDriveRootDotsAndKeepsCase) {
    MakeDir("MACROS");
    ASSERT_EQ(ChangeDirectory("C:\\MACROS"), kOk);
    struct Case {
        std::string input;
        std::string expected;
    } cases[] = {
        {"X.WPM", "C:\\MACROS\\X.WPM"},
        {"..\\x.wpm", "C:\\x.wpm"},
        {".\\A\\..\\B", "C:\\MACROS\\B"},
        {"c:sub", "C:\\MACROS\\sub"},
        {"d:", "D:\\"},
        {"\\", "C:\\"},
        {"C:/A/B\\", "C:\\A\\B"},
        {"C:\\..", "error 3"},
        {"..\\..", "error 3"},
        {"Q:\\X", "error 15"},
    };
    for (const auto& c : cases) EXPECT_EQ(Expanded(c.input), c.expected) << c.input;
}

TEST_F(HostPath, HostPathsBecomeDosPathsOnTheDriveHoldingThem) {
    MakeDir("Macros");
    EXPECT_EQ(Expanded(OnC("Macros/x.wpm")), "C:\\Macros\\x.wpm");
    EXPECT_EQ(Expanded(OnC("Macros/../Macros/")), "C:\\Macros");
    EXPECT_EQ(Expanded(D()), "D:\\");
    EXPECT_EQ(Expanded(box_.Host("")), "error 3");  // above both drives
    // The program appends "\\NAME" to a typed directory.
    EXPECT_EQ(Expanded(D() + "\\X.WPM"), "D:\\X.WPM");
    std::string dos;
    EXPECT_EQ(FromHostPath(D() + "/new.wpm", dos), kOk);
    EXPECT_EQ(dos, "D:\\new.wpm");
}

// A host name may hold a backslash, which a DOS path reads as a separator:
// the DOS form of a host path shows such a name that exists under its alias,
// and one that does not has no DOS form (taken as it is, "new\\..\\..\\x"
// would name C:\\x).
TEST_F(HostPath, AHostNameWithABackslashIsAnAliasOrHasNoDosForm) {
    MakeDir("Macros");
    Write("Macros/a\\b.wpm", "kept");
    std::string alias;
    ASSERT_EQ(FromHostPath(OnC("Macros/a\\b.wpm"), alias), kOk);
    EXPECT_EQ(alias.rfind('\\'), std::string("C:\\Macros").size()) << alias;
    EXPECT_EQ(ReadDos(alias), "kept");
    for (const std::string name : {"new\\..\\..\\x", "a\\b", "\\", "..\\"}) {
        std::string dos;
        EXPECT_EQ(FromHostPath(OnC("Macros/" + name), dos), kPathNotFound) << name << " gave " << dos;
    }
}

// Of two names equal but for case, the one sorting first keeps its name in
// the DOS form; the other is shown under its alias, which leads back to it.
TEST_F(HostPath, AHostPathThroughTheSecondOfTwoCaseTwinsUsesItsAlias) {
    MakeDir("MACROS");
    MakeDir("macros");
    Write("macros/x.wpm", "lower");
    EXPECT_EQ(Expanded(OnC("MACROS/x.wpm")), "C:\\MACROS\\x.wpm");
    const std::string twin = Expanded(OnC("macros/x.wpm"));
    EXPECT_NE(twin.find('~'), std::string::npos) << twin;
    EXPECT_EQ(ReadDos(twin), "lower");
}

// A short name is its own DOS name unless a twin (equal but for case) sorts
// before it, whether the twin is asked for case by case or found by reading
// the folder (a name with many letters); every twin leads back to itself.
TEST_F(HostPath, OnlyAShortNameWithATwinSortingBeforeItTakesAnAlias) {
    struct Case {
        std::vector<std::string> names;  // created in order; the last one is mapped
        bool ownName;
    } cases[] = {
        {{"sub"}, true},
        {{"SUB", "sub"}, false},
        {{"sUb", "sub"}, false},
        {{"sub", "suB"}, true},  // "suB" sorts first: "sub" is the second of the two
        {{"suB", "sub"}, false},
        {{"sub", "SUB"}, true},  // all upper case sorts before every twin
        {{"letters.wpm"}, true},
        {{"LETTERS.wpm", "letters.wpm"}, false},
        {{"letters.wpm", "Letters.WPM"}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string dir = "case" + std::to_string(n++);
        MakeDir(dir);
        for (const std::string& name : c.names) Write(dir + "/" + name, name);
        const std::string& last = c.names.back();
        const std::string dos = Expanded(OnC(dir + "/" + last));
        EXPECT_EQ(dos == "C:\\" + dir + "\\" + last, c.ownName) << dir << ": " << dos;
        EXPECT_EQ(ReadDos(dos), last) << dir;
    }
}

TEST_F(HostPath, LongestDriveRootWins) {
    MakeDir("sub/deep");
    UseDrives("C=" + C() + ";E=" + OnC("sub"));
    EXPECT_EQ(Expanded(OnC("sub/deep")), "E:\\deep");
    EXPECT_EQ(Expanded(OnC("subway")), "C:\\subway");  // a longer name, not a sub-path
}

TEST_F(HostPath, ResolutionIsCaseInsensitiveExactMatchFirst) {
    MakeDir("Macros");
    Write("Macros/Letter.wpm");
    Write("ABC.WPM");
    Write("abc.wpm");
    EXPECT_EQ(Host("C:\\MACROS\\LETTER.WPM"), OnC("Macros/Letter.wpm"));
    EXPECT_EQ(Host("c:\\macros\\letter.WPM"), OnC("Macros/Letter.wpm"));
    EXPECT_EQ(Host("C:\\ABC.WPM"), OnC("ABC.WPM"));
    EXPECT_EQ(Host("C:\\abc.wpm"), OnC("abc.wpm"));
    // No exact match: the first in sorted order, every time.
    EXPECT_EQ(Host("C:\\Abc.Wpm"), OnC("ABC.WPM"));
    EXPECT_EQ(Host("C:\\Abc.Wpm"), OnC("ABC.WPM"));
}

TEST_F(HostPath, MissingLastNameIsAppendedAsGivenButNotOnTheWay) {
    MakeDir("Macros");
    Write("plain");
    EXPECT_EQ(Host("C:\\MACROS\\New.wpm"), OnC("Macros/New.wpm"));
    EXPECT_EQ(Host("C:\\NODIR\\X.WPM"), "error 3");
    EXPECT_EQ(Host("C:\\PLAIN\\X.WPM"), "error 3");  // a file is no directory
    EXPECT_EQ(Host("C:\\"), C());
    // Names DOS would refuse for a new file never reach the host.
    for (const char* bad : {"C:\\*.WPM", "C:\\A?.WPM", "C:\\A|B", "C:\\A\x01"})
        EXPECT_EQ(Host(bad), "error 3") << bad;
}

TEST_F(HostPath, EveryNameOnTheWayFollowsTheSameRules) {
    MakeDir("Old Macros/Sub");
    Write("Old Macros/Letter.wpm");
    Write("Old Macros/Sub/x.wpm");
    std::filesystem::create_directory_symlink(OnC("Old Macros"), OnC("Link"));
    std::filesystem::create_symlink(OnC("none"), OnC("Broken"));
    std::string alias;
    ASSERT_EQ(FromHostPath(OnC("Old Macros"), alias), kOk);
    ASSERT_NE(alias.find('~'), std::string::npos) << alias;
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {alias + "\\Letter.wpm", OnC("Old Macros/Letter.wpm")},
        {alias + "\\LETTER.WPM", OnC("Old Macros/Letter.wpm")},
        {alias + "\\SUB\\X.WPM", OnC("Old Macros/Sub/x.wpm")},
        {alias + "\\New.wpm", OnC("Old Macros/New.wpm")},
        {alias + "\\Letter.wpm\\X", "error 3"},  // a file on the way
        {"C:\\LINK\\letter.wpm", OnC("Link/Letter.wpm")},
        {"C:\\link\\Sub\\x.wpm", OnC("Link/Sub/x.wpm")},
        {"C:\\Broken", OnC("Broken")},  // the link itself is there
        {"C:\\BROKEN", OnC("Broken")},
        {"C:\\Broken\\X", "error 3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Host(c.path), c.expected) << c.path;

    uint8_t attr = 0;
    EXPECT_EQ(GetAttributes("C:\\Broken", attr), kFileNotFound);
    EXPECT_EQ(GetAttributes("C:\\LINK", attr), kOk);
    EXPECT_EQ(attr, kAttrDirectory);
    EXPECT_EQ(GetAttributes(alias + "\\LETTER.WPM", attr), kOk);
    EXPECT_EQ(attr, kAttrArchive);
}

TEST_F(HostPath, NulInsideANameDoesNotMatchItsPrefix) {
    Write("A.WPM");
    EXPECT_EQ(Host(std::string("C:\\A.WPM\0X", 10)), "error 3");
}

TEST_F(HostPath, StartsInTheDriveAndDirectoryOfTheWorkingDirectory) {
    MakeDir("Macros/Sub Dir");
    UseDrives("C=" + C() + ";D=" + D(), OnC("Macros"));
    EXPECT_EQ(CurrentDrive(), 'C');
    std::string dir;
    ASSERT_EQ(GetCurrentDirectory(0, dir), kOk);
    EXPECT_EQ(dir, "C:\\Macros");

    UseDrives("C=" + C() + ";D=" + D(), D());
    EXPECT_EQ(CurrentDrive(), 'D');
    ASSERT_EQ(GetCurrentDirectory('c', dir), kOk);
    EXPECT_EQ(dir, "C:\\");

    // A working directory outside every drive: the first drive, at its root.
    UseDrives("D=" + D() + ";F=" + C(), box_.Host(""));
    EXPECT_EQ(CurrentDrive(), 'D');
}

TEST_F(HostPath, AWorkingDirectoryWithALongNameStartsOnItsAlias) {
    MakeDir("Sub Dir");
    UseDrives("C=" + C(), OnC("Sub Dir"));
    std::string dir;
    ASSERT_EQ(GetCurrentDirectory(0, dir), kOk);
    EXPECT_NE(dir.find('~'), std::string::npos) << dir;
    EXPECT_EQ(Host(dir), OnC("Sub Dir"));
}

TEST_F(HostPath, DriveSettingIgnoresBadItemsAndDefaultsToRoot) {
    UseDrives("1=/x;E=relative;F=" + D() + ";G");
    EXPECT_TRUE(DriveExists('F'));
    EXPECT_FALSE(DriveExists('E'));
    EXPECT_FALSE(DriveExists('C'));
    EXPECT_EQ(CurrentDrive(), 'F');

    unsetenv("QUILLERY_DRIVES");
    InitDrives();
    EXPECT_TRUE(DriveExists('C'));
    EXPECT_FALSE(DriveExists('D'));
    EXPECT_EQ(Host("C:\\"), "/");
}

TEST_F(HostPath, EachDriveKeepsItsOwnCurrentDirectory) {
    MakeDir("Macros");
    std::filesystem::create_directories(D() + "/Arch");
    ASSERT_EQ(ChangeDirectory("c:\\macros"), kOk);
    ASSERT_EQ(ChangeDirectory("D:\\ARCH"), kOk);
    EXPECT_EQ(CurrentDrive(), 'C');  // changing D's directory keeps the drive
    std::string dir;
    ASSERT_EQ(GetCurrentDirectory('C', dir), kOk);
    EXPECT_EQ(dir, "C:\\Macros");  // the name as the disk has it
    ASSERT_EQ(GetCurrentDirectory('D', dir), kOk);
    EXPECT_EQ(dir, "D:\\Arch");
    EXPECT_EQ(Expanded("D:x.wpm"), "D:\\Arch\\x.wpm");

    ASSERT_EQ(SetCurrentDrive('d'), kOk);
    EXPECT_EQ(Expanded("x.wpm"), "D:\\Arch\\x.wpm");
    EXPECT_EQ(SetCurrentDrive('Q'), kInvalidDrive);
    EXPECT_EQ(CurrentDrive(), 'D');
    EXPECT_EQ(GetCurrentDirectory('Q', dir), kInvalidDrive);
}

TEST_F(HostPath, ChangeDirectoryRefusesFilesAndMissingDirectories) {
    Write("FILE.WPM");
    EXPECT_EQ(ChangeDirectory("C:\\FILE.WPM"), kPathNotFound);
    EXPECT_EQ(ChangeDirectory("C:\\NONE"), kPathNotFound);
    EXPECT_EQ(ChangeDirectory("Q:\\"), kInvalidDrive);
    std::string dir;
    ASSERT_EQ(GetCurrentDirectory('C', dir), kOk);
    EXPECT_EQ(dir, "C:\\");
}

}  // namespace
}  // namespace quillery::test
