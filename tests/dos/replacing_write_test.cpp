// Replacing writes: the target is the old file or the whole new one, under
// every injected fault, through links, on a full file system; a target that
// must not be replaced, a stamp given; and SameFile.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/dos_fixture.h"
#include "dos/fault_walk.h"
#include "dos/fault_injection.h"
#include "dos/replacing_write.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;
namespace fs = std::filesystem;

// Exercises writes that build a new file beside the target and rename it into place on Commit, and
// appends that are undone unless committed. Begin checks the target and opens a temporary, Write
// fills it, and Commit puts it under the final name; Abandon, destruction or an error drops it.
// The tests interrupt this path with injected faults, attribute changes, a full disk and signals,
// then look at the host folder directly, where a leftover temporary would show. Fault settings and
// call counts are shared by the whole process, so the fixture clears them around each test.
class ReplacingWriteTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        ClearFaults();
    }
    void TearDown() override {
        ClearFaults();
        DosTest::TearDown();
    }
    // Begin, the bytes in three writes, Commit: the first error, 0 when all went well.
    static uint16_t Replace(const std::string& path, const std::string& bytes,
                            LinkAtTarget links = LinkAtTarget::Replace) {
        // Being local, w is destroyed on each early return, which drops the unfinished write along
        // with its temporary.
        ReplacingWrite w;
        if (const uint16_t err = w.Begin(path, links)) return err;
        const size_t third = bytes.size() / 3;
        // The last write takes the remainder: 8 bytes go out as 2, 2 and 4, and a single byte as
        // two empty writes and one of 1.
        for (const auto& [at, n] : {std::pair{size_t{0}, third}, {third, third}, {2 * third, bytes.size() - 2 * third}})
            if (const uint16_t err = w.Write(bytes.data() + at, n)) return err;
        return w.Commit();
    }
    // The names in a host directory of the C: drive, sorted.
    std::vector<std::string> NamesIn(const std::string& dirOnC = "") const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dirOnC.empty() ? C() : OnC(dirOnC)))
            names.push_back(e.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to make whole lists
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t ModeOf(const std::string& host) {
        struct stat st {};
        // lstat describes a link itself rather than its target, and the type bits are kept so that
        // callers can tell a link from a regular file.
        lstat(host.c_str(), &st);
        return st.st_mode;
    }
};

TEST_F(ReplacingWriteTest, ReplacesTheWholeFileKeepingItsModeAndSpelling) {
    // The old text is the longer one, so any tail of it left behind would show in the comparison.
    Write("OLD.LST", "old contents, longer than the new");
    chmod(OnC("OLD.LST").c_str(), 0640);
    // The lower-case path finds OLD.LST, and the replacement must take the spelling on disk, not
    // the one passed in.
    ASSERT_EQ(Replace("C:\\old.lst", "new"), kOk);
    EXPECT_EQ(box_.ReadFile("c/OLD.LST"), "new");
    EXPECT_EQ(ModeOf(OnC("OLD.LST")) & 07777, 0640u);
    EXPECT_EQ(NamesIn(), std::vector<std::string>{"OLD.LST"});  // no temporary, no second spelling
}

TEST_F(ReplacingWriteTest, ANewFileGetsTheNameAsGivenAndAnAbandonedOneLeavesNothing) {
    ASSERT_EQ(Replace("C:\\New.lst", "fresh"), kOk);
    EXPECT_EQ(box_.ReadFile("c/New.lst"), "fresh");
    {
        ReplacingWrite w;
        ASSERT_EQ(w.Begin("C:\\GONE.LST"), kOk);
        EXPECT_TRUE(w.IsOpen());
        ASSERT_EQ(w.Write("abc", 3), kOk);
        w.Abandon();
        // A second Abandon has nothing left to drop and must do no harm.
        w.Abandon();
        EXPECT_FALSE(w.IsOpen());
        EXPECT_EQ(w.Commit(), kInvalidHandle);
        // The same object can begin again after an abandoned write.
        ASSERT_EQ(w.Begin("C:\\DROPPED.LST"), kOk);
        ASSERT_EQ(w.Write("abc", 3), kOk);
    }  // destroyed uncommitted
    EXPECT_EQ(NamesIn(), std::vector<std::string>{"New.lst"});
}

