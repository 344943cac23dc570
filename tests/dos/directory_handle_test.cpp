// An opened directory: its names and kinds, entries described and files
// opened relative to it, and the errors of opening it.
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/directory_handle.h"
#include "dos/dos_fixture.h"
#include "dos/fault_injection.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// These tests open one host folder through DirectoryHandle and compare what it reports with what
// the path-based search reports. The folder is built to hold each kind of entry that matters:
// plain files, a long name, a subfolder, a working link, a broken link and a pipe. The usual path
// is Open, then ReadNames, then Describe or OpenFile with one of the entries read. The entries are
// a snapshot, so a file may vanish or appear between reading the names and using them.
class DirectoryHandleTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        Write("M/A.WPM", "12345");
        Write("M/b.wpm", "b");
        Write("M/long name.wpm", "long");
        MakeDir("M/SUB");
        // A relative link target is resolved from the link's own folder, so this leads to M/A.WPM,
        // while the next one leads to nothing.
        ASSERT_EQ(symlink("A.WPM", OnC("M/LINK.WPM").c_str()), 0);
        ASSERT_EQ(symlink("NONE", OnC("M/BROKEN.WPM").c_str()), 0);
        // Opening a pipe for reading can wait forever for a writer, so code that opened it just to
        // see what it is could hang the test.
        ASSERT_EQ(mkfifo(OnC("M/PIPE.WPM").c_str(), 0600), 0);
        // These bits differ from what a fresh file would show, so later tests can tell that the
        // set attributes are read.
        ASSERT_EQ(SetAttributes("C:\\M\\b.wpm", kAttrHidden | kAttrReadOnly), kOk);
    }
    // Returns a pointer into the caller's vector, good only until that vector is filled again. A
    // missing name is recorded as a failure and gives null.
    const DirectoryName* Named(const std::vector<DirectoryName>& names, const std::string& host) {
        for (const DirectoryName& n : names)
            if (n.host == host) return &n;
        ADD_FAILURE() << "no entry " << host;
        return nullptr;
    }
};

// One name is found as a path through the directory finds it, with the kind
// its entry has, and the file found opens.
TEST_F(DirectoryHandleTest, FindTakesOneNameExactInAnyCaseOrByItsAlias) {
    DirectoryHandle dir;
    ASSERT_EQ(dir.Open("C:\\M"), kOk);
    std::vector<DirectoryName> names;
    ASSERT_EQ(dir.ReadNames(names), kOk);
    const std::string alias = Named(names, "long name.wpm")->dos;
    // A link has kind Unknown because its own entry does not tell what it leads to. LONG~XYZ.WPM
    // looks like an alias but belongs to no file, so it must not match by its form alone.
    struct Case {
        std::string dos;
        std::string host;  // empty: not found
        EntryKind kind;
    } cases[] = {
        {"A.WPM", "A.WPM", EntryKind::File},      {"a.wpm", "A.WPM", EntryKind::File},
        {"B.WPM", "b.wpm", EntryKind::File},      {alias, "long name.wpm", EntryKind::File},
        {"sub", "SUB", EntryKind::Directory},     {"LINK.WPM", "LINK.WPM", EntryKind::Unknown},
        {"PIPE.WPM", "PIPE.WPM", EntryKind::Other}, {"NONE.WPM", "", EntryKind::Unknown},
        {"LONG~XYZ.WPM", "", EntryKind::Unknown},
    };
    for (const Case& c : cases) {
        DirectoryName found;
        const uint16_t err = dir.Find(c.dos, found);
        if (c.host.empty()) {
            EXPECT_EQ(err, kFileNotFound) << c.dos;
            continue;
        }
        ASSERT_EQ(err, kOk) << c.dos;
        EXPECT_EQ(found.host, c.host) << c.dos;
        EXPECT_EQ(found.kind, c.kind) << c.dos;
    }
    DirectoryName found;
    // The spelling mixes cases, and opening what was found must reach b.wpm, whose single byte
    // gives the size 1.
    ASSERT_EQ(dir.Find("b.WPM", found), kOk);
    File file;
    uint32_t size = 0;
    ASSERT_EQ(dir.OpenFile(found, file, size), kOk);
    EXPECT_EQ(size, 1u);
}

