// Delete, Attributes and Other Dir on the main list over real files: the
// questions each asks, what stays on disk and in the list, the exact
// attribute bytes, the stop after a failure, and the directory Other Dir
// shows for relative names, new names and host paths.
#include <filesystem>
#include <sys/stat.h>
#include <type_traits>
#include <vector>

#include "browser/main_list_fixture.h"
#include "fileops/delete_attrib.h"
#include "frame/screen_recorder.h"
#include "ui/keys.h"

namespace quillery::test {
namespace {

using ui::CharKey;
using ui::Key;
using ui::kbEnter;
using ui::kbEsc;

// The keys of a typed text after Ctrl-Y, which empties the field.
std::vector<Key> Retyped(const std::string& text, Key end = kbEnter) {
    // Retyped("SUB") gives five keys: Ctrl-Y, S, U, B and Enter. Retyped("") still gives two,
    // which submits an emptied field.
    std::vector<Key> keys{ui::CtrlKey('y')};
    for (char c : text) keys.push_back(CharKey(c));
    keys.push_back(end);
    return keys;
}

// Each test builds files and a list, passes a command and its keys to Run, then reads waits and
// bells. Run overwrites both members, so what one run left must be checked before the next Run.
class FileCommandTest : public MainListTest {
protected:
    // Runs command with the keys, all of which it must take; the screens
    // shown at each wait and the bells are kept.
    template <typename Command>
    void Run(Command command, const std::vector<Key>& keys) {
        // The scope ends with this call, so the screens are copied out of it below before the
        // tests look at them.
        RecordingScope scope;
        for (const Key k : keys) scope.terminal().Script(k);
        // Commands come in two forms, with and without a context argument. if constexpr drops the
        // branch that would not compile for the given one.
        if constexpr (std::is_invocable_v<Command, const CommandContext&>) {
            command(Context());
        } else {
            command();
        }
        // A key left over means the command asked fewer questions than the test expected.
        EXPECT_TRUE(scope.terminal().ScriptDone()) << scope.terminal().KeysLeft() << " keys left";
        waits = scope.terminal().waits;
        // Rung and rendered, or rung and waiting for the next render.
        bells = scope.terminal().Bells() + ui::TheScreen().BellCount();
    }
    // Row 25 as shown at wait n, without its trailing blanks.
    std::string Row25(size_t n) const {
        // at() throws when there was no wait n, so a missing question fails the test instead of
        // reading past the vector.
        std::string row = waits.at(n).RowText(25);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased and the result is empty.
        return row.erase(row.find_last_not_of(' ') + 1);
    }
    // Asks the DOS layer rather than the list, so a test can compare the byte on disk with the one
    // the list entry holds.
    uint8_t AttrOf(const std::string& name) const {
        uint8_t attr = 0;
        EXPECT_EQ(dos::GetAttributes("C:\\" + name, attr), dos::kOk) << name;
        return attr;
    }