TEST_F(ReplacingWriteTest, TheTemporaryIsHiddenAndNoMacro) {
    Write("A.WPM", "old");
    ReplacingWrite w;
    ASSERT_EQ(w.Begin("C:\\A.WPM"), kOk);
    // Listed while the write is open, so the target and its temporary are both there. The leading
    // dot sorts before A, which puts the temporary first.
    const std::vector<std::string> names = NamesIn();
    ASSERT_EQ(names.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the name is left open.
    EXPECT_EQ(names[0].rfind(".A.WPM.qtmp-", 0), 0u) << names[0];
    SearchRec rec;
    // Mask 0x16 admits hidden, system and directory entries, so it is the temporary's name, not an
    // attribute, that must keep it out of *.WPM.
    ASSERT_EQ(FindFirst("C:\\*.WPM", 0x16, rec), kOk);
    EXPECT_EQ(rec.name, "A.WPM");
    EXPECT_EQ(FindNext(rec), kNoMoreFiles);
}

TEST_F(ReplacingWriteTest, ATakenTemporaryNameIsPassedOver) {
    // The first open reports that the name exists, as if another temporary had it. Begin must try
    // again, hence the two opens counted below.
    InjectFault(FaultCall::Open, 1, kFileExists);
    ASSERT_EQ(Replace("C:\\A.LST", "new"), kOk);
    EXPECT_EQ(FaultCallCount(FaultCall::Open), 2u);
    EXPECT_EQ(box_.ReadFile("c/A.LST"), "new");
    EXPECT_EQ(NamesIn(), std::vector<std::string>{"A.LST"});
}

// Every host call of the write fails once in turn, over an existing target
// and over none.
TEST_F(ReplacingWriteTest, EveryFailingCallLeavesTheTargetAsItWasAndNoTemporary) {
    const std::string bytes(3000, 'n');
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an existing file" : "no file before");
        fs::remove(OnC("T.LST"));
        if (existing) Write("T.LST", "the old listing");
        const std::vector<std::string> before = NamesIn();
        ClearFaults();
        // A run without faults comes first, to count how many calls of each kind there are to
        // fail.
        ASSERT_EQ(Replace("C:\\T.LST", bytes), kOk);
        // FolderSync is left out because its failure does not fail the write; it has a test of its
        // own.
        const FaultCall kinds[] = {FaultCall::Open, FaultCall::Read, FaultCall::Write,
                                   FaultCall::Fsync, FaultCall::Rename, FaultCall::Close};
        // Indexed by the enum's value, so each kind in the list must have a value below 6.
        unsigned counts[6];
        for (const FaultCall kind : kinds) counts[static_cast<int>(kind)] = FaultCallCount(kind);
        // The walk must reach every kind of call a write makes.
        for (const FaultCall kind : {FaultCall::Open, FaultCall::Write, FaultCall::Fsync, FaultCall::Close,
                                     FaultCall::Rename})
            EXPECT_GT(counts[static_cast<int>(kind)], 0u) << static_cast<int>(kind);
        for (const FaultCall kind : kinds) {
            // Call numbers start at 1. A kind that was counted three times gets three rounds, and
            // one that was not used gets none.
            for (unsigned n = 1; n <= counts[static_cast<int>(kind)]; ++n) {
                SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(kind)) + " number " + std::to_string(n));
                // Each round starts from the same state, since the counting run has already
                // replaced the file.
                fs::remove(OnC("T.LST"));
                if (existing) Write("T.LST", "the old listing");
                ClearFaults();
                // The same error is injected for every kind of call, so the result shows that it
                // reaches the caller unchanged.
                InjectFault(kind, n, kReadFault);
                EXPECT_EQ(Replace("C:\\T.LST", bytes), kReadFault);
                if (existing)
                    EXPECT_EQ(box_.ReadFile("c/T.LST"), "the old listing");
                else
                    EXPECT_FALSE(ExistsOnC("T.LST"));
                EXPECT_EQ(NamesIn(), before);
            }
        }
    }
}