// Files of refused extensions are left out, and the names left keep the DOS
// names the whole directory gives them: a file that may share an alias
// family with a directory that stays is kept with it.
TEST_F(DirectoryHandleTest, ReadNamesLeavesOutRefusedFilesWithoutMovingOtherAliases) {
    MakeDir("F/long directory.txt");
    for (const char* name : {"long document.txt", "long diary.txt", "other.doc", "a.wpm", "long macro one.wpm",
                             "long macro two.wpm", "LONG~ZZZ.WPM"})
        Write(std::string("F/") + name, "x");
    DirectoryHandle dir;
    ASSERT_EQ(dir.Open("C:\\F"), kOk);
    std::vector<DirectoryName> all, some;
    ASSERT_EQ(dir.ReadNames(all), kOk);
    // The function receives the extension in upper case and without its dot, so comparing with
    // "WPM" also keeps a.wpm.
    ASSERT_EQ(dir.ReadNames(some, [](std::string_view ext) { return ext == "WPM"; }), kOk);
    std::vector<std::string> hosts;
    for (const DirectoryName& n : some) {
        hosts.push_back(n.host);
        // Leaving files out must not renumber the rest, or an alias shown by the full list would
        // lead to another file.
        EXPECT_EQ(n.dos, Named(all, n.host)->dos) << n.host;
    }
    // Only other.doc is missing. The two long .txt files stay although TXT is refused, since they
    // could share an alias family with the folder "long directory.txt". Upper case sorts first
    // because names are compared by byte.
    EXPECT_EQ(hosts, (std::vector<std::string>{"LONG~ZZZ.WPM", "a.wpm", "long diary.txt", "long directory.txt",
                                               "long document.txt", "long macro one.wpm", "long macro two.wpm"}));
    ASSERT_EQ(dir.ReadNames(some, [](std::string_view ext) { return ext == "DOC"; }), kOk);
    EXPECT_EQ(some.size(), 4u);  // other.doc, the directory and its two kin
}

TEST_F(DirectoryHandleTest, NamesComeSortedWithTheirDosNamesAndKinds) {
    DirectoryHandle dir;
    ASSERT_EQ(dir.Open("c:\\m"), kOk);
    // The drive letter is put in upper case; the rest of the path stays as it was typed.
    EXPECT_EQ(dir.DosPath(), "C:\\m");
    EXPECT_FALSE(dir.IsDriveRoot());
    std::vector<DirectoryName> names;
    ASSERT_EQ(dir.ReadNames(names), kOk);
    std::vector<std::string> hosts;
    for (const DirectoryName& n : names) hosts.push_back(n.host);
    EXPECT_EQ(hosts, (std::vector<std::string>{"A.WPM", "BROKEN.WPM", "LINK.WPM", "PIPE.WPM", "SUB", "b.wpm",
                                               "long name.wpm"}));
    SearchRec rec;
    ASSERT_EQ(FindFirst("C:\\M\\LONG*.WPM", 0, rec), kOk);
    EXPECT_EQ(Named(names, "long name.wpm")->dos, rec.name);  // the alias a search shows
    // A name that already fits 8.3 gets no alias and keeps its lower case.
    EXPECT_EQ(Named(names, "b.wpm")->dos, "b.wpm");
    EXPECT_EQ(Named(names, "A.WPM")->kind, EntryKind::File);
    EXPECT_EQ(Named(names, "SUB")->kind, EntryKind::Directory);
    EXPECT_EQ(Named(names, "LINK.WPM")->kind, EntryKind::Unknown);
    EXPECT_EQ(Named(names, "PIPE.WPM")->kind, EntryKind::Other);

    // A second reading starts over and sees what came since.
    Write("M/NEW.WPM");
    ASSERT_EQ(dir.ReadNames(names), kOk);
    // Seven names before and NEW.WPM now; a reading that appended to the vector would give
    // fifteen.
    EXPECT_EQ(names.size(), 8u);
}

TEST_F(DirectoryHandleTest, DescribeFindsWhatASearchFinds) {
    DirectoryHandle dir;
    ASSERT_EQ(dir.Open("C:\\M"), kOk);
    std::vector<DirectoryName> names;
    ASSERT_EQ(dir.ReadNames(names), kOk);
    for (const char* host : {"A.WPM", "b.wpm", "LINK.WPM", "SUB"}) {
        SearchRec described, searched;
        ASSERT_TRUE(dir.Describe(*Named(names, host), described)) << host;
        const std::string mask = std::string("C:\\M\\") + Named(names, host)->dos;
        // The mask 0x16 adds hidden, system and directory entries to the search. Without it, the
        // hidden b.wpm and the folder SUB would not be found.
        ASSERT_EQ(FindFirst(mask, 0x16, searched), kOk) << host;
        EXPECT_EQ(described.name, searched.name) << host;
        EXPECT_EQ(described.attr, searched.attr) << host;
        EXPECT_EQ(described.size, searched.size) << host;
        EXPECT_EQ(described.time, searched.time) << host;
    }
    SearchRec rec;
    // A broken link and a pipe are still listed by ReadNames, but neither can be described as a
    // file or a folder.
    EXPECT_FALSE(dir.Describe(*Named(names, "BROKEN.WPM"), rec));
    EXPECT_FALSE(dir.Describe(*Named(names, "PIPE.WPM"), rec));
    ASSERT_TRUE(dir.Describe(*Named(names, "b.wpm"), rec));
    EXPECT_EQ(rec.attr, kAttrHidden | kAttrReadOnly);
    ASSERT_TRUE(dir.Describe(*Named(names, "LINK.WPM"), rec));
    EXPECT_EQ(rec.size, 5u);  // the file it leads to

    ASSERT_TRUE(dir.DescribeSelf(rec));
    EXPECT_EQ(rec.name, ".");
    EXPECT_EQ(rec.attr, kAttrDirectory);
    ASSERT_TRUE(dir.DescribeParent(rec));
    EXPECT_EQ(rec.name, "..");
    // The entry read earlier is still in names, but Describe looks at the folder as it is now and
    // reports the loss.
    std::filesystem::remove(OnC("M/A.WPM"));
    EXPECT_FALSE(dir.Describe(*Named(names, "A.WPM"), rec)) << "gone since the names were read";
}

