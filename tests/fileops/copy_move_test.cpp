// The Copy and Move/Rename commands on the main list over real files: every
// question and message, the list afterwards, the stamp kept, the source
// itself under each spelling, Replace then a full disk, Quit at the second
// Replace, a marked move across drives with a read-only source, moves onto
// existing files or onto the source, host paths typed at the prompts, and
// faults injected into a move across drives.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <variant>
#include <vector>

#include "browser/browser_fixture.h"
#include "browser/main_list.h"
#include "dos/fault_walk.h"
#include "fileops/copy_move.h"
#include "fileops/file_transfer.h"
#include "frame/screen_recorder.h"

namespace quillery::test {
namespace {

namespace fs = std::filesystem;
using ui::CharKey;
using ui::Key;

constexpr uint32_t kStamp = Stamp(2003, 4, 5, 6, 7);
const Key kY = CharKey('y'), kN = CharKey('n'), kQ = CharKey('q');
const Key kClear = ui::CtrlKey('y');  // empties the field of the line editor
const Key kAny = ui::kbSpace;         // the key that ends a message

// Fixture that drives the copy and move commands through a scripted terminal. Open has to come
// first, since List, Current, Mark and Run all use the main list it creates. Run then leaves the
// bottom-row texts in shown and the bell count in bells for the test to check.
class CopyMoveTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        // Faults are cleared before and after a test, so that neither the setup nor a later test
        // runs into ones left armed.
        dos::ClearFaults();
        MakeDir("MACROS");
        MakeDir("OTHER");
    }
    void TearDown() override {
        dos::ClearFaults();
        // The list goes before the base class takes down its part, because its error procedure
        // holds a pointer to this fixture.
        DestroyMainDirList();
        BrowserTest::TearDown();
    }
    // The main list on C:\MACROS, set up as the main loop sets it up.
    MacroDirList& Open() {
        MacroDirList& list = CreateMainDirList();
        // The text arrives as a view, so it is copied into a string that can outlive the call.
        list.SetErrorProc([this](uint16_t n, std::string_view t) { reports.push_back({n, std::string(t)}); });
        list.SetUpperCase(true, true);
        list.SetSortOrder(SortOrder::Name);
        list.SetDirectoryMask("C:\\MACROS\\*.*", MacroDirList::kAllEntries);
        list.SetMarkSymbols("*", "");
        list.SetFilter(MacroFilter);
        list.Refresh();
        return list;
    }
    MacroDirList& List() { return *MainDirList(); }
    void Current(const std::string& name) { List().SetCursorIndex(List().FindEntry(name)); }
    void Mark(std::initializer_list<const char*> names) {
        for (const char* name : names) List().MarkEntry(List().FindEntry(name));
    }
    // Runs a command with the keys; each text is typed and ended with Enter.
    // Fails when keys are left over or the command waited for more.
    void Run(void (*command)(const CommandContext&), std::initializer_list<std::variant<Key, std::string>> keys) {
        // All keys are queued before the command starts, so a test has to list the answers in the
        // exact order in which the command will ask.
        RecordingScope scope;
        for (const auto& k : keys) {
            if (const Key* key = std::get_if<Key>(&k)) {
                scope.terminal().Script(*key);
                continue;
            }
            // An empty string queues nothing but Enter, which accepts the field of the line editor
            // as it stands.
            for (char c : std::get<std::string>(k)) scope.terminal().Script(CharKey(c));
            scope.terminal().Script(ui::kbEnter);
        }
        command(CommandContext{List(), settings, runDate});
        EXPECT_TRUE(scope.terminal().ScriptDone()) << scope.terminal().KeysLeft() << " keys left";
        bells = scope.terminal().Bells();
        // The texts are replaced on each run, so expectations refer to the latest command only.
        shown.clear();
        // The bottom row at every wait, without the states of the line editor.
        for (const ui::Screen& s : scope.terminal().waits) {
            std::string row = s.RowText(25);
            // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the
            // whole row is erased and then skipped below.
            row.erase(row.find_last_not_of(' ') + 1);
            // The line editor waits once per typed key; without this filter its half-typed fields
            // would drown the questions and messages.
            for (const char* prompt : {"Copy all marked", "Copy this file", "Move marked files to", "New name ="})
                if (row.rfind(prompt, 0) == 0) row.clear();
            if (!row.empty()) shown.push_back(row);
        }
        // A command may leave its changes to the list pending. Refreshing here lets a test look at
        // the list right after Run.
        if (MainDirList()->UpdatesPending()) MainDirList()->Refresh();
    }
    std::string Read(const std::string& nameOnC) const { return box_.ReadFile("c/" + nameOnC); }
    std::vector<std::string> On(const std::string& dirOnC) const { return HostNamesIn(OnC(dirOnC)); }
    std::vector<std::string> OnD() const { return HostNamesIn(D()); }
    std::vector<std::string> Marked() {
        std::vector<std::string> names;
        // Entries count from 1, and index 0 means that no further entry is marked.
        for (uint16_t i = List().FirstMarked(); i != 0; i = List().NextMarked(i)) names.push_back(List().EntryAt(i).name);
        return names;
    }
    // The ending a message has when it fits on the row; a text too long for it is shown without
    // this part.
    static std::string Message(const std::string& text) { return text + ".  Press any key..."; }