TEST_F(ReplacingWriteTest, AFailedWriteEndsTheWrite) {
    Write("A.LST", "old");
    ReplacingWrite w;
    ASSERT_EQ(w.Begin("C:\\A.LST"), kOk);
    InjectFault(FaultCall::Write, 1, kDiskFull);
    EXPECT_EQ(w.Write("new", 3), kDiskFull);
    EXPECT_FALSE(w.IsOpen());
    // The fault was set for one call only; this error comes from the write itself, which remembers
    // its first failure and repeats it here and in Commit.
    EXPECT_EQ(w.Write("more", 4), kDiskFull);
    EXPECT_EQ(w.Commit(), kDiskFull);
    EXPECT_EQ(box_.ReadFile("c/A.LST"), "old");
    EXPECT_EQ(NamesIn(), std::vector<std::string>{"A.LST"});
}

TEST_F(ReplacingWriteTest, RefusalsLeaveEverythingAsItWas) {
    Write("RO.LST", "keep");
    // Without any write permission the file counts as read-only in DOS terms.
    chmod(OnC("RO.LST").c_str(), 0444);
    MakeDir("SUB");
    ASSERT_EQ(mkfifo(OnC("PIPE.LST").c_str(), 0600), 0);
    const std::vector<std::string> before = NamesIn();
    struct Case {
        std::string path;
        uint16_t expected;
    } cases[] = {
        {"C:\\RO.LST", kAccessDenied},        {"C:\\SUB", kAccessDenied},
        {"C:\\PIPE.LST", kAccessDenied},      {"C:\\NODIR\\A.LST", kPathNotFound},
        {"C:\\*.LST", kPathNotFound},         {"C:\\", kAccessDenied},
        {"Q:\\A.LST", kInvalidDrive},
    };
    for (const auto& c : cases) {
        ReplacingWrite w;
        EXPECT_EQ(w.Begin(c.path), c.expected) << c.path;
        EXPECT_FALSE(w.IsOpen());
        // Commit after a refused Begin repeats the reason for the refusal, so a caller that checks
        // only the last result still learns it.
        EXPECT_EQ(w.Commit(), c.expected) << c.path;
    }
    EXPECT_EQ(box_.ReadFile("c/RO.LST"), "keep");
    EXPECT_EQ(NamesIn(), before);
}

TEST_F(ReplacingWriteTest, ATargetMadeReadOnlyMeanwhileIsNotReplaced) {
    Write("A.LST", "old");
    ReplacingWrite w;
    ASSERT_EQ(w.Begin("C:\\A.LST"), kOk);
    ASSERT_EQ(w.Write("new", 3), kOk);
    // Begin has already accepted the target, so only a second check in Commit can notice this
    // change.
    chmod(OnC("A.LST").c_str(), 0444);
    EXPECT_EQ(w.Commit(), kAccessDenied);
    EXPECT_EQ(box_.ReadFile("c/A.LST"), "old");
    EXPECT_EQ(NamesIn(), std::vector<std::string>{"A.LST"});
}

TEST_F(ReplacingWriteTest, ARefusedTargetIsNeverReplacedAndAStampIsGiven) {
    Write("A.LST", "theirs");
    ReplacingWrite w;
    // The refusal comes at Begin, before any bytes are written, and the object can be used again
    // afterwards.
    EXPECT_EQ(w.Begin("C:\\A.LST", LinkAtTarget::Replace, ExistingTarget::Refuse), kAccessDenied);
    // A file that appears at the name while the new one is written stays.
    ASSERT_EQ(w.Begin("C:\\B.LST", LinkAtTarget::Replace, ExistingTarget::Refuse), kOk);
    ASSERT_EQ(w.Write("mine", 4), kOk);
    // The name was free at Begin, so Commit has to find out for itself that it is now taken.
    Write("B.LST", "came meanwhile");
    EXPECT_EQ(w.Commit(), kAccessDenied);
    EXPECT_EQ(box_.ReadFile("c/B.LST"), "came meanwhile");
    // Packed DOS date and time: 12 years after 1980, March 4, 05:06 and 7 two-second units, that
    // is 1992-03-04 05:06:14.
    constexpr uint32_t kStamp = (12u << 9 | 3u << 5 | 4u) << 16 | (5u << 11 | 6u << 5 | 7u);
    ASSERT_EQ(w.Begin("C:\\C.LST", LinkAtTarget::Replace, ExistingTarget::Refuse), kOk);
    ASSERT_EQ(w.Write("new", 3), kOk);
    // The stamp is given before Commit, so the file already has it when it appears under its final
    // name.
    w.SetStamp(kStamp);
    ASSERT_EQ(w.Commit(), kOk);
    uint32_t stamp = 0;
    ASSERT_EQ(GetFileTime("C:\\C.LST", stamp), kOk);
    EXPECT_EQ(stamp, kStamp);
    EXPECT_EQ(NamesIn(), (std::vector<std::string>{"A.LST", "B.LST", "C.LST"}));
}

