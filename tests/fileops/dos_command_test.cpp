// The DOS command menu and the Edit command on the fake terminal, with
// recording stub programs in the sandbox: the menu with and without the
// Shell, the Shell's answers, the command line the command processor gets,
// the terminal handed over and the screen put back cell for cell, the
// interactive shell's first line and prompt, and the editor's exact argv
// with no shell started.
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <type_traits>
#include <vector>

#include "browser/main_list_fixture.h"
#include "fileops/dos_command.h"
#include "settings/config_record.h"
#include "frame/program_texts.h"
#include "frame/screen_recorder.h"
#include "frame/shell.h"
#include "ui/keys.h"

namespace quillery::test {
namespace {

using ui::CharKey;
using ui::Key;
using ui::kbEnter;
using ui::kbEsc;

// One environment variable set (or unset) for a test's length.
class EnvSetting {
public:
    // The old value is copied into old_ before setenv runs, because the pointer from getenv may
    // not stay valid after the change.
    EnvSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    // Puts back what the constructor found, which may be no variable at all. Settings of the same
    // variable must therefore end in the reverse of the order they were made in.
    ~EnvSetting() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a later setting.
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    // Just the pointer is kept, so the name must outlive the object. The callers here pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The console log of a run that pauses: the terminal is given up and cleared, the message is shown
// and a key awaited, and then the screen is taken back.
const std::vector<std::string> kHandedOverAndPaused = {"suspend", "clear", "Press any key...", "key", "resume"};

// Gives each test a fixed environment and a sandbox for its stub programs. Run fills the screen
// with a pattern, runs a command and keeps pictures from before and after, so that
// ExpectScreenAsBefore can tell whether everything was put back. The stubs leave text files in the
// sandbox that show how they were called.
class DosCommandTest : public MainListTest {
protected:
    void SetUp() override {
        MainListTest::SetUp();
        ShellPromptText = "Enter 'EXIT' to return to Vellumark\r\n$P$G";
        // These are cleared so that the settings of whoever runs the tests cannot change the
        // results. UseShell and RecordingProcessor later set some of them on top.
        for (const char* name : {"QUILLERY_SHELL_CLIPBOARD", "QUILLERY_SHELL_GO", "COMSPEC", "PROMPT"})
            unset_.emplace_back(std::make_unique<EnvSetting>(name, std::nullopt));
        unset_.emplace_back(std::make_unique<EnvSetting>("SHELL", "/bin/sh"));
        // Detection reads the environment, so it has to be repeated after each change to the
        // Shell's variables.
        ShellDetect();  // no Shell
    }
    void TearDown() override {
        // The settings made during the test go first and return the variables to the cleared
        // state. Then unset_ brings back the original values. In the other order, the originals
        // would be overwritten by the cleared state.
        clipboard_.reset();
        go_.reset();
        comspec_.reset();
        while (!unset_.empty()) unset_.pop_back();
        // Detects again from the restored environment, so that no Shell set up by this test
        // carries over to the next.
        ShellDetect();
        MainListTest::TearDown();
    }
    void UseShell(const std::string& goCommand) {
        // emplace destroys an earlier setting, which restores its variable, before it makes the
        // new one. Repeated calls in a loop therefore do not take a test's value for the original.
        clipboard_.emplace("QUILLERY_SHELL_CLIPBOARD", box_.Host("CLIP.TXT"));
        go_.emplace("QUILLERY_SHELL_GO", goCommand);
        ShellDetect();
    }
    // An executable shell script at a host path inside the sandbox.
    std::string Stub(const std::string& name, const std::string& body) const {
        box_.WriteFile(name, "#!/bin/sh\n" + body);
        // The file is written as plain text, so it needs the execute bits before it can be started
        // by its path.
        chmod(box_.Host(name).c_str(), 0755);
        return box_.Host(name);
    }
    // A command processor that records its arguments and environment.
    void RecordingProcessor() {
        // printf repeats its format for each argument, so the file holds the argument count, each
        // argument and PROMPT, with a bar after each. The command "echo hi" with no PROMPT gives
        // "2|-c|echo hi||".
        comspec_.emplace("COMSPEC", Stub("PROC.SH", "printf '%s|' \"$#\" \"$@\" \"$PROMPT\" > " +
                                                        box_.Host("PROC.TXT") + "\n"));
    }
    std::string ProcessorSaw() const {
        // The marker keeps a processor that was not started apart from one that ran without
        // arguments.
        return std::filesystem::exists(box_.Host("PROC.TXT")) ? box_.ReadFile("PROC.TXT") : "<not run>";
    }
    // Runs command with the keys, all of which it must take; the screens at
    // each wait, the console log and the bells are kept.
    template <typename Command>
    void Run(Command command, const std::vector<Key>& keys) {
        RecordingScope scope;
        // With a pattern in the cells, one that is lost or not put back shows up in the
        // comparison. On a blank screen it could go unnoticed.
        FillScreenWithPattern();
        before = Snapshot(ui::TheScreen());
        beforeAttr = ui::TheScreen().TextAttr();
        for (const Key k : keys) scope.terminal().Script(k);
        if constexpr (std::is_invocable_v<Command, const CommandContext&>) {
            command(Context());
        } else {
            command();
        }
        EXPECT_TRUE(scope.terminal().ScriptDone()) << scope.terminal().KeysLeft() << " keys left";
        // The scope ends with this call, so its records are copied into the members. The next Run
        // replaces them.
        waits = scope.terminal().waits;
        frames = scope.terminal().frames;
        console = scope.terminal().ConsoleLog();
        bells = scope.terminal().Bells() + ui::TheScreen().BellCount();
        after = Snapshot(ui::TheScreen());
        afterAttr = ui::TheScreen().TextAttr();
    }
    void Menu(const std::vector<Key>& keys) {
        // Run drops what a command returns, so the lambda stores the menu's result, which says
        // whether the program is to end.
        Run([this] { endRequested = DosCommandMenu(); }, keys);
    }
    // Row 25 as shown at wait n, without its trailing blanks.
    std::string Row25(size_t n) const {
        std::string row = waits.at(n).RowText(25);
        return row.erase(row.find_last_not_of(' ') + 1);
    }
    void ExpectScreenAsBefore() const {
        EXPECT_TRUE(after == before) << "the screen, cursor or cursor shape changed";
        // The text attribute is compared by itself, next to the picture of the screen.
        EXPECT_EQ(afterAttr, beforeAttr);
    }