    ConfigRecord settings;
    std::string runDate;

    std::vector<std::string> shown;
    int bells = 0;
};

using Texts = std::vector<std::string>;

TEST_F(CopyMoveTest, CopyThisFileToANameKeepsTheStampAndGivesANormalFile) {
    Macro("MACROS/A.WPM", "", 300, kStamp);
    // The source is made read-only to show that the copy does not inherit it: the attributes
    // checked below are the archive bit alone.
    chmod(OnC("MACROS/A.WPM").c_str(), 0444);
    Open();
    Current("A.WPM");
    Run(CopyCommand, {std::string("b.wpm")});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Read("MACROS/b.wpm"), Read("MACROS/A.WPM"));
    uint32_t stamp = 0;
    uint8_t attr = 0;
    ASSERT_EQ(dos::GetFileTime("C:\\MACROS\\b.wpm", stamp), dos::kOk);
    ASSERT_EQ(dos::GetAttributes("C:\\MACROS\\b.wpm", attr), dos::kOk);
    EXPECT_EQ(stamp, kStamp);
    EXPECT_EQ(attr, dos::kAttrArchive);
    // The host file keeps the typed lower case, b.wpm, while the list shows it as B.WPM.
    EXPECT_EQ(Names(List()), (Texts{".", "..", "A.WPM", "B.WPM"})) << "the list was read again";
    EXPECT_TRUE(Marked().empty());
}

TEST_F(CopyMoveTest, CopyThisFileToADirectoryCopiesItThereUnderItsName) {
    Macro("MACROS/A.WPM");
    Macro("MACROS/B.WPM");
    Open();
    // Read before any command runs, so that damage to the source could not slip into the expected
    // bytes.
    const std::string b = Read("MACROS/B.WPM");
    struct Case {
        std::string target, landsAt;
    } cases[] = {
        {"C:\\OTHER", OnC("OTHER/B.WPM")},
        {OnC("OTHER"), OnC("OTHER/B.WPM")},
        {OnC("OTHER") + "/", OnC("OTHER/B.WPM")},
        {"D:", box_.Host("d/B.WPM")},  // the current directory of drive D:
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Three of the targets lead to the same place. Without the removal the second case would
        // meet a Replace question for which no key is scripted.
        fs::remove(c.landsAt);
        Current("B.WPM");
        Run(CopyCommand, {c.target});
        EXPECT_TRUE(shown.empty());
        // B.WPM must be the only name there, so a leftover working file would fail the test as
        // well.
        EXPECT_EQ(HostNamesIn(fs::path(c.landsAt).parent_path()), Texts{"B.WPM"});
        std::ifstream in(c.landsAt, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), b);
    }
}