TEST_F(ReplacingWriteTest, ALinkAtTheTargetIsReplacedOrFollowed) {
    MakeDir("REAL");
    Write("REAL/F.LST", "pointed-to file");
    chmod(OnC("REAL/F.LST").c_str(), 0604);
    ASSERT_EQ(symlink("REAL/F.LST", OnC("L.LST").c_str()), 0);  // relative, as links usually are

    // Following the link moves the whole replacement to REAL/F.LST: the mode comes from that file,
    // and REAL is checked for a leftover temporary.
    ASSERT_EQ(Replace("C:\\L.LST", "followed", LinkAtTarget::FollowAndKeep), kOk);
    EXPECT_TRUE(S_ISLNK(ModeOf(OnC("L.LST"))));
    EXPECT_EQ(box_.ReadFile("c/REAL/F.LST"), "followed");
    EXPECT_EQ(ModeOf(OnC("REAL/F.LST")) & 07777, 0604u);
    EXPECT_EQ(NamesIn("REAL"), std::vector<std::string>{"F.LST"});

    ASSERT_EQ(Replace("C:\\L.LST", "replaced"), kOk);
    EXPECT_TRUE(S_ISREG(ModeOf(OnC("L.LST"))));
    EXPECT_EQ(box_.ReadFile("c/L.LST"), "replaced");
    // Replacing the link must not touch the file it pointed to, which still has the text from the
    // step before.
    EXPECT_EQ(box_.ReadFile("c/REAL/F.LST"), "followed");
    EXPECT_EQ(NamesIn(), (std::vector<std::string>{"L.LST", "REAL"}));
}

// A change in place keeps the hidden and system bits, with archive set; a new
// file in the name's place is a normal one.
TEST_F(ReplacingWriteTest, AChangeInPlaceKeepsTheAttributeBitsANewFileDoesNot) {
    Write("A.WPM", "old");
    ASSERT_EQ(SetAttributes("C:\\A.WPM", kAttrHidden | kAttrSystem), kOk);
    uint8_t attr = 0;
    ASSERT_EQ(GetAttributes("C:\\A.WPM", attr), kOk);
    // Some host file systems cannot store the hidden and system bits; the rest of the test would
    // then have nothing to compare.
    if (attr != (kAttrHidden | kAttrSystem)) GTEST_SKIP() << "no extended attributes here";

    {
        ReplacingWrite w;
        ASSERT_EQ(w.Begin("C:\\A.WPM", LinkAtTarget::FollowAndKeep), kOk);
        // Asked for on the open write, ahead of Commit. The Replace call further down goes without
        // it and ends with archive alone, although it too follows links.
        w.KeepAttributeBits();
        ASSERT_EQ(w.Write("changed", 7), kOk);
        ASSERT_EQ(w.Commit(), kOk);
    }
    ASSERT_EQ(GetAttributes("C:\\A.WPM", attr), kOk);
    EXPECT_EQ(attr, kAttrHidden | kAttrSystem | kAttrArchive);

    ASSERT_EQ(Replace("C:\\A.WPM", "new file", LinkAtTarget::FollowAndKeep), kOk);
    ASSERT_EQ(GetAttributes("C:\\A.WPM", attr), kOk);
    EXPECT_EQ(attr, kAttrArchive);
}