    ScreenImage before, after;
    uint8_t beforeAttr = 0, afterAttr = 0;
    std::vector<ui::Screen> waits, frames;
    std::vector<std::string> console;
    int bells = 0;
    bool endRequested = false;
    // Members are destroyed in reverse order, which would end unset_ before these three. TearDown
    // therefore clears them by hand in the right order.
    std::optional<EnvSetting> clipboard_, go_, comspec_;
    std::vector<std::unique_ptr<EnvSetting>> unset_;
};

TEST_F(DosCommandTest, MenuOffersGoToDosWithoutTheShellAndGoToShellUnderIt) {
    struct Case {
        bool shell;
        std::string text;
    } cases[] = {{false, "1 Go to DOS; 2 DOS Command: 0"}, {true, "1 Go to Shell; 2 DOS Command: 0"}};
    // The case without the Shell has to come first, since UseShell stays in force until TearDown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.shell) UseShell("exit 0");
        // A processor started by mistake would leave its record, so the check for "<not run>"
        // below means something.
        RecordingProcessor();
        // X is no choice of the menu, so the menu closes after its one wait and nothing is
        // started.
        Menu({CharKey('x')});
        ASSERT_EQ(waits.size(), 1u);
        const ui::Screen& shown = waits[0];
        EXPECT_EQ(Row25(0), c.text);
        // Highlighted: "1 G", "2", "C" and the final "0"; the cursor sits on that 0.
        const size_t two = c.text.find('2'), cmd = c.text.find('C'), zero = c.text.size() - 1;
        for (size_t i = 0; i < c.text.size(); ++i) {
            // In the first text the "2" is at index 13, the "C" at 19 and the last "0" at 28.
            // Screen columns count from 1, so that "0" is in column 29, which is also the length
            // of the text.
            const bool hot = i < 3 || i == two || i == cmd || i == zero;
            EXPECT_EQ(shown.At(25, static_cast<int>(i) + 1).attr, hot ? 0x1F : 0x17) << "column " << i + 1;
        }
        EXPECT_EQ(shown.CursorRow(), 25);
        EXPECT_EQ(shown.CursorCol(), static_cast<int>(c.text.size()));
        EXPECT_TRUE(console.empty());
        EXPECT_EQ(ProcessorSaw(), "<not run>");
        EXPECT_FALSE(endRequested);
        ExpectScreenAsBefore();
    }
}

TEST_F(DosCommandTest, ShellAnswersComeBackRefuseOrEndTheProgram) {
    struct Case {
        int answer;
        Key key;
        bool refused, ends;
    } cases[] = {{0, CharKey('1'), false, false}, {1, CharKey('g'), true, false},
                 {2, CharKey('1'), false, true},  {3, CharKey('G'), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The stub's exit status is the Shell's answer: 0 comes back quietly, 1 is a refusal with
        // a bell and a message, and 2 and 3 ask the program to end.
        UseShell("exit " + std::to_string(c.answer));
        std::vector<Key> keys{c.key};
        // A refusal shows a message that needs one more key.
        if (c.refused) keys.push_back(kbEnter);
        Menu(keys);
        EXPECT_EQ(endRequested, c.ends);
        EXPECT_EQ(bells, c.refused ? 1 : 0);
        ASSERT_EQ(waits.size(), c.refused ? 2u : 1u);
        if (c.refused) {
            EXPECT_EQ(Row25(1), "Unable to go to Shell.  Press any key...");
        }
        // Even a refused switch has given the terminal away, so in each case it must be handed
        // back at the end.
        EXPECT_EQ(console.front(), "suspend");
        EXPECT_EQ(console.back(), "resume");
        ExpectScreenAsBefore();
    }
}

TEST_F(DosCommandTest, DosCommandRunsTheTrimmedLineOfAtMost40ThroughTheProcessorAndPauses) {
    const std::string fortyFive(45, 'a');
    struct Case {
        Key choice;
        std::string typed, runs;
    } cases[] = {{CharKey('2'), "echo hi", "echo hi"},
                 {CharKey('c'), "  echo  x  ", "echo  x"},
                 {CharKey('C'), fortyFive, fortyFive.substr(0, 40)},
                 // Typed in code page 437 (e acute, the box line), run in UTF-8.
                 {CharKey('2'), "echo caf\x82 \xB3", "echo caf\xC3\xA9 \xE2\x94\x82"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this, a command that did not run would pass on the record of the case before.
        std::filesystem::remove(box_.Host("PROC.TXT"));
        RecordingProcessor();
        std::vector<Key> keys{c.choice};
        // For the long case all 45 letters are typed, and the field has to take the last five keys
        // without keeping them.
        for (const char ch : c.typed) keys.push_back(CharKey(ch));
        keys.push_back(kbEnter);
        keys.push_back(CharKey('q'));  // the key after "Press any key..."
        Menu(keys);
        // Wait 0 is the menu and wait 1 the command field, before any letter is typed.
        EXPECT_EQ(waits.at(1).RowText(25).substr(0, 13), "DOS Command: ");
        // The line arrives as one argument after -c, with its inner blanks kept. The empty last
        // field shows that PROMPT is not set for a single command.
        EXPECT_EQ(ProcessorSaw(), "2|-c|" + c.runs + "||");
        EXPECT_EQ(console, kHandedOverAndPaused);
        EXPECT_EQ(bells, 0);
        ExpectScreenAsBefore();
    }
}

TEST_F(DosCommandTest, EmptyOrCancelledCommandLineRunsNothing) {
    const std::vector<Key> cases[] = {{CharKey('2'), kbEnter},
                                      {CharKey('2'), CharKey(' '), CharKey(' '), kbEnter},
                                      {CharKey('2'), CharKey('d'), kbEsc},
                                      {CharKey('2'), CharKey('d'), ui::kbF1}};
    // A line of blanks counts as empty once it is trimmed, and F1 leaves the field without running
    // anything, just as Esc does.
    for (const std::vector<Key>& keys : cases) {
        RecordingProcessor();
        Menu(keys);
        EXPECT_TRUE(console.empty());
        EXPECT_EQ(ProcessorSaw(), "<not run>");
        ExpectScreenAsBefore();
    }
}

TEST_F(DosCommandTest, MissingCommandProcessorPausesThenShowsDosError2) {
    // This setting ends with the test body, before TearDown restores the ones beneath it.
    EnvSetting comspec("COMSPEC", "/nonexistent/command.com");
    // After the typed command, Q ends the pause and the last Enter dismisses the error message.
    Menu({CharKey('2'), CharKey('d'), CharKey('i'), CharKey('r'), kbEnter, CharKey('q'), kbEnter});
    // The terminal is handed over before the failure is known, so the log is the same as for a
    // command that ran.
    EXPECT_EQ(console, kHandedOverAndPaused);
    EXPECT_EQ(Row25(waits.size() - 1), "DOS error: 2.  Press any key...");
    EXPECT_EQ(bells, 1);
    ExpectScreenAsBefore();
}

TEST_F(DosCommandTest, GoToDosShowsTheFreeMemoryAndSetsThePromptWithoutPausing) {
    RecordingProcessor();
    Menu({CharKey('1')});
    // Four steps and not five: there is no pause message and no key to wait for, but the memory
    // line is added.
    ASSERT_EQ(console.size(), 4u);
    EXPECT_EQ(console[0], "suspend");
    EXPECT_EQ(console[1], "clear");
    const std::string lead = "Approximately ", tail = "K bytes available\r\n";
    // The strict comparison leaves at least one character between lead and tail, so number[0]
    // below exists.
    ASSERT_GT(console[2].size(), lead.size() + tail.size()) << console[2];
    EXPECT_EQ(console[2].substr(0, lead.size()), lead);
    EXPECT_EQ(console[2].substr(console[2].size() - tail.size()), tail);
    const std::string number = console[2].substr(lead.size(), console[2].size() - lead.size() - tail.size());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
    // Rules out both a leading zero and an amount of zero.
    EXPECT_NE(number[0], '0') << number;
    EXPECT_EQ(console[3], "resume");
    // No arguments means an interactive shell. "$@" then adds no field, so the prompt follows the
    // count directly.
    EXPECT_EQ(ProcessorSaw(), "0|" + ShellPromptText + "|");
    EXPECT_EQ(bells, 0);
    EXPECT_FALSE(endRequested);
    ExpectScreenAsBefore();
}

// Adds an editor stub that records its arguments and a command processor that does nothing but
// leave a trace, so a test can tell a direct start from one through a shell.
class EditCommandTest : public DosCommandTest {
protected:
    void SetUp() override {
        // The base SetUp clears COMSPEC, so it has to run before the stub is set.
        DosCommandTest::SetUp();
        // Any command processor started records it: the editor must not need one.
        comspec_.emplace("COMSPEC", Stub("PROC.SH", "touch " + box_.Host("SHELL.RAN") + "\n"));
    }
    // The editor stub, named in lower case on the host: it writes its argv.
    void Editor(const std::string& hostDir, const std::string& name) const {
        MakeDir(hostDir);
        // MakeDir and OnC take paths on drive C, while WriteFile takes one from the sandbox's
        // root, hence the "c/" in front. The stub writes its own path and each argument on a line
        // of its own, which shows where one argument ends and the next begins.
        box_.WriteFile("c/" + hostDir + "/" + name,
                       "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > " + box_.Host("ARGV.TXT") + "\n");
        chmod(OnC(hostDir + "/" + name).c_str(), 0755);
    }
    std::string EditorSaw() const {
        return std::filesystem::exists(box_.Host("ARGV.TXT")) ? box_.ReadFile("ARGV.TXT") : "<not run>";
    }
    bool ShellRan() const { return std::filesystem::exists(box_.Host("SHELL.RAN")); }
    void Current(MacroDirList& list, const std::string& name) {
        for (uint16_t i = 1; i <= list.EntryCount(); ++i)
            if (list.EntryAt(i).name == name) list.SetCursorIndex(i);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // failure recorded.
        ASSERT_EQ(list.CurrentEntry().name, name);
    }
};

TEST_F(EditCommandTest, EditorGetsItsPathTheOptionWordsAndTheMacroVerbatimWithoutAShell) {
    // A directory deep enough that the macro's path is longer than 127 characters.
    std::string hostDir, dosDir = "C:";
    // Each level adds nine characters to the DOS path, so "C:" grows to 2 + 15 * 9 = 137. With the
    // backslash and WHIL&OUT.WPM the macro's path has 150.
    for (int i = 0; i < 15; ++i) {
        hostDir += (i ? "/" : "") + std::string("DEEPDIR") + static_cast<char>('A' + i);
        dosDir += "\\DEEPDIR" + std::string(1, static_cast<char>('A' + i));
    }
    MakeDir(hostDir);
    // The host names are in lower case while the setting below is in upper case, so the editor has
    // to be found regardless of case.
    Editor("wp51", "ed.exe");
    settings.editorLocation = "C:\\WP51\\";
    // Blanks and the tab separate the words, and runs of them count once. $HOME must reach the
    // editor as written, because no shell is there to expand it.
    settings.editorOptions = "-a  -b\t$HOME -\x82";  // the last in code page 437: -e acute
    // A shell would act on the & and the $( in these names, so they arrive whole only if the
    // editor is started directly.
    for (const std::string& name : std::vector<std::string>{"WHIL&OUT.WPM", "A$(B).WPM"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove(box_.Host("ARGV.TXT"));
        Macro(hostDir + "/" + name);
        MacroDirList& list = MainList(DisplayMode::Short, dosDir + "\\*.*");
        Current(list, name);
        ASSERT_GT(list.CurrentPath().size(), 127u);
        Run(EditCommand, {CharKey('y'), CharKey('q')});
        // Six lines: the editor's path, four option words and the macro's host path. The last
        // option has become UTF-8.
        EXPECT_EQ(EditorSaw(), OnC("wp51/ed.exe") + "\n-a\n-b\n$HOME\n-\xC3\xA9\n" + OnC(hostDir + "/" + name) + "\n");
        EXPECT_FALSE(ShellRan());
        EXPECT_EQ(console, kHandedOverAndPaused);
        // The last picture before the hand-over shows the loading message.
        std::string row25 = frames.back().RowText(25);
        EXPECT_EQ(row25.erase(row25.find_last_not_of(' ') + 1), "Loading Editor.  Please wait...");
        // The whole row has the attribute, including the blanks after the message.
        for (int col = 1; col <= ui::kScreenCols; ++col) EXPECT_EQ(frames.back().At(25, col).attr, 0x1F);
        EXPECT_EQ(frames.back().GetCursorShape(), ui::CursorShape::Normal);
        EXPECT_EQ(bells, 0);
        ExpectScreenAsBefore();
        std::filesystem::remove(OnC(hostDir + "/" + name));
    }
}

TEST_F(EditCommandTest, EditAsksWithTheMacrosPathAndOnlyYesRunsTheEditor) {
    Macro("LETTER.WPM");
    Editor("WP51", "ED.EXE");
    settings.editorLocation = "C:\\WP51\\";
    // Enter takes the No shown in the question, so it counts as a refusal like N and Esc.
    for (const Key answer : {CharKey('n'), kbEnter, kbEsc}) {
        Current(MainList(DisplayMode::Short), "LETTER.WPM");
        Run(EditCommand, {answer});
        ASSERT_EQ(waits.size(), 1u);
        // "Edit " fills columns 1 to 5, the 13 characters of the path 6 to 18, and the "?" is in
        // column 19. The attribute checks below use these positions.
        EXPECT_EQ(Row25(0), "Edit C:\\LETTER.WPM? No (Yes)");
        EXPECT_EQ(waits[0].At(25, 1).attr, 0x1F);   // "Edit " in highlight 1
        EXPECT_EQ(waits[0].At(25, 6).attr, 0x4F);   // the path in highlight 2
        EXPECT_EQ(waits[0].At(25, 19).attr, 0x1F);  // "?" in highlight 1
        EXPECT_EQ(EditorSaw(), "<not run>");
        EXPECT_TRUE(console.empty());
        ExpectScreenAsBefore();
    }
}

TEST_F(EditCommandTest, MissingEditorIsReportedAndNothingRuns) {
    Macro("LETTER.WPM");
    MakeDir("WP51/ED.EXE");  // a directory does not count
    struct Case {
        std::string location, message;
    } cases[] = {{"", "Unable to locate ED.EXE.  Press any key..."},
                 {"C:\\WP51\\", "Unable to locate C:\\WP51\\ED.EXE.  Press any key..."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        settings.editorLocation = c.location;
        Current(MainList(DisplayMode::Short), "LETTER.WPM");
        // The editor is looked for after the question is answered, so the message is the second
        // wait and Enter dismisses it.
        Run(EditCommand, {CharKey('y'), kbEnter});
        ASSERT_EQ(waits.size(), 2u);
        EXPECT_EQ(Row25(1), c.message);
        EXPECT_EQ(bells, 1);
        // The search fails before the terminal is given up, unlike a missing command processor,
        // which is noticed after the hand-over.
        EXPECT_TRUE(console.empty());
        EXPECT_FALSE(ShellRan());
        ExpectScreenAsBefore();
    }
}

TEST_F(EditCommandTest, DirectoryIsRefusedAndAnEmptyListDoesNothing) {
    MakeDir("SUB");
    MainList(DisplayMode::Short);  // holds SUB only
    // The one key dismisses the message, as a directory is refused without the Edit question.
    Run(EditCommand, {kbEnter});
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(Row25(0), "Cannot edit directories.  Press any key...");
    EXPECT_EQ(bells, 1);
    ExpectScreenAsBefore();

    std::filesystem::remove(OnC("SUB"));
    ASSERT_EQ(MainList(DisplayMode::Short).EntryCount(), 0);
    // No key is scripted, so the command must return without asking, showing a message or ringing.
    Run(EditCommand, {});
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(bells, 0);
    ExpectScreenAsBefore();
}

}  // namespace
}  // namespace quillery::test