TEST_F(CopyMoveTest, TheSourceUnderEverySpellingIsNotCopiedOntoItself) {
    Macro("MACROS/A.WPM", "", 200);
    Macro("MACROS/Long Name Letter.wpm", "", 250);
    UseDrives("C=" + C() + ";D=" + D() + ";E=" + C());  // E: is C: again
    Open();
    // The entries are ., .., A.WPM and then the long name, which makes its alias number 4. The
    // check below makes sure that it really is an alias, with the tilde behind four letters.
    const std::string alias = List().EntryAt(4).name;
    ASSERT_EQ(alias.find('~'), 4u) << alias;
    const std::string a = Read("MACROS/A.WPM");
    const std::string longOne = Read("MACROS/Long Name Letter.wpm");
    struct Case {
        // shownPath is the target as the question spells it. A DOS path stays as typed, with the
        // source's name added if it is a directory; a host path is turned into its DOS form, with
        // the alias for the long name.
        std::string current, target, shownPath;
    } cases[] = {
        {"A.WPM", "a.wpm", "C:\\MACROS\\a.wpm"},
        {"A.WPM", "C:\\MACROS\\..\\MACROS", "C:\\MACROS\\..\\MACROS\\A.WPM"},
        {"A.WPM", OnC("MACROS/A.WPM"), "C:\\MACROS\\A.WPM"},
        {"A.WPM", "E:\\MACROS", "E:\\MACROS\\A.WPM"},
        {alias, OnC("MACROS"), "C:\\MACROS\\" + alias},
        {alias, OnC("MACROS/Long Name Letter.wpm"), "C:\\MACROS\\" + alias},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Current(c.current);
        // The refusal comes only after Replace has been answered with yes, hence the two keys
        // after the target.
        Run(CopyCommand, {c.target, kY, kAny});
        EXPECT_EQ(shown, (Texts{"Replace " + c.shownPath + "? No (Yes Quit)",
                                Message("File cannot be copied onto itself")}));
        // The bell belongs to the refusal; the Replace question does not ring it.
        EXPECT_EQ(bells, 1);
    }
    EXPECT_EQ(Read("MACROS/A.WPM"), a);
    EXPECT_EQ(Read("MACROS/Long Name Letter.wpm"), longOne);
    EXPECT_EQ(On("MACROS"), (Texts{"A.WPM", "Long Name Letter.wpm"}));
}

// LETTER.WPM and letter.wpm are two host files but one DOS name: a copy of
// either onto the other is refused, though device and inode differ.
TEST_F(CopyMoveTest, ACopyOntoACaseTwinIsACopyOntoItself) {
    Macro("MACROS/LETTER.WPM", "", 200);
    Macro("MACROS/letter.wpm", "", 300);
    Open();
    const std::string upper = Read("MACROS/LETTER.WPM"), lower = Read("MACROS/letter.wpm");
    for (const std::string target : {"letter.wpm", "C:\\MACROS\\letter.wpm", "Letter.Wpm"}) {
        SCOPED_TRACE(target);
        // The upper-case twin is the one listed under its own name; letter.wpm appears under an
        // alias. The third target, Letter.Wpm, matches neither host file by exact spelling.
        Current("LETTER.WPM");
        Run(CopyCommand, {target, kY, kAny});
        // Stops here if a text is lacking, since shown[1] is read next.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], Message("File cannot be copied onto itself"));
    }
    EXPECT_EQ(Read("MACROS/LETTER.WPM"), upper);
    EXPECT_EQ(Read("MACROS/letter.wpm"), lower);
    EXPECT_EQ(On("MACROS"), (Texts{"LETTER.WPM", "letter.wpm"}));
}