TEST_F(ReplacingWriteTest, ADanglingLinkIsReplacedOrItsFileMade) {
    MakeDir("REAL");
    ASSERT_EQ(symlink(OnC("REAL/NEW.LST").c_str(), OnC("L.LST").c_str()), 0);
    // The link's folder exists and only the file is missing, so following it creates NEW.LST and
    // leaves the link in place.
    ASSERT_EQ(Replace("C:\\L.LST", "made", LinkAtTarget::FollowAndKeep), kOk);
    EXPECT_TRUE(S_ISLNK(ModeOf(OnC("L.LST"))));
    EXPECT_EQ(box_.ReadFile("c/REAL/NEW.LST"), "made");

    ASSERT_EQ(symlink(OnC("NODIR/X.LST").c_str(), OnC("M.LST").c_str()), 0);
    // Here the folder is missing too, so there is nowhere to create the file. Replacing the link
    // itself still works, as that needs only the folder the link is in.
    EXPECT_EQ(Replace("C:\\M.LST", "x", LinkAtTarget::FollowAndKeep), kPathNotFound);
    ASSERT_EQ(Replace("C:\\M.LST", "x"), kOk);
    EXPECT_TRUE(S_ISREG(ModeOf(OnC("M.LST"))));
}

TEST_F(ReplacingWriteTest, AHardLinkedTargetLeavesTheOtherNameWithTheOldFile) {
    Write("A.LST", "shared");
    ASSERT_EQ(link(OnC("A.LST").c_str(), OnC("B.LST").c_str()), 0);
    // The rename gives A.LST a new file instead of writing into the old one, so B.LST goes on
    // naming the old contents.
    ASSERT_EQ(Replace("C:\\A.LST", "new"), kOk);
    EXPECT_EQ(box_.ReadFile("c/A.LST"), "new");
    EXPECT_EQ(box_.ReadFile("c/B.LST"), "shared");
}

