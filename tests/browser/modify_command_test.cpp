// The descRiption command on the main list: its questions, the field on row
// 25, the files rewritten or left byte for byte, the list's text, size and
// stamp after a rewrite, and the run going on after a refusal or a failure.
#include <filesystem>
#include <sys/stat.h>

#include "browser/main_list_fixture.h"
#include "browser/modify_command.h"
#include "frame/screen_recorder.h"
#include "macro/description.h"
#include "ui/keys.h"

namespace quillery::test {
namespace {

using ui::CharKey;
using ui::kbEnter;
using ui::kbEsc;

using ModifyCommandTest = MainListTest;

TEST_F(ModifyCommandTest, TheCurrentMacroGetsTheEditedTextAndTheListTheNewFilesSizeAndStamp) {
    Macro("A.WPM", "Eight ch", 0, Stamp(1992, 3, 4, 10, 20));
    MacroDirList& list = MainList();
    const size_t oldSize = Bytes("A.WPM").size();
    // The y answers the question, the ! goes in after the old text, and Enter stores the result.
    RecordingScope scope({CharKey('y'), CharKey('!'), kbEnter});
    ModifyCommand(Context());
    EXPECT_TRUE(scope.terminal().ScriptDone());

    const auto& waits = scope.terminal().waits;
    // One wait is recorded for each key read, with the screen as it stood then: waits[0] shows the
    // question and waits[1] the field before anything is typed.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(Cols(waits[0], 25, 1, 25), "Modify C:\\A.WPM? No (Yes)");
    EXPECT_EQ(Cols(waits[1], 25, 1, 15), "A.WPM: Eight ch");

    EXPECT_EQ(ReadDescription("C:\\A.WPM").text, "Eight ch!");
    const DirEntry entry = list.EntryAt(1);
    EXPECT_EQ(entry.description, "Eight ch!");
    // The text grows from 8 to 9 characters and the file by the same one byte, so the list must
    // show the new size without another Refresh.
    EXPECT_EQ(entry.size, static_cast<int32_t>(oldSize + 1));
    uint32_t stamp = 0;
    ASSERT_EQ(dos::GetFileTime("C:\\A.WPM", stamp), dos::kOk);
    EXPECT_EQ(entry.stamp, stamp);
    // The macro was made with a 1992 stamp. Matching the file is not enough on its own, since a
    // rewrite that kept the old stamp would pass that check too.
    EXPECT_NE(entry.stamp, Stamp(1992, 3, 4, 10, 20));
    EXPECT_FALSE(list.IsMarked(1));
    EXPECT_EQ(ui::TheScreen().RowText(4).find("Eight ch!"), 1u);
}

TEST_F(ModifyCommandTest, EscOnTheSecondOfThreeMarkedLeavesItAloneAndAllEndUnmarked) {
    for (const char* name : {"A.WPM", "B.WPM", "C.WPM"}) Macro(name, "Old");
    MacroDirList& list = MainList();
    for (uint16_t i = 1; i <= 3; ++i) list.MarkEntry(i);
    const std::string b = Bytes("B.WPM");
    // One y covers all three files. Then each file takes its own keys: 1 and Enter for A, 2 and
    // Esc for B, 3 and Enter for C. Esc drops the typed 2 and moves on to C.
    RecordingScope scope({CharKey('y'), CharKey('1'), kbEnter, CharKey('2'), kbEsc, CharKey('3'), kbEnter});
    ModifyCommand(Context());
    EXPECT_TRUE(scope.terminal().ScriptDone());
    EXPECT_EQ(Cols(scope.terminal().waits[0], 25, 1, 31), "Modify selected files? No (Yes)");
    EXPECT_EQ(ReadDescription("C:\\A.WPM").text, "Old1");
    EXPECT_EQ(Bytes("B.WPM"), b);
    EXPECT_EQ(ReadDescription("C:\\C.WPM").text, "Old3");
    EXPECT_EQ(list.EntryAt(2).description, "Old");
    // B loses its mark as well, although it was not changed.
    EXPECT_EQ(list.MarkedCount(), 0);
}

TEST_F(ModifyCommandTest, NoKeepsTheMarksAndADirectoryOrAnEmptyListGetsNoQuestion) {
    Macro("A.WPM", "Old");
    MakeDir("SUB");
    MacroDirList& list = MainList();
    // The directory sorts before the file, so index 1 is SUB and index 2 is A.WPM in the steps
    // below.
    ASSERT_EQ(Names(list), (std::vector<std::string>{"SUB", "A.WPM"}));
    list.MarkEntry(2);
    const std::string a = Bytes("A.WPM");
    {
        // Enter alone takes the No that the question starts on.
        RecordingScope scope({kbEnter});
        ModifyCommand(Context());
        EXPECT_TRUE(scope.terminal().ScriptDone());
    }
    EXPECT_TRUE(list.IsMarked(2));
    EXPECT_EQ(Bytes("A.WPM"), a);

    // With no marks left the command works on the cursor entry, which the next line makes the
    // directory.
    list.ClearMarks();
    list.SetCursorIndex(1);
    {
        RecordingScope scope({CharKey('x')});
        ModifyCommand(Context());
        EXPECT_TRUE(scope.terminal().ScriptDone());
        EXPECT_EQ(Cols(scope.Shown(), 25, 1, 43), "This operation does not work on directories");
        EXPECT_EQ(scope.terminal().Bells(), 1);
    }

    std::filesystem::remove_all(OnC("SUB"));
    std::filesystem::remove(OnC("A.WPM"));
    MacroDirList& empty = MainList();
    ASSERT_EQ(empty.EntryCount(), 0);
    // The script is empty, so a question or message here would show up as a wait.
    RecordingScope scope;
    ModifyCommand(Context());
    EXPECT_TRUE(scope.terminal().waits.empty());
}

// A refused layout and a read-only file: one message each, the others still done.
TEST_F(ModifyCommandTest, FailuresAreReportedOneByOneAndTheRunGoesOn) {
    MacroBuilder encrypted;
    encrypted.descriptions = {"Secret"};
    encrypted.encryptionKey = 7;
    WriteMacro(OnC("A.WPM"), encrypted.Build());
    Macro("B.WPM", "Read only");
    // Without write permission the rewrite of B fails only after its new text has been entered,
    // unlike A, which is refused before a field opens.
    chmod(OnC("B.WPM").c_str(), 0444);
    Macro("C.WPM", "Third");
    MacroDirList& list = MainList();
    for (uint16_t i = 1; i <= 3; ++i) list.MarkEntry(i);
    const std::string a = Bytes("A.WPM"), b = Bytes("B.WPM");

    // The keys in order: y for the question, Esc to dismiss the message about A, a blank, x and
    // Enter to edit B, Esc to dismiss its write error, S and Enter to edit C. That is why the
    // checks below look at waits 1, 2, 5 and 6.
    RecordingScope scope({CharKey('y'), kbEsc, CharKey(' '), CharKey('x'), kbEnter, kbEsc, CharKey('S'), kbEnter});
    // C's field starts from "Third"; the S is typed after it.
    ModifyCommand(Context());
    EXPECT_TRUE(scope.terminal().ScriptDone());
    const auto& waits = scope.terminal().waits;
    ASSERT_EQ(waits.size(), 8u);
    // rfind with position 0 tests only whether the row starts with the text, so what follows the
    // path does not matter.
    EXPECT_EQ(waits[1].RowText(25).rfind("Encrypted macro, description not changed: C:\\A.WPM", 0), 0u);
    EXPECT_EQ(Cols(waits[2], 25, 1, 17), "B.WPM: Read only ");
    EXPECT_EQ(waits[5].RowText(25).rfind("An error has occured while writing C:\\B.WPM", 0), 0u);
    EXPECT_EQ(Cols(waits[6], 25, 1, 12), "C.WPM: Third");

    EXPECT_EQ(Bytes("A.WPM"), a);
    EXPECT_EQ(Bytes("B.WPM"), b);
    // The list keeps the old text when the write fails, so it still agrees with the file.
    EXPECT_EQ(list.EntryAt(2).description, "Read only");
    EXPECT_EQ(ReadDescription("C:\\C.WPM").text, "ThirdS");
    EXPECT_EQ(list.EntryAt(3).description, "ThirdS");
    EXPECT_EQ(list.MarkedCount(), 0);
}

// The field starts from the old text cut to the 39 characters it holds, so
// Enter keeps what it showed; a NUL inside the text shows (the screen draws
// it as a blank) with what follows it.
TEST_F(ModifyCommandTest, TheFieldStartsFromTheOldTextCutToWhatItHolds) {
    const std::string forty = "0123456789012345678901234567890123456789";
    Macro("A.WPM", forty);
    // The length is given because a string built from the bare literal would end at the NUL.
    Macro("B.WPM", std::string("ab\0cd", 5));
    MacroDirList& list = MainList();
    list.MarkEntry(1);
    list.MarkEntry(2);
    RecordingScope scope({CharKey('y'), kbEnter, CharKey('!'), kbEnter});
    ModifyCommand(Context());
    EXPECT_TRUE(scope.terminal().ScriptDone());
    const auto& waits = scope.terminal().waits;
    ASSERT_EQ(waits.size(), 4u);
    // The prefix takes 7 columns and the cut text 39, which makes 46; the fortieth digit is gone
    // before any key is pressed.
    EXPECT_EQ(Cols(waits[1], 25, 1, 46), "A.WPM: " + forty.substr(0, 39));
    EXPECT_EQ(Cols(waits[2], 25, 1, 12), std::string("B.WPM: ab\0cd", 12));

    EXPECT_EQ(ReadDescription("C:\\A.WPM").text, forty.substr(0, 39));
    EXPECT_EQ(list.EntryAt(1).description, forty.substr(0, 39));
    const std::string b = Bytes("B.WPM");
    // The raw bytes show that the ! was added after "cd" and not at the NUL, and that a zero byte
    // still ends the text.
    EXPECT_EQ(b.substr(56, 7), std::string("ab\0cd!\0", 7));
}

}  // namespace
}  // namespace quillery::test