TEST_F(CopyMoveTest, ReplaceThenAFullDiskKeepsTheOldFileAndLeavesNoPart) {
    SmallFileSystem small(OnC("FULL"));
    if (!small.mounted())
        GTEST_SKIP() << "cannot mount a 64k tmpfs here (" << std::strerror(small.error()) << "); needs CAP_SYS_ADMIN";
    // 200 * 1024 = 204800 bytes cannot fit into 64k, so the copy starts and runs out of room
    // partway.
    Macro("MACROS/A.WPM", "", 200 * 1024);
    Write("FULL/A.WPM", "the old one");
    Open();
    Current("A.WPM");
    Run(CopyCommand, {std::string("C:\\FULL"), kY, kAny});
    EXPECT_EQ(shown, (Texts{"Replace C:\\FULL\\A.WPM? No (Yes Quit)",
                            Message("Unable to copy C:\\MACROS\\A.WPM  C:\\FULL\\A.WPM")}));
    // The old file can survive only if it is not truncated before the new data is complete. The
    // listing below also rules out a partial file under another name.
    EXPECT_EQ(Read("FULL/A.WPM"), "the old one");
    EXPECT_EQ(On("FULL"), Texts{"A.WPM"});
}

TEST_F(CopyMoveTest, MarkedCopyAsksFirstAndQuitAtTheSecondReplaceCopiesNoMore) {
    for (const char* name : {"A.WPM", "B.WPM", "C.WPM", "D.WPM"}) {
        Macro(std::string("MACROS/") + name, "", 100);
        Write(std::string("OTHER/") + name, "old");
    }
    // With D.WPM gone from the target, copying it would raise no question; it would simply appear
    // there. That makes a copy after Quit visible in the listing.
    fs::remove(OnC("OTHER/D.WPM"));
    Open();
    Mark({"A.WPM", "B.WPM", "D.WPM"});
    Run(CopyCommand, {kN});
    EXPECT_EQ(shown, Texts{"Copy marked files? No (Yes)"});
    // Esc leaves the destination prompt before anything is copied, so the marks must still be
    // there for the next run.
    Run(CopyCommand, {kY, ui::kbEsc});
    EXPECT_EQ(Marked(), (Texts{"A.WPM", "B.WPM", "D.WPM"})) << "a cancelled entry leaves the marks";
    // Yes replaces A.WPM, and Quit at B.WPM ends the whole command. C.WPM was not marked and is
    // never asked about.
    Run(CopyCommand, {kY, std::string("c:\\other"), kY, kQ});
    EXPECT_EQ(shown, (Texts{"Copy marked files? No (Yes)", "Replace c:\\other\\A.WPM? No (Yes Quit)",
                            "Replace c:\\other\\B.WPM? No (Yes Quit)"}));
    EXPECT_EQ(Read("OTHER/A.WPM"), Read("MACROS/A.WPM"));
    EXPECT_EQ(Read("OTHER/B.WPM"), "old");
    EXPECT_EQ(Read("OTHER/C.WPM"), "old");
    EXPECT_EQ(On("OTHER"), (Texts{"A.WPM", "B.WPM", "C.WPM"})) << "D was not copied after Quit";
    // Once copying has begun the marks are dropped, even from B.WPM and D.WPM, which were not
    // copied.
    EXPECT_TRUE(Marked().empty());
}

TEST_F(CopyMoveTest, ADestinationTooLongIsRefusedNotCut) {
    Macro("MACROS/A.WPM");
    Open();
    const std::string target = "C:\\" + std::string(72, 'X');  // 75 typed, 81 with the name
    Mark({"A.WPM"});
    Run(CopyCommand, {kY, target, kAny});
    // The message is too long for row 25: the long path gives way, the name stays.
    EXPECT_EQ(shown, (Texts{"Copy marked files? No (Yes)", "Unable to copy C:\\MACROS\\A.WPM  C:\\...\\A.WPM"}));
    // The copy that failed has used up the mark, so it is set again for the move.
    Mark({"A.WPM"});
    Run(MoveCommand, {kY, target, kAny});
    EXPECT_EQ(shown, (Texts{"Move marked files? No (Yes)", Message("Unable to move A.WPM")}));
    EXPECT_EQ(On("MACROS"), Texts{"A.WPM"});
    // A path cut to fit would have left a shortened name of X letters in the root directory.
    EXPECT_EQ(HostNamesIn(C()), (Texts{"MACROS", "OTHER"}));
}

