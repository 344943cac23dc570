// "quillery edit": the macro listed into a temporary source, the editor run on
// it, and the macro's body replaced only when the source comes back changed
// and compiles; everything before the body is kept.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cli/cli_command_fixture.h"
#include "cli/compile_command.h"
#include "cli/edit_command.h"
#include "dos/fault_injection.h"

namespace quillery::test {
namespace {

class MacroEditTest : public CliCommandTest {
protected:
    void SetUp() override {
        CliCommandTest::SetUp();
        std::filesystem::create_directory(box.path() / "tmp");
        setenv("TMPDIR", box.Host("tmp").c_str(), 1);
        unsetenv("VISUAL");
        unsetenv("EDITOR");
    }
    void TearDown() override {
        unsetenv("TMPDIR");
        unsetenv("VISUAL");
        unsetenv("EDITOR");
        CliCommandTest::TearDown();
    }
    // An editor: a shell script run with the source's path as $1.
    void Editor(const std::string& variable, const std::string& script) {
        box.WriteFile("editor.sh", "#!/bin/sh\n" + script + "\n");
        ::chmod(box.Host("editor.sh").c_str(), 0755);
        setenv(variable.c_str(), box.Host("editor.sh").c_str(), 1);
    }
    int Edit(const std::string& macro, const std::string& answers = "") {
        CapturedStream in;
        std::fputs(answers.c_str(), in.get());
        std::rewind(in.get());
        return RunEditCommand({macro}, in.get(), err.get());
    }
    std::string Listing(const std::string& name) {
        std::string dosPath, text, why;
        EXPECT_EQ(dos::FromHostPath(box.Host(name), dosPath), dos::kOk);
        EXPECT_TRUE(ListAsSource(dosPath, text, why)) << why;
        return text;
    }
    bool TemporariesLeft() const { return !std::filesystem::is_empty(box.path() / "tmp"); }
    // The one source left in the temporary folder, removed; its text.
    std::string TakeKeptSource() {
        std::string text;
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(box.path() / "tmp")) {
            std::ifstream in(entry.path(), std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
            EXPECT_NE(err.Text().find("the edited source is kept in " + entry.path().string() + "\n"),
                      std::string::npos)
                << err.Text();
            std::filesystem::remove(entry.path());
            ++count;
        }
        EXPECT_EQ(count, 1);
        return text;
    }
    void WriteShellMacro() {
        MacroBuilder macro;
        macro.productType = 2;
        macro.majorVersion = 0;
        macro.minorVersion = 0;
        macro.descriptions = {"Shell one"};
        macro.body = Join({Text("Hi there\n"), {ProductW(5)}});
        test::WriteMacro(box.Host("S.WPM"), macro.Build());
    }
};

TEST_F(MacroEditTest, AChangedSourceReplacesTheBodyAndKeepsWhatComesBeforeIt) {
    WriteShellMacro();
    const std::string before = box.ReadFile("S.WPM");
    Editor("VISUAL", "sed -i 's/Hi/Bye/; s/EXEC ADD/EXEC DOS/' \"$1\"");
    setenv("EDITOR", "false", 1);  // VISUAL comes first
    EXPECT_EQ(Edit("S.WPM"), 0) << err.Text();
    EXPECT_EQ(err.Text(), "");
    const std::string after = box.ReadFile("S.WPM");
    const size_t bodyAt = static_cast<uint8_t>(before[4]);
    EXPECT_EQ(after.substr(0, bodyAt), before.substr(0, bodyAt));
    EXPECT_EQ(after.substr(bodyAt), WordBytes(Join({Text("Bye there\n"), {ProductW(21), EndW()}})));
    EXPECT_FALSE(TemporariesLeft());
}

// The edited macro keeps its hidden and system bits (archive set: it was written).
TEST_F(MacroEditTest, AnEditedMacroKeepsItsAttributeBits) {
    WriteShellMacro();
    std::string dosPath;
    ASSERT_EQ(dos::FromHostPath(box.Host("S.WPM"), dosPath), dos::kOk);
    ASSERT_EQ(dos::SetAttributes(dosPath, dos::kAttrHidden | dos::kAttrSystem), dos::kOk);
    uint8_t attr = 0;
    ASSERT_EQ(dos::GetAttributes(dosPath, attr), dos::kOk);
    if (attr != (dos::kAttrHidden | dos::kAttrSystem)) GTEST_SKIP() << "no extended attributes here";
    Editor("VISUAL", "sed -i 's/Hi/Bye/' \"$1\"");
    EXPECT_EQ(Edit("S.WPM"), 0) << err.Text();
    ASSERT_EQ(dos::GetAttributes(dosPath, attr), dos::kOk);
    EXPECT_EQ(attr, dos::kAttrHidden | dos::kAttrSystem | dos::kAttrArchive);
}

TEST_F(MacroEditTest, EditorIsUsedWithoutVisual) {
    WriteMacro("A.WPM", Text("one"), "Desc");
    Editor("EDITOR", "printf '{BELL}two\\r\\n\\f' > \"$1\"");
    EXPECT_EQ(Edit("A.WPM"), 0) << err.Text();
    EXPECT_EQ(Listing("A.WPM"), "{BELL}two\r\n\f");
}

TEST_F(MacroEditTest, AnUnchangedSourceOrAFailedEditorLeavesTheMacroUntouched) {
    WriteShellMacro();
    const std::string before = box.ReadFile("S.WPM");
    struct stat old {};
    ASSERT_EQ(::stat(box.Host("S.WPM").c_str(), &old), 0);
    Editor("VISUAL", "touch \"$1\"");
    EXPECT_EQ(Edit("S.WPM"), 0);
    EXPECT_EQ(err.Text(), "quillery edit: S.WPM: unchanged\n");
    Editor("VISUAL", "exit 3");
    EXPECT_EQ(Edit("S.WPM"), 1);
    EXPECT_FALSE(TemporariesLeft());
    // Edits a failed editor saved are kept.
    Editor("VISUAL", "echo x >> \"$1\"; exit 3");
    EXPECT_EQ(Edit("S.WPM"), 1);
    EXPECT_EQ(TakeKeptSource(), Listing("S.WPM") + "x\n");
    struct stat now {};
    ASSERT_EQ(::stat(box.Host("S.WPM").c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(box.ReadFile("S.WPM"), before);
    EXPECT_FALSE(TemporariesLeft());
}

TEST_F(MacroEditTest, ACompileErrorAsksToEditAgain) {
    WriteMacro("A.WPM", Text("one"));
    const std::string before = box.ReadFile("A.WPM");
    // The first edit breaks the source, the second mends it.
    Editor("VISUAL", "if [ -e \"$0.done\" ]; then sed -i 's/{VAR 300}/{VAR 3}/' \"$1\";"
                     " else touch \"$0.done\"; printf 'ok\\n{VAR 300}\\n' > \"$1\"; fi");
    EXPECT_EQ(Edit("A.WPM", "n\n"), 1);
    EXPECT_NE(err.Text().find(":2:1: error: {VAR 300} is out of range"), std::string::npos) << err.Text();
    EXPECT_NE(err.Text().find("Edit again? (Y/N) "), std::string::npos);
    EXPECT_NE(err.Text().find("A.WPM: not compiled; the macro is not changed;"), std::string::npos);
    EXPECT_EQ(box.ReadFile("A.WPM"), before);
    EXPECT_EQ(TakeKeptSource(), "ok\n{VAR 300}\n");
    std::filesystem::remove(box.path() / "editor.sh.done");
    EXPECT_EQ(Edit("A.WPM", "y\n"), 0) << err.Text();
    EXPECT_EQ(Listing("A.WPM"), "ok\r\n{VAR 3}\r\n\f");
    EXPECT_FALSE(TemporariesLeft());
}

TEST_F(MacroEditTest, WhatCannotBeEditedIsRefused) {
    Editor("VISUAL", "echo changed > \"$1\"");
    box.WriteFile("PLAIN.WPM", "not a macro at all");
    EXPECT_EQ(Edit("PLAIN.WPM"), 1);
    EXPECT_EQ(box.ReadFile("PLAIN.WPM"), "not a macro at all");
    MacroBuilder locked;
    locked.encryptionKey = 7;
    test::WriteMacro(box.Host("LOCKED.WPM"), locked.Build());
    EXPECT_EQ(Edit("LOCKED.WPM"), 1);
    EXPECT_EQ(box.ReadFile("LOCKED.WPM"), locked.Build());
    EXPECT_EQ(Edit("MISSING.WPM"), 1);
    EXPECT_EQ(err.Text(), "quillery edit: PLAIN.WPM: not a WordPerfect file\n"
                          "quillery edit: LOCKED.WPM: encrypted macro, not edited\n"
                          "quillery edit: MISSING.WPM: no such file\n");
    EXPECT_EQ(RunEditCommand({}, stdin, err.get()), 2);
    EXPECT_EQ(RunEditCommand({"A.WPM", "B.WPM"}, stdin, err.get()), 2);
    EXPECT_FALSE(TemporariesLeft());
}

// Documents, printer files and macros of other layouts or products are refused
// before the editor runs, as describe --set refuses them, and stay byte for byte.
TEST_F(MacroEditTest, WhatIsNoMacroOfAKnownProductIsRefusedBeforeTheEditorRuns) {
    Editor("VISUAL", "touch \"$0.ran\"; echo changed > \"$1\"");
    struct Case {
        std::string name;
        std::string bytes;
        std::string why;
    };
    std::vector<Case> cases;
    MacroBuilder document;
    document.fileType = 10;
    document.indexBlocks = 2;
    document.body = Text("Dear sir,\n");
    cases.push_back({"DOC.WP", document.Build(), "unusual layout, not edited"});
    MacroBuilder bare;
    bare.descriptions = {};
    cases.push_back({"BARE.WPM", bare.Build(), "unusual layout, not edited"});
    MacroBuilder other;
    other.productType = 4;
    other.body = Text("x");
    cases.push_back({"CALC.WPM", other.Build(), "unknown product 4, not edited"});
    if (const std::string dir = RealDataDir(); !dir.empty()) {
        for (const char* name : {"REPS", "FRONT.WP", "EPFX80LQ.PRS"}) {
            std::ifstream in(dir + "/documents/" + name, std::ios::binary);
            cases.push_back({name, std::string(std::istreambuf_iterator<char>(in), {}), "unusual layout, not edited"});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteMacro(box.Host(c.name), c.bytes);
        CapturedStream messages;
        EXPECT_EQ(RunEditCommand({c.name}, stdin, messages.get()), 1);
        EXPECT_EQ(messages.Text(), "quillery edit: " + c.name + ": " + c.why + "\n");
        EXPECT_EQ(box.ReadFile(c.name), c.bytes);
    }
    EXPECT_FALSE(Exists("editor.sh.ran"));
    EXPECT_FALSE(TemporariesLeft());
}

TEST_F(MacroEditTest, AMacroTooLongToListWholeIsRefusedBeforeTheEditorRuns) {
    Editor("VISUAL", "touch \"$0.ran\"; echo changed > \"$1\"");
    MacroBuilder big;
    big.descriptions = {"Big"};
    big.padToSize = 70000;
    test::WriteMacro(box.Host("BIG.WPM"), big.Build());
    EXPECT_EQ(Edit("BIG.WPM"), 1);
    EXPECT_EQ(err.Text(), "quillery edit: BIG.WPM: too long to edit: 70000 bytes\n");
    EXPECT_EQ(box.ReadFile("BIG.WPM"), big.Build());
    EXPECT_FALSE(Exists("editor.sh.ran"));
    // The longest macro a listing holds whole is edited.
    MacroBuilder longest;
    longest.padToSize = 65521;
    longest.body = Text("{");
    test::WriteMacro(box.Host("LONGEST.WPM"), longest.Build());
    Editor("VISUAL", "sed -i '1s/^./x/' \"$1\"");
    EXPECT_EQ(Edit("LONGEST.WPM"), 0) << err.Text();
    const std::string after = box.ReadFile("LONGEST.WPM");
    EXPECT_EQ(after.size(), 65521u);
    EXPECT_EQ(after[longest.BodyPointer()], 'x');
    EXPECT_FALSE(TemporariesLeft());
}

// A macro changed by someone else while the editor is open is not
// overwritten: its file, size, time and the bytes before the body are
// checked before the new one takes its place.
TEST_F(MacroEditTest, AMacroChangedWhileTheEditorIsOpenIsNotReplaced) {
    const std::string macro = box.Host("A.WPM");
    const std::string changes[] = {
        // Another description of the same length, the time set back.
        "cp -p '" + macro + "' ref; printf Z | dd of='" + macro + "' bs=1 seek=56 conv=notrunc 2>/dev/null;"
        " touch -r ref '" + macro + "'",
        // A copy put over it: the same bytes in another file.
        "cp -p '" + macro + "' new; mv new '" + macro + "'",
        // A longer body.
        "printf xx >> '" + macro + "'",
    };
    for (const std::string& change : changes) {
        SCOPED_TRACE(change);
        WriteMacro("A.WPM", Text("one"), "Desc");
        Editor("VISUAL", change + "; echo two > \"$1\"");
        EXPECT_EQ(Edit("A.WPM"), 1);
        EXPECT_NE(err.Text().find("quillery edit: A.WPM: the macro was changed while it was edited; not replaced;"),
                  std::string::npos)
            << err.Text();
        EXPECT_NE(Listing("A.WPM"), "two\r\n\f");
        EXPECT_EQ(TakeKeptSource(), "two\n");
        ::ftruncate(::fileno(err.get()), 0);
    }
}

// A failure after the editor closed keeps the edited source and says where.
TEST_F(MacroEditTest, AWriteThatFailsKeepsTheEditedSource) {
    WriteMacro("A.WPM", Text("one"), "Desc");
    const std::string before = box.ReadFile("A.WPM");
    Editor("VISUAL", "echo two > \"$1\"");
    ::chmod(box.Host("A.WPM").c_str(), 0444);
    EXPECT_EQ(Edit("A.WPM"), 1);
    EXPECT_NE(err.Text().find("quillery edit: A.WPM: cannot write the macro: "), std::string::npos) << err.Text();
    EXPECT_EQ(TakeKeptSource(), "two\n");
    ::chmod(box.Host("A.WPM").c_str(), 0644);
    ::ftruncate(::fileno(err.get()), 0);
    dos::InjectFault(dos::FaultCall::Write, 1, 39);
    EXPECT_EQ(Edit("A.WPM"), 1);
    dos::ClearFaults();
    EXPECT_NE(err.Text().find("cannot write the macro: disk full"), std::string::npos) << err.Text();
    EXPECT_EQ(TakeKeptSource(), "two\n");
    EXPECT_EQ(box.ReadFile("A.WPM"), before);
    // A source too long to make a macro is not read whole, and kept.
    ::ftruncate(::fileno(err.get()), 0);
    Editor("VISUAL", "head -c 5000000 /dev/zero | tr '\\0' a > \"$1\"");
    EXPECT_EQ(Edit("A.WPM"), 1);
    EXPECT_NE(err.Text().find("A.WPM: too long to compile: more than "), std::string::npos) << err.Text();
    EXPECT_EQ(TakeKeptSource().size(), 5000000u);
    EXPECT_EQ(box.ReadFile("A.WPM"), before);
}

// A source that is no longer a regular file when the editor ends is refused,
// without blocking on a FIFO, and the macro stays as it was.
TEST_F(MacroEditTest, ASourceThatIsNoLongerARegularFileIsRefused) {
    WriteMacro("A.WPM", Text("one"), "Desc");
    const std::string before = box.ReadFile("A.WPM");
    for (const std::string& replace : {std::string("rm \"$1\""), std::string("rm \"$1\"; mkdir \"$1\""),
                                       std::string("rm \"$1\"; mkfifo \"$1\""),
                                       std::string("echo two > \"$1.x\"; ln -sf \"$1.x\" \"$1\"")}) {
        SCOPED_TRACE(replace);
        Editor("VISUAL", replace);
        EXPECT_EQ(Edit("A.WPM"), 1);
        EXPECT_NE(err.Text().find("cannot read back "), std::string::npos) << err.Text();
        EXPECT_EQ(box.ReadFile("A.WPM"), before);
        std::filesystem::remove_all(box.path() / "tmp");
        std::filesystem::create_directory(box.path() / "tmp");
    }
}

// Signals that end edit remove the temporary source, unless it holds edits
// not written into the macro: then it stays and stderr says where.
TEST_F(MacroEditTest, SignalsRemoveTheSourceUnlessItHoldsUnwrittenEdits) {
    WriteMacro("A.WPM", Text("one"), "Desc");
    const std::string before = box.ReadFile("A.WPM");
    // Runs edit in a child whose stderr is a file, sends sig once ready()
    // says so, and gives the child's wait status.
    const auto stopped = [&](int sig, const std::function<bool()>& ready) {
        int answers[2];
        EXPECT_EQ(::pipe(answers), 0);
        std::fflush(nullptr);
        // A new file each time: the shell of an editor killed last time may still write to the old one.
        std::filesystem::remove(box.path() / "edit.log");
        const pid_t child = ::fork();
        if (child == 0) {
            std::FILE* log = std::fopen(box.Host("edit.log").c_str(), "w");
            std::setvbuf(log, nullptr, _IONBF, 0);
            ::dup2(::fileno(log), STDERR_FILENO);
            ::close(answers[1]);
            ::_exit(RunEditCommand({"A.WPM"}, ::fdopen(answers[0], "r"), log));
        }
        ::close(answers[0]);
        for (int i = 0; i < 1000 && !ready(); ++i) ::usleep(10000);
        ::kill(child, sig);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(answers[1]);
        // The editor, left without its caller.
        if (Exists("editor.sh.pid")) ::kill(std::stoi(box.ReadFile("editor.sh.pid")), SIGKILL);
        std::filesystem::remove(box.path() / "editor.sh.pid");
        std::filesystem::remove(box.path() / "editor.sh.ready");
        return status;
    };
    const auto editorReady = [&] { return Exists("editor.sh.ready"); };
    const std::string waitInEditor = "echo $$ > \"$0.pid\"; touch \"$0.ready\"; exec sleep 30";

    // A source that holds only the listing is removed.
    Editor("VISUAL", waitInEditor);
    int status = stopped(SIGTERM, editorReady);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_FALSE(TemporariesLeft());
    EXPECT_EQ(box.ReadFile("edit.log").find("kept"), std::string::npos);

    // Edits the editor saved are kept.
    Editor("VISUAL", "echo two > \"$1\"; " + waitInEditor);
    status = stopped(SIGHUP, editorReady);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
    const auto logAsMessages = [&] {
        ::ftruncate(::fileno(err.get()), 0);
        std::fputs(box.ReadFile("edit.log").c_str(), err.get());
        return err.Text();
    };
    EXPECT_NE(logAsMessages().find("\nquillery edit: stopped; the edited source is kept in "), std::string::npos);
    EXPECT_EQ(TakeKeptSource(), "two\n");

    // Ctrl-C at the question after a compile error keeps the source too.
    Editor("VISUAL", "echo '{VAR 300}' > \"$1\"");
    status = stopped(SIGINT, [&] { return box.ReadFile("edit.log").find("Edit again?") != std::string::npos; });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    EXPECT_NE(logAsMessages().find("Edit again? (Y/N) \nquillery edit: stopped;"), std::string::npos);
    EXPECT_EQ(TakeKeptSource(), "{VAR 300}\n");
    EXPECT_EQ(box.ReadFile("A.WPM"), before);
}

}  // namespace
}  // namespace quillery::test