TEST_F(ReplacingWriteTest, SameFileComparesWhatTheNamesResolveTo) {
    MakeDir("SUB");
    Write("SUB/A.WPM", "a");
    Write("B.WPM", "a");  // equal bytes, another file
    ASSERT_EQ(symlink(OnC("SUB/A.WPM").c_str(), OnC("SYM.WPM").c_str()), 0);
    ASSERT_EQ(link(OnC("SUB/A.WPM").c_str(), OnC("HARD.WPM").c_str()), 0);
    struct Case {
        std::string other;
        bool same;
    } cases[] = {
        {"C:\\SYM.WPM", true},         {"C:\\HARD.WPM", true},   {"c:\\sub\\a.wpm", true},
        {"C:\\SUB\\..\\SUB\\A.WPM", true}, {OnC("SUB/A.WPM"), true}, {"C:\\B.WPM", false},
        {"C:\\NONE.WPM", false},       {"C:\\SUB", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SameFile("C:\\SUB\\A.WPM", c.other), c.same) << c.other;
    // A name that leads to no file is not the same as anything, not even itself.
    EXPECT_FALSE(SameFile("C:\\NONE.WPM", "C:\\NONE.WPM"));
}

TEST_F(ReplacingWriteTest, AFullDiskEndsTheWriteAndKeepsTheOldFile) {
    // Declared before the write, so it is destroyed after it, once the write has let go of its
    // files on this mount.
    SmallFileSystem small(OnC("FULL"));
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a 64k tmpfs here (" << std::strerror(small.error()) << "); needs CAP_SYS_ADMIN";
    Write("FULL/A.LST", "the old listing");
    ReplacingWrite w;
    ASSERT_EQ(w.Begin("C:\\FULL\\A.LST"), kOk);
    const std::string block(16 * 1024, 'x');
    uint16_t err = kOk;
    // Up to 16 blocks of 16 KB make 256 KB, four times what the file system holds, so the loop has
    // to stop on an error.
    for (int i = 0; i < 16 && err == kOk; ++i) err = w.Write(block.data(), block.size());
    EXPECT_EQ(err, kDiskFull);
    EXPECT_EQ(w.Commit(), kDiskFull);
    EXPECT_EQ(box_.ReadFile("c/FULL/A.LST"), "the old listing");
    EXPECT_EQ(NamesIn("FULL"), std::vector<std::string>{"A.LST"});
}

// dos::File and RenameFile go through the same counted calls.
TEST_F(ReplacingWriteTest, FileHandlesAndRenamesTakeInjectedFaults) {
    Write("A.WPM", "abc");
    File f;
    char buffer[4];
    size_t n = 0;
    InjectFault(FaultCall::Open, 1, kTooManyOpenFiles);
    EXPECT_EQ(f.Open("C:\\A.WPM", OpenMode::ReadWrite), kTooManyOpenFiles);
    // An injected fault is used up by the call it hits, so the same open now succeeds.
    ASSERT_EQ(f.Open("C:\\A.WPM", OpenMode::ReadWrite), kOk);
    InjectFault(FaultCall::Read, 1, kReadFault);
    EXPECT_EQ(f.Read(buffer, sizeof buffer, n), kReadFault);
    // The number counts from the injection: one read has already been made, yet 1 means the next
    // one.
    InjectFault(FaultCall::Read, 1, kReadFault);
    EXPECT_EQ(f.ReadAt(0, buffer, sizeof buffer, n), kReadFault);
    InjectFault(FaultCall::Write, 1, kDiskFull);
    EXPECT_EQ(f.Write("x", 1, n), kDiskFull);
    InjectFault(FaultCall::Close, 1, kReadFault);
    EXPECT_EQ(f.Close(), kReadFault);
    // The handle is given up even though Close reported an error, so there is nothing to close
    // again.
    EXPECT_FALSE(f.IsOpen());
    InjectFault(FaultCall::Rename, 1, kAccessDenied);
    EXPECT_EQ(RenameFile("C:\\A.WPM", "C:\\B.WPM"), kAccessDenied);
    EXPECT_EQ(box_.ReadFile("c/A.WPM"), "abc");
    EXPECT_FALSE(ExistsOnC("B.WPM"));
    // A single counted call shows that a failed rename is not tried again.
    EXPECT_EQ(FaultCallCount(FaultCall::Rename), 1u);
}

// A signal that ends the program while a write is in progress removes its
// temporary first; the program still ends by that signal.
TEST_F(ReplacingWriteTest, ASignalDuringAWriteRemovesItsTemporary) {
    // The fast style forks without starting the program afresh, so the child works in this test's
    // folder and drives.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        Write("A.LST", "the old listing");
        // The body runs in a child process that must die by the signal itself. If the signal does
        // not end it, _Exit(0) gives a normal exit and the check fails; _Exit also runs no
        // destructors that could remove the temporary.
        EXPECT_EXIT(
            {
                // A handler set and put back by another part of the program
                // (the default it found, say) does not take the cleanup away.
                ReplacingWrite first;
                first.Begin("C:\\B.LST");
                first.Abandon();
                std::signal(signal, SIG_DFL);
                ReplacingWrite w;
                if (w.Begin("C:\\A.LST") == kOk && w.Write("new", 3) == kOk) raise(signal);
                std::_Exit(0);
            },
            testing::KilledBySignal(signal), "");
        // Checked in the parent, on the disk as the dead child left it.
        EXPECT_EQ(NamesIn(), std::vector<std::string>{"A.LST"});
        EXPECT_EQ(box_.ReadFile("c/A.LST"), "the old listing");
    }
}

// A signal that ends the program in the middle of an append cuts the file
// back to its old length, and removes a file the append made.
TEST_F(ReplacingWriteTest, ASignalDuringAnAppendUndoesIt) {
    GTEST_FLAG_SET(death_test_style, "fast");
    Write("CLIP", "old");
    // CLIP exists and must shrink back to its 3 bytes; NEW is created by the append and must
    // disappear.
    for (const char* name : {"CLIP", "NEW"}) {
        SCOPED_TRACE(name);
        const std::string host = OnC(name);
        EXPECT_EXIT(
            {
                AppendingWrite a;
                if (a.BeginHost(host) == kOk && a.Write("more", 4) == kOk) raise(SIGTERM);
                std::_Exit(0);
            },
            testing::KilledBySignal(SIGTERM), "");
    }
    EXPECT_EQ(box_.ReadFile("c/CLIP"), "old");
    EXPECT_EQ(NamesIn(), std::vector<std::string>{"CLIP"});
}