TEST_F(CopyMoveTest, MarkedMoveAcrossDrivesKeepsTheReadOnlySourceAndItsEntry) {
    for (const char* name : {"A.WPM", "B.WPM", "C.WPM"}) Macro(std::string("MACROS/") + name, name, 100, kStamp);
    // Read-only does not hinder reading, so B.WPM is copied to D: and only the erase that follows
    // fails.
    chmod(OnC("MACROS/B.WPM").c_str(), 0444);
    Open();
    Mark({"A.WPM", "B.WPM", "C.WPM"});
    // Two keys for two messages: the failed erase is reported first, then the failed move. C.WPM
    // is still moved afterwards.
    Run(MoveCommand, {kY, std::string("D:\\"), kAny, kAny});
    EXPECT_EQ(shown, (Texts{"Move marked files? No (Yes)", Message("Unable to erase C:\\MACROS\\B.WPM"),
                            Message("Unable to move B.WPM")}));
    EXPECT_EQ(bells, 2);
    EXPECT_EQ(OnD(), (Texts{"A.WPM", "B.WPM", "C.WPM"}));
    // B.WPM ends up on both drives: its copy stays on D: and its source stays here, still listed
    // but no longer marked.
    EXPECT_EQ(On("MACROS"), Texts{"B.WPM"});
    EXPECT_EQ(Names(List()), (Texts{".", "..", "B.WPM"}));
    EXPECT_TRUE(Marked().empty());
    // A.WPM crossed to another drive by copying, so its stamp had to be set on the new file.
    uint32_t stamp = 0;
    ASSERT_EQ(dos::GetFileTime("D:\\A.WPM", stamp), dos::kOk);
    EXPECT_EQ(stamp, kStamp);
}