    std::vector<ui::Screen> waits;
    int bells = 0;
};

TEST_F(FileCommandTest, DeletingTheCurrentFileRingsAndAsksOnceWithItsPath) {
    struct Case {
        Key answer;
        bool erased;
    } cases[] = {{CharKey('y'), true}, {CharKey('n'), false}, {kbEsc, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.ch);
        // Both files are written anew for each answer, because the Y case has erased A.WPM. B.WPM
        // is there to show that just the current entry goes.
        Macro("A.WPM");
        Macro("B.WPM");
        MacroDirList& list = MainList();
        Run(DeleteCommand, {c.answer});
        EXPECT_EQ(bells, 1);
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(Row25(0), "Delete C:\\A.WPM No (Yes Quit)");
        EXPECT_EQ(ExistsOnC("A.WPM"), !c.erased);
        const std::vector<std::string> left =
            c.erased ? std::vector<std::string>{"B.WPM"} : std::vector<std::string>{"A.WPM", "B.WPM"};
        EXPECT_EQ(Names(list), left);
        EXPECT_EQ(list.MarkedCount(), 0);
    }
}

TEST_F(FileCommandTest, DeleteOnADirectoryOnlyRingsAndOnAnEmptyListDoesNothing) {
    MakeDir("SUB");
    Macro("A.WPM");
    MacroDirList& list = MainList();
    // The directory must be the current entry here, or the delete below would ask about A.WPM
    // instead of ringing.
    ASSERT_EQ(list.CurrentEntry().name, "SUB");
    Run(DeleteCommand, {});
    EXPECT_EQ(bells, 1);
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(ExistsOnC("SUB"));
    EXPECT_EQ(list.EntryCount(), 2);

    std::filesystem::remove_all(OnC("SUB"));
    std::filesystem::remove(OnC("A.WPM"));
    ASSERT_EQ(MainList().EntryCount(), 0);
    // An empty list stays silent, unlike the directory above, which rings once. With no keys
    // scripted, neither command may ask anything.
    for (auto command : {DeleteCommand, AttributeCommand}) {
        Run(command, {});
        EXPECT_TRUE(waits.empty());
        EXPECT_EQ(bells, 0);
    }
}

TEST_F(FileCommandTest, DeletingAMarkedSetAsksTwiceAndKeepsTheReadOnlyFile) {
    for (const char* name : {"A.WPM", "B.WPM", "C.WPM"}) Macro(name);
    // On POSIX a file's mode does not stop its removal, which depends on the directory. The
    // refusal checked below therefore has to come from the program's own handling of read-only
    // files.
    chmod(OnC("B.WPM").c_str(), 0444);
    MacroDirList& list = MainList();
    // List entries count from 1.
    for (uint16_t i = 1; i <= 3; ++i) list.MarkEntry(i);

    // Y to the first question and N to the second must leave the three marks in place, and the
    // next Run relies on them.
    Run(DeleteCommand, {CharKey('y'), CharKey('n')});
    EXPECT_EQ(Row25(0), "Delete marked items? No (Yes Quit)");
    EXPECT_EQ(Row25(1), "Marked files will be deleted.  Continue? No (Yes Quit)");
    EXPECT_EQ(list.MarkedCount(), 3);

    // Two keys answer the questions and the third dismisses the message about B.WPM. C.WPM comes
    // after the failure and is still erased, so a delete goes on where an attribute change would
    // stop.
    Run(DeleteCommand, {CharKey('y'), CharKey('y'), CharKey('x')});
    ASSERT_EQ(waits.size(), 3u);  // two questions, then the one message
    EXPECT_EQ(Row25(2), "Unable to erase C:\\B.WPM.  Press any key...");
    EXPECT_EQ(Names(list), std::vector<std::string>{"B.WPM"});
    // With A.WPM and C.WPM gone, B.WPM has moved up to entry 1, and its mark is cleared although
    // it was not erased.
    EXPECT_FALSE(list.IsMarked(1));
    EXPECT_FALSE(ExistsOnC("A.WPM"));
    EXPECT_TRUE(ExistsOnC("B.WPM"));
    EXPECT_FALSE(ExistsOnC("C.WPM"));
}

TEST_F(FileCommandTest, AttributesAreWrittenAsExactBytes) {
    Macro("A.WPM");
    // The byte is written and read back before anything is tested, so a host that cannot store it
    // skips the test instead of failing it.
    if (dos::SetAttributes("C:\\A.WPM", 0x22) != dos::kOk || AttrOf("A.WPM") != 0x22)
        GTEST_SKIP() << "no user extended attributes on this file system";
    MacroDirList& list = MainList();
    ASSERT_EQ(list.EntryAt(1).attr, 0x22);

    // The new byte replaces the old one: 0x22 becomes 0x01, where merely adding the bit would give
    // 0x23.
    Run(AttributeCommand, {CharKey('r'), CharKey('y')});
    EXPECT_EQ(Row25(0), "Select Attribute:  1 Normal; 2 Read-only: 0");
    EXPECT_EQ(Row25(1), "Change attribute for A.WPM? No (Yes Quit)");
    EXPECT_EQ(AttrOf("A.WPM"), 0x01);
    EXPECT_EQ(list.EntryAt(1).attr, 0x01);

    // Normal writes 0x20, not 0, and the read-only bit from the step before is gone.
    Run(AttributeCommand, {CharKey('1'), CharKey('y')});
    EXPECT_EQ(AttrOf("A.WPM"), 0x20);
    EXPECT_EQ(list.EntryAt(1).attr, 0x20);
    EXPECT_EQ(list.MarkedCount(), 0);
}

TEST_F(FileCommandTest, AFailureInAMarkedSetStopsTheChangesAndOnlyUnmarksTheRest) {
    for (const char* name : {"A.WPM", "B.WPM", "C.WPM"}) Macro(name);
    MacroDirList& list = MainList();
    for (uint16_t i = 1; i <= 3; ++i) list.MarkEntry(i);
    std::filesystem::remove(OnC("B.WPM"));  // gone since the list read it

    // The keys are the menu choice, two confirmations and one key for the message. A.WPM is
    // changed, B.WPM fails, and C.WPM is left as it was both on disk and in the list.
    Run(AttributeCommand, {CharKey('2'), CharKey('y'), CharKey('y'), CharKey('x')});
    ASSERT_EQ(waits.size(), 4u);
    EXPECT_EQ(Row25(1), "Change attributes of marked files to Read-Only? No (Yes Quit)");
    EXPECT_EQ(Row25(2), "Attributes will be changed to Read-Only.  Continue? No (Yes Quit)");
    EXPECT_EQ(Row25(3), "Unable to change B.WPM.  Press any key...");
    EXPECT_EQ(AttrOf("A.WPM") & 0x01, 0x01);
    EXPECT_EQ(AttrOf("C.WPM") & 0x01, 0);
    EXPECT_EQ(list.EntryAt(3).attr & 0x01, 0);
    // The marks go from all three entries, including the one that failed and the one not reached.
    EXPECT_EQ(list.MarkedCount(), 0);

    // Another key than the menu's, or a directory as the current entry: nothing more.
    MakeDir("SUB");
    MacroDirList& again = MainList();
    ASSERT_TRUE(again.CurrentEntry().IsDirectory());
    Run(AttributeCommand, {CharKey('n')});
    EXPECT_EQ(waits.size(), 1u);
    Run(AttributeCommand, {kbEnter});
    EXPECT_EQ(waits.size(), 1u);
}

TEST_F(FileCommandTest, OtherDirExpandsRelativeNamesAndHostPaths) {
    MakeDir("SUB");
    Macro("SUB/A.WPM");
    MacroDirList& list = MainList();
    // Refreshes the list after each command and returns the directory it then shows, so each line
    // below checks one answer. The steps build on each other, since each starts where the last one
    // ended.
    const auto go = [&](const std::vector<Key>& keys) {
        Run(NewDirectoryCommand, keys);
        list.Refresh();
        return list.ListDirectory();
    };
    EXPECT_EQ(go(Retyped("SUB")), "C:\\SUB\\");
    EXPECT_EQ(Row25(0), "New Directory = C:\\");
    EXPECT_EQ(Names(list), (std::vector<std::string>{".", "..", "A.WPM"}));
    std::string current;
    // An existing directory also becomes the current one. DOS gives it without the closing
    // backslash that the list's directory has.
    ASSERT_EQ(dos::GetCurrentDirectory(0, current), dos::kOk);
    EXPECT_EQ(current, "C:\\SUB");

    EXPECT_EQ(go({kbEnter}), "C:\\SUB\\");  // Enter at once: the same directory again
    EXPECT_EQ(Row25(0), "New Directory = C:\\SUB");
    // The name is taken relative to C:\SUB, the current directory by now, and so leads back to the
    // root.
    EXPECT_EQ(go(Retyped("..")), "C:\\");
    EXPECT_EQ(go(Retyped("gone", kbEsc)), "C:\\");  // cancelled
    EXPECT_EQ(go(Retyped("")), "C:\\");             // empty
    const std::string host = OnC("SUB");
    // The sandbox's path differs from host to host. One longer than 67 characters leaves this case
    // out without failing the test.
    if (host.size() <= 67) {
        EXPECT_EQ(go(Retyped(host)), "C:\\SUB\\");
    }
}

TEST_F(FileCommandTest, OtherDirCreatesANewDirectoryAfterTheQuestion) {
    MacroDirList& list = MainList();
    // The Enter inside Retyped ends the name, and the extra one answers the question about
    // creating it.
    Run(NewDirectoryCommand, [] {
        std::vector<Key> keys = Retyped("NEW");
        keys.push_back(kbEnter);
        return keys;
    }());
    EXPECT_FALSE(ExistsOnC("NEW"));  // Enter is not Y
    Run(NewDirectoryCommand, [] {
        std::vector<Key> keys = Retyped("NEW");
        keys.push_back(CharKey('y'));
        return keys;
    }());
    EXPECT_EQ(Row25(waits.size() - 1), "Create? C:\\NEW? No (Yes)");
    EXPECT_TRUE(std::filesystem::is_directory(OnC("NEW")));
    // The list moves to the new directory although the current directory stays at the root, unlike
    // the existing directory in the test before.
    list.Refresh();
    EXPECT_EQ(list.ListDirectory(), "C:\\NEW\\");
    EXPECT_EQ(Names(list), (std::vector<std::string>{".", ".."}));
    std::string current;
    ASSERT_EQ(dos::GetCurrentDirectory(0, current), dos::kOk);
    EXPECT_EQ(current, "C:\\");  // made, not changed to

    // The parent NOPE does not exist, so making the directory fails even after Y. The last key
    // dismisses the message, and the list stays on C:\NEW.
    std::vector<Key> keys = Retyped("C:\\NOPE\\NEW");
    keys.push_back(CharKey('y'));
    keys.push_back(CharKey('x'));
    Run(NewDirectoryCommand, keys);
    EXPECT_EQ(Row25(waits.size() - 1), "Unable to make C:\\NOPE\\NEW.  Press any key...");
    list.Refresh();
    EXPECT_EQ(list.ListDirectory(), "C:\\NEW\\");
}

}  // namespace
}  // namespace quillery::test