// After the rename the folder is synced, so the new name survives a power
// loss; a folder that cannot be synced does not undo a write already in place.
TEST_F(ReplacingWriteTest, TheFolderIsSyncedAfterTheRename) {
    ASSERT_EQ(Replace("C:\\A.LST", "new"), kOk);
    // Clearing in SetUp makes this the count for the one write above.
    EXPECT_EQ(FaultCallCount(FaultCall::FolderSync), 1u);
    ClearFaults();
    InjectFault(FaultCall::FolderSync, 1, kGeneralFailure);
    // The rename has already put the new file in place, so reporting an error here would wrongly
    // suggest that the old one was still there.
    EXPECT_EQ(Replace("C:\\A.LST", "newer"), kOk);
    EXPECT_EQ(box_.ReadFile("c/A.LST"), "newer");
    // A write that fails before the rename syncs nothing.
    ClearFaults();
    InjectFault(FaultCall::Rename, 1, kAccessDenied);
    EXPECT_EQ(Replace("C:\\A.LST", "newest"), kAccessDenied);
    EXPECT_EQ(FaultCallCount(FaultCall::FolderSync), 0u);
}

// An append is undone unless committed: a failed write or an abandon cuts the
// file back to its old length, and a file the append made is removed.
TEST_F(ReplacingWriteTest, AnAppendThatFailsLeavesTheFileAtItsOldLength) {
    Write("CLIP", "old");
    const std::string host = OnC("CLIP");
    {
        AppendingWrite a;
        ASSERT_EQ(a.BeginHost(host), kOk);
        ASSERT_EQ(a.Write("more", 4), kOk);
        // The first append has already reached the file, so the failure must take back those 4
        // bytes as well.
        InjectFault(FaultCall::Write, 1, kDiskFull);
        EXPECT_EQ(a.Write("again", 5), kDiskFull);
        // Commit cannot rescue the append after a failed write; it returns the same error.
        EXPECT_EQ(a.Commit(), kDiskFull);
    }
    EXPECT_EQ(box_.ReadFile("c/CLIP"), "old");
    {
        AppendingWrite a;
        ASSERT_EQ(a.BeginHost(host), kOk);
        ASSERT_EQ(a.Write("more", 4), kOk);
    }  // abandoned
    EXPECT_EQ(box_.ReadFile("c/CLIP"), "old");
    {
        AppendingWrite a;
        ASSERT_EQ(a.BeginHost(host), kOk);
        ASSERT_EQ(a.Write("more", 4), kOk);
        // Only this block commits, so of all the appends to CLIP its bytes alone remain.
        EXPECT_EQ(a.Commit(), kOk);
    }
    EXPECT_EQ(box_.ReadFile("c/CLIP"), "oldmore");
    {
        AppendingWrite a;
        // The file does not exist yet, so BeginHost creates it, and leaving the block without a
        // Commit must remove it again.
        ASSERT_EQ(a.BeginHost(OnC("NEW")), kOk);
        ASSERT_EQ(a.Write("x", 1), kOk);
    }
    EXPECT_FALSE(ExistsOnC("NEW"));
}

// Only a regular file takes an append, and opening one never waits: a FIFO
// without a reader is refused at once.
TEST_F(ReplacingWriteTest, AnAppendTakesOnlyARegularFile) {
    ASSERT_EQ(mkfifo(OnC("FIFO").c_str(), 0600), 0);
    MakeDir("DIR");
    Write("RO", "keep");
    chmod(OnC("RO").c_str(), 0444);
    for (const char* name : {"FIFO", "DIR", "RO"}) {
        AppendingWrite a;
        EXPECT_EQ(a.BeginHost(OnC(name)), kAccessDenied) << name;
        EXPECT_FALSE(a.IsOpen());
    }
    AppendingWrite a;
    // A missing file would be created, but a missing folder on the way is an error of its own,
    // distinct from the refusals above.
    EXPECT_EQ(a.BeginHost(OnC("NO/SUCH/FILE")), kPathNotFound);
}

}  // namespace
}  // namespace quillery::test