TEST_F(CopyMoveTest, AMoveOntoAnExistingFileOrOntoTheSourceChangesNothing) {
    Macro("MACROS/A.WPM", "", 100);
    Macro("MACROS/B.WPM", "", 120);
    Macro("MACROS/C.WPM", "", 140);
    box_.WriteFile("d/A.WPM", "theirs");
    Write("OTHER/B.WPM", "theirs too");
    // E: is mapped to the host directory of C:, so a move to E:\MACROS points back at the listed
    // directory under another drive letter.
    UseDrives("C=" + C() + ";D=" + D() + ";E=" + C());
    const std::string a = Read("MACROS/A.WPM");
    Open();
    struct Case {
        const char* name;
        std::string target;
    } cases[] = {
        {"A.WPM", "D:\\"},              // across drives onto a file there
        {"B.WPM", "C:\\OTHER"},         // on the drive onto a file there
        {"C.WPM", "C:\\MACROS"},        // the listed directory
        {"C.WPM", "E:\\MACROS"},        // the same directory under another drive
        {"C.WPM", OnC("MACROS/../MACROS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Mark({c.name});
        // No answer to a Replace question is scripted: unlike a copy, a move onto an existing name
        // is refused outright.
        Run(MoveCommand, {kY, c.target, kAny});
        EXPECT_EQ(shown, (Texts{"Move marked files? No (Yes)", Message(std::string("Unable to move ") + c.name)}));
        // A refused move drops its mark as well; otherwise the file would be tried again in the
        // next round.
        EXPECT_TRUE(Marked().empty());
    }
    EXPECT_EQ(Names(List()), (Texts{".", "..", "A.WPM", "B.WPM", "C.WPM"}));
    EXPECT_EQ(On("MACROS"), (Texts{"A.WPM", "B.WPM", "C.WPM"}));
    EXPECT_EQ(Read("MACROS/A.WPM"), a);
    EXPECT_EQ(box_.ReadFile("d/A.WPM"), "theirs");
    EXPECT_EQ(Read("OTHER/B.WPM"), "theirs too");
}

TEST_F(CopyMoveTest, MarkedMoveWithinADriveAndToAHostPathTakesTheFilesOutOfTheList) {
    for (const char* name : {"A.WPM", "B.WPM", "C.WPM"}) Macro(std::string("MACROS/") + name);
    Open();
    Mark({"A.WPM", "C.WPM"});
    // A path without a drive letter is taken on the current drive, here C:.
    Run(MoveCommand, {kY, std::string("\\OTHER")});
    EXPECT_EQ(shown, Texts{"Move marked files? No (Yes)"});
    // Only B.WPM is left to mark, since the first move took the other two out of the list.
    Mark({"B.WPM"});
    Run(MoveCommand, {kY, OnC("OTHER")});
    EXPECT_EQ(On("OTHER"), (Texts{"A.WPM", "B.WPM", "C.WPM"}));
    EXPECT_EQ(Names(List()), (Texts{".", ".."}));
}

TEST_F(CopyMoveTest, MoveAcrossTwoFileSystemsUnderOneDrive) {
    // One DOS drive now spans two host file systems. A host rename cannot cross between them, so
    // the move has to copy and erase although the drive letter stays the same.
    SmallFileSystem other(OnC("MNT"), "size=1m");
    if (!other.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(other.error()) << "); needs CAP_SYS_ADMIN";
    Macro("MACROS/A.WPM", "", 3000, kStamp);
    Macro("MACROS/B.WPM", "", 100);
    const std::string a = Read("MACROS/A.WPM");
    Open();
    Mark({"A.WPM"});
    Run(MoveCommand, {kY, std::string("C:\\MNT")});
    EXPECT_EQ(shown, Texts{"Move marked files? No (Yes)"});
    EXPECT_EQ(Read("MNT/A.WPM"), a);
    EXPECT_EQ(On("MACROS"), Texts{"B.WPM"});
    EXPECT_EQ(Names(List()), (Texts{".", "..", "B.WPM"}));
    // And a rename of the other one into it.
    Current("B.WPM");
    // With nothing marked the command asks for a new name for the current entry. The field already
    // holds the old name, so it is emptied before the path is typed.
    Run(MoveCommand, {kClear, std::string("C:\\MNT\\B2.WPM")});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(On("MNT"), (Texts{"A.WPM", "B2.WPM"}));
    EXPECT_TRUE(On("MACROS").empty());
}

TEST_F(CopyMoveTest, RenameTakesTheNewNameOrLeavesTheListForAnotherDirectory) {
    Macro("MACROS/B.WPM", "", 100);
    Macro("MACROS/M.WPM", "", 200);
    Macro("MACROS/Z.WPM", "", 300);
    MakeDir("MACROS/SUB");
    Open();
    // Enter on the name as it stands: nothing, no message.
    Current("M.WPM");
    Run(MoveCommand, {std::string("")});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(On("MACROS"), (Texts{"B.WPM", "M.WPM", "SUB", "Z.WPM"}));
    // A new name in the directory: the entry takes it, the list is sorted with it current.
    Run(MoveCommand, {kClear, std::string("a.wpm")});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(On("MACROS"), (Texts{"B.WPM", "SUB", "Z.WPM", "a.wpm"}));
    EXPECT_EQ(Names(List()), (Texts{".", "..", "SUB", "A.WPM", "B.WPM", "Z.WPM"}));
    // The cursor follows the renamed entry from behind B.WPM to the place in front of it; size 200
    // shows that it is still the former M.WPM.
    EXPECT_EQ(List().CurrentEntry().name, "A.WPM");
    EXPECT_EQ(List().CurrentEntry().size, 200);
    // Into another directory of the drive, by DOS path and by host path: the entry leaves the list.
    Run(MoveCommand, {kClear, std::string("C:\\OTHER\\A.WPM")});
    Current("Z.WPM");
    Run(MoveCommand, {kClear, OnC("MACROS/SUB/Z.WPM")});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(On("OTHER"), Texts{"A.WPM"});
    EXPECT_EQ(On("MACROS/SUB"), Texts{"Z.WPM"});
    EXPECT_EQ(Names(List()), (Texts{".", "..", "SUB", "B.WPM"}));
    // Refusals: a relative directory part, another drive, an existing name, a directory.
    Current("B.WPM");
    // B.WPM stays current throughout, since a refused rename changes neither the file nor the
    // cursor.
    for (const std::string& name : {std::string("..\\B.WPM"), std::string("D:\\B.WPM"), std::string("SUB")}) {
        SCOPED_TRACE(name);
        Run(MoveCommand, {kClear, name, kAny});
        EXPECT_EQ(shown, Texts{Message("Unable to rename file")});
    }
    Current("SUB");
    // A directory is refused before any name is asked for, so the only key needed is the one that
    // ends the message.
    Run(MoveCommand, {kAny});
    EXPECT_EQ(shown, Texts{Message("Cannot rename directories")});
    EXPECT_EQ(On("MACROS"), (Texts{"B.WPM", "SUB"}));
}

// To DOS a name in other letters is the same name: nothing is renamed, and
// the long host name behind an alias keeps its name.
TEST_F(CopyMoveTest, ARenameThatOnlyChangesTheLetterCaseDoesNothing) {
    Macro("MACROS/A.WPM");
    Macro("MACROS/Long Name Letter.wpm");
    Open();
    const std::string alias = List().EntryAt(4).name;
    ASSERT_EQ(alias.find('~'), 4u) << alias;
    // Only the first element spells out the pair type; the type of the list is deduced from it,
    // and the shorter elements convert to it.
    for (const auto& [current, typed] : {std::pair<std::string, std::string>{alias, AsciiLower(alias)},
                                         {"A.WPM", "a.wpm"},
                                         {"A.WPM", "C:\\macros\\A.wpm"}}) {
        SCOPED_TRACE(typed);
        Current(current);
        Run(MoveCommand, {kClear, typed});
        EXPECT_TRUE(shown.empty());
        // A rename passed on to the host would show up here, as a.wpm or as the lower-case alias
        // in place of the long name.
        EXPECT_EQ(On("MACROS"), (Texts{"A.WPM", "Long Name Letter.wpm"}));
    }
}

// A trailing full stop or blank is dropped as DOS drops it; a name DOS could
// not hold is refused, so no host file is made that the list would show
// under another name.
TEST_F(CopyMoveTest, ARenameToANameDosWouldNormaliseIsNormalisedOrRefused) {
    Macro("MACROS/A.WPM");
    Open();
    const struct {
        std::string typed, hostName;
    } normalised[] = {{"NEW.", "NEW"}, {"B .WPM", "B.WPM"}, {"C.WP .", "C.WP"}, {"D. .", "D"}};
    for (const auto& c : normalised) {
        SCOPED_TRACE(c.typed);
        // The file has another name after each round, so it is found by position: entry 3, behind
        // the two dot entries.
        Current(List().EntryAt(3).name);
        Run(MoveCommand, {kClear, c.typed});
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(On("MACROS"), Texts{c.hostName});
    }
    // Refused are a blank inside the base, two dots in a row, a second extension, a lone dot and a
    // plus sign. None of these becomes valid by dropping trailing dots or blanks.
    for (const std::string typed : {"N W.WPM", "E..WPM", "F.G.H", ".", "X.W+M"}) {
        SCOPED_TRACE(typed);
        // D is the name that the last of the normalised cases, "D. .", left behind.
        Current("D");
        Run(MoveCommand, {kClear, typed, kAny});
        EXPECT_EQ(shown, Texts{Message("Unable to rename file")});
        EXPECT_EQ(On("MACROS"), Texts{"D"});
    }
}

// The name typed for one file's copy is made as DOS makes a new name.
TEST_F(CopyMoveTest, ACopysNameIsMadeAsDosMakesItOrRefused) {
    Macro("MACROS/A.WPM");
    Open();
    // An overlong name is cut, not refused: LONGFILENAME.WPMX keeps eight letters and three, which
    // gives LONGFILE.WPM.
    for (const std::string typed : {"NEW.", "B .WPM", "LONGFILENAME.WPMX"}) {
        SCOPED_TRACE(typed);
        Current("A.WPM");
        Run(CopyCommand, {typed});
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(On("MACROS"), (Texts{"A.WPM", "B.WPM", "LONGFILE.WPM", "NEW"}));
    Current("A.WPM");
    // The blank stands inside the base and cannot be dropped, so nothing is created, and the
    // message shows the name as typed.
    Run(CopyCommand, {std::string("N W.WPM"), kAny});
    EXPECT_EQ(shown, Texts{Message("Unable to copy C:\\MACROS\\A.WPM  C:\\MACROS\\N W.WPM")});
    EXPECT_EQ(On("MACROS"), (Texts{"A.WPM", "B.WPM", "LONGFILE.WPM", "NEW"}));
}

TEST_F(CopyMoveTest, AnEmptyListGivesCAndMNothingToDo) {
    // With the directory itself gone, the list does not even have the two dot entries.
    fs::remove_all(OnC("MACROS"));
    Open();
    // Drops whatever Open reported about the directory that is gone.
    reports.clear();
    ASSERT_EQ(List().EntryCount(), 0);
    // An empty script makes Run fail if the command waits for a key, so this also proves that no
    // prompt opens.
    Run(CopyCommand, {});
    Run(MoveCommand, {});
    EXPECT_TRUE(shown.empty());
}

TEST_F(CopyMoveTest, CopyOfADirectoryIsRefused) {
    MakeDir("MACROS/SUB");
    Macro("MACROS/A.WPM");
    Open();
    Current("SUB");
    // The one key ends the message; no target is asked for.
    Run(CopyCommand, {kAny});
    EXPECT_EQ(shown, Texts{Message("Cannot copy directories")});
}

TEST_F(CopyMoveTest, EveryFailingCallOfAMoveAcrossDrivesLeavesTheSourceOrTheWholeMove) {
    // At 70000 bytes the length does not fit into 16 bits, which also covers files beyond 65535
    // bytes.
    const std::string bytes(70000, 'q');
    WalkFaults([&] {
        // Rounds repeat on the same two drives, so the file a successful move left on D: is
        // removed and the source is written afresh.
        fs::remove(box_.Host("d/A.WPM"));
        Write("MACROS/A.WPM", bytes);
    }, [] {
        // The walk works with DOS error codes, so the bool is mapped to one; kGeneralFailure
        // stands for any failure here.
        return MoveOrRenameFile("C:\\MACROS\\A.WPM", "D:\\A.WPM", true) ? dos::kOk : dos::kGeneralFailure;
    }, [&](uint16_t result) {
        // Two outcomes are allowed. On success the source is gone and D: has all the bytes; on
        // failure the source is whole and D: is empty, without even a partial file.
        if (result == dos::kOk) {
            EXPECT_TRUE(On("MACROS").empty());
            EXPECT_EQ(box_.ReadFile("d/A.WPM"), bytes);
        } else {
            EXPECT_EQ(On("MACROS"), Texts{"A.WPM"});
            EXPECT_EQ(Read("MACROS/A.WPM"), bytes);
            EXPECT_TRUE(OnD().empty());
        }
    });
}

}  // namespace
}  // namespace quillery::test
