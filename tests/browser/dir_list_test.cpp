// The directory list model: reading with the macro filter, the parent entry,
// sorting, capacity, entering directories, the empty-list reports and
// removing entries.
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "browser_fixture.h"
#include "dos/fault_injection.h"
#include "macro/description.h"
#include "ui/fake_terminal.h"

namespace quillery::test {
namespace {

using Strings = std::vector<std::string>;

// A test builds files on C:, gets a list from NewList, changes its settings and calls Refresh,
// which does the reading or sorting still due. Only then are entries, marks and reports checked.
// NewList destroys the list made before it, so an earlier reference must not be used after the
// next call. The reports belong to the fixture and pile up across lists until a test clears them.
// Entry numbers start at 1.
class DirListTest : public BrowserTest {};

TEST_F(DirListTest, KeepsDirectoriesAndTheFiveMacroExtensionsOnly) {
    MakeDir("MACROS/SUB.TXT");
    MakeDir("MACROS/plain");
    Macro("MACROS/letter.wpm");
    Macro("MACROS/B.DRM");
    Macro("MACROS/C.EDM");
    Macro("MACROS/D.SHM");
    Macro("MACROS/E.PLM");
    Macro("MACROS/NOTES.TXT");
    Macro("MACROS/README");
    Macro("MACROS/F.WPX");
    MacroDirList& list = NewList("C:\\MACROS\\*.*");
    list.Refresh();
    // SUB.TXT stays because the extension filter applies to files alone. NOTES.TXT, README and
    // F.WPX go. Names come back in upper case, with directories ahead of files.
    EXPECT_EQ(Names(list), (Strings{".", "..", "PLAIN", "SUB.TXT", "B.DRM", "C.EDM", "D.SHM", "E.PLM",
                                    "LETTER.WPM"}));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(list.ListDirectory(), "C:\\MACROS\\");
    EXPECT_EQ(list.ListMask(), "C:\\MACROS\\*.*");
    EXPECT_EQ(list.EntryPath(9), "C:\\MACROS\\LETTER.WPM");
    // There are nine entries, so 10 is just past the end and yields an empty path rather than an
    // error.
    EXPECT_EQ(list.EntryPath(10), "");
}

TEST_F(DirListTest, MaskNamingADirectoryListsItAndRelativePathsBecomeFull) {
    MakeDir("MACROS/SUB");
    Macro("MACROS/SUB/A.WPM");
    // The relative masks below are resolved from this directory. "C:SUB" is one of them: without a
    // backslash after the colon it means SUB under the current directory of drive C:.
    ASSERT_EQ(dos::ChangeDirectory("C:\\MACROS"), dos::kOk);
    for (const std::string mask : {"c:\\macros\\sub", "SUB\\", "SUB\\*.*", "C:SUB"}) {
        MacroDirList& list = NewList(mask);
        list.Refresh();
        EXPECT_EQ(list.ListDirectory(), "C:\\MACROS\\SUB\\") << mask;
        EXPECT_EQ(Names(list), (Strings{".", "..", "A.WPM"})) << mask;
    }
    // Resolving a mask must have no side effect on the process, since every later relative path
    // depends on the current directory.
    std::string current;
    dos::GetCurrentDirectory(0, current);
    EXPECT_EQ(current, "C:\\MACROS") << "resolving leaves the current directory alone";
}

TEST_F(DirListTest, RootHasNoParentAndAnEmptySubdirectoryShowsDotsWithoutMessage) {
    MakeDir("EMPTY");
    Macro("A.WPM");
    MacroDirList& root = NewList("C:\\*.*");
    root.Refresh();
    // A drive root has no "." and ".." entries, so EMPTY comes first.
    EXPECT_EQ(Names(root), (Strings{"EMPTY", "A.WPM"}));

    MacroDirList& sub = NewList("C:\\EMPTY\\*.*");
    sub.Refresh();
    // The two dot entries count as entries. The list is therefore not empty and no reason is
    // reported.
    EXPECT_EQ(Names(sub), (Strings{".", ".."}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(DirListTest, EmptyListReportsWhyFromTheLastSearch) {
    struct Case {
        std::string mask;
        ListReport report;
    };
    Write("NOTES.TXT");
    // The numbers are 20000 plus the DOS error of the search, so error 3 gives 20003. In the first
    // case the search does find NOTES.TXT, but the filter drops it and the search then runs out
    // with error 18. A plain name that does not exist gives error 2 instead.
    const Case cases[] = {
        {"C:\\*.*", {20018, "No matching files"}},
        {"C:\\NOWHERE\\*.*", {20003, "Path not found"}},
        {"Q:\\*.*", {20015, "Invalid drive"}},
        {"C:\\NONE.WPM", {20002, "File not found"}},
    };
    for (const Case& c : cases) {
        // The fixture keeps the reports across lists, so without this each case would also see
        // those of the cases before it.
        reports.clear();
        MacroDirList& list = NewList(c.mask);
        list.Refresh();
        EXPECT_EQ(list.EntryCount(), 0) << c.mask;
        EXPECT_EQ(reports, (std::vector<ListReport>{c.report})) << c.mask;
    }
}

TEST_F(DirListTest, AListedDirectoryThatVanishesReadsAsPathNotFound) {
    MakeDir("MACROS/SUB");
    Macro("MACROS/SUB/A.WPM");
    MacroDirList& list = NewList("C:\\MACROS\\SUB\\*.*");
    list.Refresh();
    ASSERT_EQ(list.EntryCount(), 3);
    std::filesystem::remove_all(OnC("MACROS/SUB"));
    // The entries already read say nothing about the disk any more, so the list is told to search
    // again. The three entries go and the failure of that search is reported.
    list.RequestReread();
    list.Refresh();
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(reports, (std::vector<ListReport>{{20003, "Path not found"}}));
    // An empty list has no current entry: the index is 0, outside the valid range from 1, and the
    // path is empty.
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_EQ(list.CurrentPath(), "");
}

TEST_F(DirListTest, UnreadableDirectoryAndFileAreReported) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    MakeDir("LOCKED");
    Macro("LOCKED/A.WPM");
    Macro("SHUT.WPM", "Never seen");
    // Taking all permissions from the file does not hide it, because listing needs rights on the
    // directory only. It is the later open for the description that fails.
    std::filesystem::permissions(OnC("SHUT.WPM"), std::filesystem::perms::none);
    MacroDirList& list = NewList("C:\\*.*", DisplayMode::Long);
    list.Refresh();
    ASSERT_EQ(Names(list), (Strings{"LOCKED", "SHUT.WPM"}));
    // The failure shows up as text in the entry and not as a report, which is why exactly one
    // report is expected further down.
    EXPECT_EQ(list.EntryAt(2).description, "Unable to retrieve this description");

    // Here the directory itself cannot be read, so the search fails and the list stays empty.
    std::filesystem::permissions(OnC("LOCKED"), std::filesystem::perms::none);
    MacroDirList& locked = NewList("C:\\LOCKED\\*.*");
    locked.Refresh();
    EXPECT_EQ(locked.EntryCount(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].number, 20000 + dos::kAccessDenied);
    // Without its permissions back, the directory could not be emptied when the sandbox is cleaned
    // up.
    std::filesystem::permissions(OnC("LOCKED"), std::filesystem::perms::owner_all);
}

// Links are followed, pipes and broken links never listed, and hidden or
// system entries only when the attribute mask asks for them, whatever the
// file pattern; directories come from a search of every name.
TEST_F(DirListTest, EntriesAreThoseTheSearchesFind) {
    MakeDir("M/SUB");
    MakeDir("M/HID");
    Macro("M/A.WPM", "Alpha");
    Macro("M/H.WPM");
    Macro("M/S.WPM");
    Macro("M/RO.WPM");
    Write("M/NOTE.TXT");
    // Link targets are relative to the directory that holds the link, so SUB here means M/SUB.
    // NONE.WPM is never created, which makes the third link a broken one.
    ASSERT_EQ(symlink("SUB", OnC("M/LINKDIR").c_str()), 0);
    ASSERT_EQ(symlink("A.WPM", OnC("M/LINK.WPM").c_str()), 0);
    ASSERT_EQ(symlink("NONE.WPM", OnC("M/BROKEN.WPM").c_str()), 0);
    ASSERT_EQ(mkfifo(OnC("M/PIPE.WPM").c_str(), 0600), 0);
    ASSERT_EQ(dos::SetAttributes("C:\\M\\HID", dos::kAttrHidden), dos::kOk);
    ASSERT_EQ(dos::SetAttributes("C:\\M\\H.WPM", dos::kAttrHidden), dos::kOk);
    ASSERT_EQ(dos::SetAttributes("C:\\M\\S.WPM", dos::kAttrSystem), dos::kOk);
    ASSERT_EQ(dos::SetAttributes("C:\\M\\RO.WPM", dos::kAttrReadOnly), dos::kOk);
    struct Case {
        std::string mask;
        uint8_t attrMask;
        Strings names;
    };
    // In the attribute mask 0x02 asks for hidden, 0x04 for system and 0x10 for directory entries.
    // With 0x02 alone H.WPM appears, but S.WPM and all directories, the dots included, are
    // missing. 0x16 is all three together. Read-only files need no bit: RO.WPM is there with 0x10
    // and with 0x02. The mask ?.WPM drops LINK.WPM and RO.WPM, whose names are longer than one
    // character, yet keeps LINKDIR.
    const Case cases[] = {
        {"C:\\M\\*.*", 0x3F, {".", "..", "HID", "LINKDIR", "SUB", "A.WPM", "H.WPM", "LINK.WPM", "RO.WPM", "S.WPM"}},
        {"C:\\M\\*.*", 0x10, {".", "..", "LINKDIR", "SUB", "A.WPM", "LINK.WPM", "RO.WPM"}},
        {"C:\\M\\*.*", 0x02, {"A.WPM", "H.WPM", "LINK.WPM", "RO.WPM"}},
        {"C:\\M\\?.WPM", 0x3F, {".", "..", "HID", "LINKDIR", "SUB", "A.WPM", "H.WPM", "S.WPM"}},
        {"C:\\M\\L*.WPM", 0x00, {"LINK.WPM"}},
        {"C:\\M\\a.wpm", 0x16, {".", "..", "HID", "LINKDIR", "SUB", "A.WPM"}},
    };
    for (const Case& c : cases) {
        MacroDirList& list = NewList(c.mask, DisplayMode::Long);
        // NewList has set the mask with kAllEntries, so it is set again with the attributes of
        // this case before anything is read.
        list.SetDirectoryMask(c.mask, c.attrMask);
        list.Refresh();
        EXPECT_EQ(Names(list), c.names) << c.mask << " " << int{c.attrMask};
    }
    MacroDirList& list = NewList("C:\\M\\*.*", DisplayMode::Long);
    list.Refresh();
    // FindEntry gives the number of an entry, and EntryAt takes it. Looking entries up by name
    // keeps these checks independent of the sort order.
    const DirEntry a = list.EntryAt(list.FindEntry("A.WPM"));
    const DirEntry link = list.EntryAt(list.FindEntry("LINK.WPM"));
    EXPECT_EQ(link.description, "Alpha");
    // A link shows the size and description of its target, not those of the link itself.
    EXPECT_EQ(link.size, a.size);
    EXPECT_EQ(a.attr, dos::kAttrArchive);
    EXPECT_EQ(list.EntryAt(list.FindEntry("H.WPM")).attr, dos::kAttrHidden);
    EXPECT_EQ(list.EntryAt(list.FindEntry("RO.WPM")).attr, dos::kAttrReadOnly);
    EXPECT_EQ(list.EntryAt(list.FindEntry("HID")).attr, dos::kAttrDirectory | dos::kAttrHidden);
    EXPECT_EQ(list.EntryAt(list.FindEntry("LINKDIR")).attr, dos::kAttrDirectory);
    EXPECT_TRUE(reports.empty());
}

// The Long layout opens the files it keeps, and closes them again; the
// files it leaves out (beyond its room, or not macros) cost no open.
TEST_F(DirListTest, TheLongLayoutOpensOnlyTheFilesItKeeps) {
    // Reads the mask into a list with room for ten and returns how many opens that took. 1595 /
    // 145 is 11 places, and one is always kept back.
    const auto opensOfReading = [this](const std::string& mask) {
        // Long layout, 145 bytes an entry: room for 10.
        MacroDirList& list = NewList(mask, DisplayMode::Long, SortOrder::Name, 1595);
        // The counters start again here, so that the opens made while building the files and the
        // list are left out.
        dos::ClearFaults();
        list.Refresh();
        EXPECT_EQ(list.EntryCount(), 10) << mask;
        // Equal counts mean that no handle stays open after the read.
        EXPECT_EQ(dos::FaultCallCount(dos::FaultCall::Close), dos::FaultCallCount(dos::FaultCall::Open)) << mask;
        return dos::FaultCallCount(dos::FaultCall::Open);
    };
    // "." and ".." and eight files fill the room: FEW holds just those
    // eight, MANY four macros and five other files more.
    MakeDir("FEW");
    MakeDir("MANY");
    // The two dot entries and these eight files are exactly ten, so FEW fills the list without
    // overflowing it.
    for (int i = 0; i < 8; ++i) Macro("FEW/A" + std::to_string(i) + ".WPM", "Kept");
    for (int i = 0; i < 12; ++i) Macro("MANY/A" + std::to_string(i) + ".WPM", "Kept");
    for (int i = 0; i < 5; ++i) Write("MANY/N" + std::to_string(i) + ".TXT");
    const unsigned kept = opensOfReading("C:\\FEW\\*.*");
    EXPECT_GT(kept, 0u);
    // MANY has 12 macros and 5 other files but must cost the same opens as FEW. Opening a file
    // before deciding whether it is kept would raise the count.
    EXPECT_EQ(opensOfReading("C:\\MANY\\*.*"), kept);

    MacroDirList& shortList = NewList("C:\\MANY\\*.*", DisplayMode::Short);
    dos::ClearFaults();
    shortList.Refresh();
    // The two dots and 12 macros make 14. This list has the default storage, so nothing is cut
    // off, and the Short layout needs no file opened.
    EXPECT_EQ(shortList.EntryCount(), 14);
    EXPECT_EQ(dos::FaultCallCount(dos::FaultCall::Open), 0u);
}

// A file that goes between the search and the reading of its description:
// here it is erased while the list reports that it is full.
TEST_F(DirListTest, AFileThatCannotBeOpenedShowsUnableToRetrieve) {
    // Eleven files for ten places make sure that the list overflows, since the report of that is
    // the hook used below.
    for (int i = 0; i < 11; ++i) Macro("A" + std::to_string(i) + ".WPM", "Kept");
    // Long layout, 145 bytes an entry: room for 10.
    MacroDirList& list = NewList("C:\\*.*", DisplayMode::Long, SortOrder::Name, 1595);
    // Replaces the procedure set by NewList, so it must keep the report itself. The report comes
    // after the names are collected and before the descriptions are read, which is the gap in
    // which A0.WPM has to vanish.
    list.SetErrorProc([this](uint16_t n, std::string_view t) {
        reports.push_back({n, std::string(t)});
        std::filesystem::remove(OnC("A0.WPM"));
    });
    list.Refresh();
    ASSERT_EQ(list.EntryCount(), 10);
    EXPECT_EQ(reports, (std::vector<ListReport>{{22200, "Too many files"}}));
    // The entry stays although its file is gone. Only its description tells, and the next file is
    // read as usual.
    EXPECT_EQ(list.EntryAt(1).name, "A0.WPM");
    EXPECT_EQ(list.EntryAt(1).description, "Unable to retrieve this description");
    EXPECT_EQ(list.EntryAt(2).description, "Kept");
}

TEST_F(DirListTest, HostNamesThatAreNot83AreListedUnderAnAliasThatLeadsBack) {
    Macro("a long name.wpm", "Long one");
    Macro("two.dots.wpm", "Dotted");
    MacroDirList& list = NewList("C:\\*.*", DisplayMode::Long);
    list.Refresh();
    ASSERT_EQ(list.EntryCount(), 2);
    Strings descriptions;
    for (uint16_t i = 1; i <= 2; ++i) {
        const DirEntry e = list.EntryAt(i);
        // Twelve characters are the longest 8.3 name: eight, the dot and three.
        EXPECT_LE(e.name.size(), 12u);
        EXPECT_EQ(NameExtension(e.name), "WPM");
        descriptions.push_back(e.description);
        std::string host;
        // The alias has to work as a real path. It is turned back into a host path, and
        // equivalent() then checks that this is the very same file and not just a similar name.
        ASSERT_EQ(dos::ToHostPath(list.EntryPath(i), host), dos::kOk);
        EXPECT_TRUE(std::filesystem::equivalent(host, OnC(e.description == "Long one" ? "a long name.wpm"
                                                                                         : "two.dots.wpm")));
    }
    // The order of the two aliases is not fixed by this test, so the descriptions are sorted
    // before they are compared.
    std::sort(descriptions.begin(), descriptions.end());
    EXPECT_EQ(descriptions, (Strings{"Dotted", "Long one"}));
}

// The six orders over one directory; DOS gives ".", "..", SUB, then the
// files in name order.
TEST_F(DirListTest, SortOrders) {
    MakeDir("M/SUB");
    // Each key orders the files differently. Sizes rise from EMPTY (0) over C (100) and A (200) to
    // B (300), and dates run C 1990, B 1991, EMPTY 1992, A 1993. An order that used the wrong key
    // would be noticed.
    Macro("M/B.WPM", "alpha", 300, Stamp(1991, 1, 1));
    Macro("M/A.DRM", "zulu", 200, Stamp(1993, 1, 1));
    Macro("M/C.SHM", "mike", 100, Stamp(1990, 1, 1));
    // Written directly because a built macro would not be empty. The stamp must therefore be set
    // in a separate step.
    Write("M/EMPTY.PLM", "");
    SetStamp("M/EMPTY.PLM", Stamp(1992, 1, 1));
    struct Case {
        SortOrder order;
        Strings firstNames;
    };
    const Case cases[] = {
        {SortOrder::None, {".", "..", "SUB", "A.DRM", "B.WPM", "C.SHM", "EMPTY.PLM"}},
        {SortOrder::Name, {".", "..", "SUB", "A.DRM", "B.WPM", "C.SHM", "EMPTY.PLM"}},
        // An empty file sorts among the directories, by name.
        {SortOrder::Size, {".", "..", "EMPTY.PLM", "SUB", "C.SHM", "A.DRM", "B.WPM"}},
        // Directories carry today's stamps, so they come after the files.
        {SortOrder::DateTime, {"C.SHM", "B.WPM", "EMPTY.PLM", "A.DRM"}},
    };
    for (const Case& c : cases) {
        MacroDirList& list = NewList("C:\\M\\*.*", DisplayMode::Short, c.order);
        list.Refresh();
        Strings names = Names(list);
        // Cuts the list to the length of the expectation. For DateTime that leaves the four files
        // and ignores the directories behind them.
        names.resize(c.firstNames.size());
        EXPECT_EQ(names, c.firstNames) << static_cast<int>(c.order);
    }
    // Extension and Description keep the directories first; among them the
    // key is equal, so only the files' order is fixed.
    const Case tails[] = {
        {SortOrder::Extension, {"A.DRM", "EMPTY.PLM", "C.SHM", "B.WPM"}},
        {SortOrder::Description, {"EMPTY.PLM", "B.WPM", "C.SHM", "A.DRM"}},
    };
    for (const Case& c : tails) {
        // The Long layout is needed here, because descriptions are read in no other and would all
        // be equal for the sort.
        MacroDirList& list = NewList("C:\\M\\*.*", DisplayMode::Long, c.order);
        list.Refresh();
        Strings names = Names(list);
        // Must stop the test on failure: the lines below reach for entry 3 and for names.begin() +
        // 3.
        ASSERT_EQ(names.size(), 7u);
        for (uint16_t i = 1; i <= 3; ++i) EXPECT_TRUE(list.EntryAt(i).IsDirectory()) << names[i - 1];
        EXPECT_EQ(Strings(names.begin() + 3, names.end()), c.firstNames) << static_cast<int>(c.order);
    }
}

// Equal keys end where the list's quicksort puts them, and marks travel with
// their entries. From A.WPM B.DRM C.WPM D.DRM the partition around B.DRM
// swaps the ends first: D.DRM B.DRM A.WPM C.WPM.
TEST_F(DirListTest, EqualExtensionsEndInTheQuicksortsOrderWithTheirMarks) {
    for (const char* name : {"A.WPM", "B.DRM", "C.WPM", "D.DRM"}) Macro(name);
    MacroDirList& list = NewList("C:\\*.*", DisplayMode::Short, SortOrder::Name);
    list.Refresh();
    ASSERT_EQ(Names(list), (Strings{"A.WPM", "B.DRM", "C.WPM", "D.DRM"}));
    // Marks A.WPM and D.DRM. After the sort they stand at 3 and 1, so those are the numbers that
    // must be marked.
    list.MarkEntry(1);
    list.MarkEntry(4);
    // A new key sorts the entries already in memory. No reread is requested, since that would
    // clear the marks.
    list.SetSortOrder(SortOrder::Extension);
    list.Refresh();
    EXPECT_EQ(Names(list), (Strings{"D.DRM", "B.DRM", "A.WPM", "C.WPM"}));
    EXPECT_TRUE(list.IsMarked(1));
    EXPECT_FALSE(list.IsMarked(2));
    EXPECT_TRUE(list.IsMarked(3));
    EXPECT_FALSE(list.IsMarked(4));
    EXPECT_FALSE(list.UpdatesPending());
}

TEST_F(DirListTest, ChoosingNoneRereadsIntoTheOrderDosGives) {
    for (const char* name : {"A.WPM", "B.DRM"}) Macro(name);
    MacroDirList& list = NewList("C:\\*.*", DisplayMode::Short, SortOrder::Extension);
    list.Refresh();
    ASSERT_EQ(Names(list), (Strings{"B.DRM", "A.WPM"}));
    list.MarkEntry(1);
    // Setting the same order must leave no work pending, or the next Refresh could cost the user
    // the marks.
    list.SetSortOrder(SortOrder::Extension);
    EXPECT_FALSE(list.UpdatesPending()) << "the installed order again changes nothing";
    // The order of the search cannot be rebuilt by sorting, as there is no key for it. The
    // directory has to be read again, and the mark on B.DRM is lost with the old entries.
    list.SetSortOrder(SortOrder::None);
    list.Refresh();
    EXPECT_EQ(Names(list), (Strings{"A.WPM", "B.DRM"}));
    EXPECT_EQ(list.MarkedCount(), 0) << "a reread clears the marks";
}

// A description file that fails to close rings the screen's bell, and
// nothing goes to standard error.
TEST_F(DirListTest, AFailedCloseInTheLongReadRingsTheScreensBell) {
    Macro("A.WPM", "Alpha");
    MacroDirList& list = NewList("C:\\*.*");
    list.SetDisplayMode(DisplayMode::Long);
    // The bell counter belongs to the shared screen and may already have counted, so only the
    // difference is checked.
    const int bellsBefore = ui::TheScreen().BellCount();
    dos::ClearFaults();
    // Set up right before the read, so that the fault meets the close of the description file and
    // not one made while building the test.
    dos::InjectFault(dos::FaultCall::Close, 1, dos::kAccessDenied);
    testing::internal::CaptureStderr();
    list.Refresh();
    const std::string err = testing::internal::GetCapturedStderr();
    dos::ClearFaults();
    EXPECT_EQ(ui::TheScreen().BellCount(), bellsBefore + 1);
    EXPECT_EQ(err, "");
    // The description was read before the close failed, so it is kept.
    EXPECT_EQ(list.EntryAt(list.FindEntry("A.WPM")).description, "Alpha");
}

TEST_F(DirListTest, CapacityOfTheTwoLayoutsAndTooManyFiles) {
    for (int i = 0; i < 640; ++i) Write("M" + std::to_string(i) + ".WPM");
    MacroDirList& list = NewList("C:\\*.*");
    // With one place kept back, 635 entries of 103 bytes need 636 x 103 = 65508 bytes, and the 450
    // of the Long layout need 451 x 145 = 65395. A larger entry lowers both numbers.
    EXPECT_EQ(list.Capacity(), 635);
    list.Refresh();
    // Of the 640 files five find no place. They are left out, and a single report stands for all
    // of them.
    EXPECT_EQ(list.EntryCount(), 635);
    EXPECT_EQ(reports, (std::vector<ListReport>{{22200, "Too many files"}}));

    // Shown in the Long layout without a reread: the first 450 stay.
    const DirEntry first = list.EntryAt(1);
    reports.clear();
    // The larger entries of the Long layout no longer fit, so the list is cut from 635 to 450 and
    // the overflow is reported once more.
    list.SetDisplayMode(DisplayMode::Long);
    EXPECT_EQ(list.Capacity(), 450);
    list.Refresh();
    EXPECT_EQ(list.EntryCount(), 450);
    EXPECT_EQ(list.EntryAt(1), first);
    EXPECT_EQ(reports, (std::vector<ListReport>{{22200, "Too many files"}}));

    reports.clear();
    // Reading anew must end at the same limit as cutting did, again with one report and not one
    // for each file dropped.
    list.RequestReread();
    list.Refresh();
    EXPECT_EQ(list.EntryCount(), 450);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(DirListTest, StorageTooSmallForTenEntriesIsTheErrorThatEndsTheTurn) {
    struct Case {
        uint32_t storage;
        uint16_t capacity;
        bool error;
    };
    // 103 bytes an entry in the Short layout; one place is always kept back.
    const Case cases[] = {{1133, 10, false}, {1132, 9, true}, {102, 0, true}};
    Macro("A.WPM");
    for (const Case& c : cases) {
        reports.clear();
        // The Esc ends the turn in the case that works. In the error cases Process returns Error
        // by itself.
        ui::FakeTerminalScope scope{ui::kbEsc};
        MacroDirList& list = NewList("C:\\*.*", DisplayMode::Short, SortOrder::Name, c.storage);
        EXPECT_EQ(list.Capacity(), c.capacity) << c.storage;
        const ui::PickResult result = list.Process();
        if (c.error) {
            EXPECT_EQ(reports, (std::vector<ListReport>{{8501, ""}})) << c.storage;
            EXPECT_EQ(result.command, ui::PickCommand::Error);
            EXPECT_EQ(list.LastError(), 8501);
        } else {
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(result.command, ui::PickCommand::Leave);
        }
    }
}

TEST_F(DirListTest, EnteringParentAndCurrentThroughTheKeys) {
    MakeDir("MACROS/SUB");
    Macro("MACROS/A.WPM");
    Macro("ROOT.WPM");
    // Down moves from "." to "..", Enter goes up to the root, and Esc leaves. Entering a directory
    // does not end the turn, so one call to Process handles all three keys.
    ui::FakeTerminalScope scope{ui::kbDown, ui::kbEnter, ui::kbEsc};
    MacroDirList& list = NewList("C:\\MACROS\\*.*");
    list.Refresh();
    ASSERT_EQ(Names(list), (Strings{".", "..", "SUB", "A.WPM"}));
    EXPECT_EQ(list.Process().command, ui::PickCommand::Leave);
    EXPECT_EQ(list.ListDirectory(), "C:\\");
    EXPECT_EQ(Names(list), (Strings{"MACROS", "ROOT.WPM"}));

    // The first Enter opens MACROS, the top entry of the root. The cursor is then on ".", and the
    // second Enter reads the same directory again.
    scope.terminal().Script({ui::kbEnter, ui::kbEnter, ui::kbEsc});
    EXPECT_EQ(list.Process().command, ui::PickCommand::Leave);
    EXPECT_EQ(list.ListDirectory(), "C:\\MACROS\\") << "\".\" stays where it is";
    EXPECT_EQ(list.ListMask(), "C:\\MACROS\\*.*");

    // End goes to the last entry, A.WPM. No Esc is needed after it, because choosing a file makes
    // Process return.
    scope.terminal().Script({ui::kbEnd, ui::kbEnter});
    const ui::PickResult selected = list.Process();
    EXPECT_EQ(selected.command, ui::PickCommand::Select) << "a file ends the turn";
    EXPECT_EQ(list.CurrentPath(), "C:\\MACROS\\A.WPM");
}

TEST_F(DirListTest, DescriptionsAreReadInTheLongLayoutOnly) {
    Macro("A.WPM", "First macro");
    Write("BAD.WPM", "not a macro at all");
    MacroDirList& list = NewList("C:\\*.*", DisplayMode::Long);
    list.Refresh();
    ASSERT_EQ(Names(list), (Strings{"A.WPM", "BAD.WPM"}));
    EXPECT_EQ(list.EntryAt(1).description, "First macro");
    // A file that is no macro still has the right extension and is listed. Its description is
    // empty, unlike that of a file that cannot be opened.
    EXPECT_EQ(list.EntryAt(2).description, "");
    EXPECT_TRUE(list.DescriptionsRead());

    list.SetDisplayMode(DisplayMode::Short);
    // The reread replaces the entries, and as the Short layout reads no descriptions, the old ones
    // are gone afterwards.
    list.RequestReread();
    list.Refresh();
    EXPECT_EQ(list.EntryAt(1).description, "");
    EXPECT_FALSE(list.DescriptionsRead());
}

TEST_F(DirListTest, RemovingEntriesMovesMarksAndKeepsTheCursorInRange) {
    for (const char* name : {"A.WPM", "B.WPM", "C.WPM", "D.WPM", "E.WPM"}) Macro(name, "", 100);
    MacroDirList& list = NewList("C:\\*.*");
    list.Refresh();
    list.MarkEntry(2);
    list.MarkEntry(3);
    list.MarkEntry(5);
    list.SetCursorIndex(5);
    // Everything behind the removed entry moves up by one: the marks 2, 3 and 5 become 1, 2 and 4,
    // and the cursor goes from 5 to 4, so it stays on E.WPM.
    list.RemoveEntry(1);
    EXPECT_EQ(Names(list), (Strings{"B.WPM", "C.WPM", "D.WPM", "E.WPM"}));
    EXPECT_EQ(list.FirstMarked(), 1);
    EXPECT_EQ(list.NextMarked(1), 2);
    EXPECT_EQ(list.NextMarked(2), 4);
    EXPECT_EQ(list.CurrentIndex(), 4);
    list.RemoveMarkedEntries();
    EXPECT_EQ(Names(list), (Strings{"D.WPM"}));
    EXPECT_EQ(list.MarkedCount(), 0);
    // Only D.WPM is left, so the cursor has to come back from 4 to 1. The total falls with the
    // entries, from five times 100 bytes to 100.
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.TotalSize(), 100u);
    // A number past the end is ignored.
    list.RemoveEntry(7);
    EXPECT_EQ(list.EntryCount(), 1);
}

TEST_F(DirListTest, DirectoriesAreNeverMarked) {
    MakeDir("SUB");
    Macro("A.WPM");
    MacroDirList& list = NewList("C:\\*.*");
    list.Refresh();
    // Entry 1 is the directory SUB and entry 3 does not exist. Both requests are dropped silently,
    // so the count of 1 comes from A.WPM alone.
    list.MarkEntry(1);
    list.MarkEntry(2);
    list.MarkEntry(3);
    EXPECT_FALSE(list.IsMarked(1));
    EXPECT_TRUE(list.IsMarked(2));
    EXPECT_EQ(list.MarkedCount(), 1);
}

}  // namespace
}  // namespace quillery::test