TEST_F(DirectoryHandleTest, OpenFileReadsTheFileAndDescribesItFromTheOpenFile) {
    DirectoryHandle dir;
    ASSERT_EQ(dir.Open("C:\\M"), kOk);
    std::vector<DirectoryName> names;
    ASSERT_EQ(dir.ReadNames(names), kOk);
    File file;
    SearchRec rec;
    // The same File and SearchRec are used again, so opening the next entry must replace what the
    // last one left.
    for (const char* host : {"A.WPM", "LINK.WPM"}) {
        ASSERT_EQ(dir.OpenFile(*Named(names, host), file, rec), kOk) << host;
        char bytes[8];
        size_t got = 0;
        // Reading from offset 1 of "12345" into eight bytes gives the four bytes "2345", for the
        // file and for the link to it.
        ASSERT_EQ(file.ReadAt(1, bytes, sizeof bytes, got), kOk);
        EXPECT_EQ(std::string(bytes, got), "2345") << host;
        EXPECT_EQ(rec.size, 5u);
        EXPECT_EQ(rec.attr, kAttrArchive);
    }
    ASSERT_EQ(dir.OpenFile(*Named(names, "b.wpm"), file, rec), kOk);
    EXPECT_EQ(rec.attr, kAttrHidden | kAttrReadOnly);
    EXPECT_EQ(rec.name, "b.wpm");

    struct Case {
        const char* host;
        uint16_t expected;
    } cases[] = {{"SUB", kAccessDenied}, {"PIPE.WPM", kAccessDenied}, {"BROKEN.WPM", kFileNotFound}};
    for (const Case& c : cases) {
        EXPECT_EQ(dir.OpenFile(*Named(names, c.host), file, rec), c.expected) << c.host;
        // The file was left open on b.wpm just before, so this also shows that a failed OpenFile
        // does not keep the old file open.
        EXPECT_FALSE(file.IsOpen()) << c.host;
    }
    // A pipe behind a link is found out without opening it.
    ASSERT_EQ(symlink("PIPE.WPM", OnC("M/TOPIPE.WPM").c_str()), 0);
    // The entry is written by hand because the link was made after the names were read. Its kind
    // is Unknown, so OpenFile has to find out for itself what the link leads to.
    EXPECT_EQ(dir.OpenFile({"TOPIPE.WPM", "TOPIPE.WPM", EntryKind::Unknown}, file, rec), kAccessDenied);

    // Files are opened through the counted calls.
    ClearFaults();
    // Makes the first counted open fail with this error, which must reach the caller unchanged.
    // The fault is cleared afterwards because this fixture does not do it when the test ends.
    InjectFault(FaultCall::Open, 1, kTooManyOpenFiles);
    EXPECT_EQ(dir.OpenFile(*Named(names, "A.WPM"), file, rec), kTooManyOpenFiles);
    ClearFaults();
}

TEST_F(DirectoryHandleTest, OpeningFailsAsASearchOfItWould) {
    // A file named as a folder counts as a missing path, while a letter that is not mapped has an
    // error of its own.
    struct Case {
        std::string path;
        uint16_t expected;
    } cases[] = {
        {"C:\\NONE", kPathNotFound},
        {"C:\\M\\A.WPM", kPathNotFound},
        {"C:\\NONE\\SUB", kPathNotFound},
        {"Q:\\", kInvalidDrive},
    };
    DirectoryHandle dir;
    for (const Case& c : cases) {
        EXPECT_EQ(dir.Open(c.path), c.expected) << c.path;
        EXPECT_FALSE(dir.IsOpen()) << c.path;
    }
    // The handle that failed four times can still be opened.
    ASSERT_EQ(dir.Open("C:\\"), kOk);
    EXPECT_TRUE(dir.IsDriveRoot());
    // Root is not bound by permission bits, so the check makes sense only for an ordinary user.
    if (geteuid() != 0) {
        // With only the execute bit the folder can be passed through but not listed, which is what
        // Open must report.
        std::filesystem::permissions(OnC("M"), std::filesystem::perms::owner_exec);
        EXPECT_EQ(dir.Open("C:\\M"), kAccessDenied);
        // Gives the owner full access again, so that the folder can be cleaned up after the test.
        std::filesystem::permissions(OnC("M"), std::filesystem::perms::owner_all);
    }
}

}  // namespace
}  // namespace quillery::test
