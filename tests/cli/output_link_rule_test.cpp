// One rule for every new output (a listing file, a compiled macro): an
// existing name, a symbolic link that leads nowhere included, is replaced only
// with --force, and then the name itself is replaced, never what a link there
// points to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_command_fixture.h"
#include "cli/compile_command.h"
#include "cli/list_command.h"

namespace quillery::test {
namespace {

namespace fs = std::filesystem;

class OutputLinkRuleTest : public CliCommandTest {
protected:
    int List(const std::vector<std::string>& args) { return RunListCommand(args, out.get(), err.get()); }
    int Compile(const std::vector<std::string>& args) { return RunCompileCommand(args, stdout, err.get()); }
    // name -> a symbolic link to target (relative, in the sandbox).
    void Link(const std::string& name, const std::string& target) {
        fs::create_symlink(target, box.path() / name);
    }
    bool IsLinkTo(const std::string& name, const std::string& target) const {
        return fs::is_symlink(box.path() / name) && fs::read_symlink(box.path() / name) == target;
    }
};

// Each writer in turn, onto a dangling link and onto a link to another file.
struct Writer {
    const char* name;
    const char* output;  // the name it writes
    std::vector<std::string> args;
};

TEST_F(OutputLinkRuleTest, ALinkAtANewOutputsNameNeedsForceAndIsReplacedNotFollowed) {
    WriteMacro("M.WPM", Text("m"));
    box.WriteFile("M.TXT", "m\n");
    const Writer writers[] = {
        {"list", "M.LST", {"--mode=text", "M.WPM"}},
        {"compile", "OUT.WPM", {"M.TXT", "-o", "OUT.WPM"}},
    };
    for (const Writer& w : writers) {
        const auto run = [&](bool force) {
            std::vector<std::string> args = w.args;
            if (force) args.push_back("--force");
            return std::string(w.name) == "list" ? List(args) : Compile(args);
        };
        for (const bool dangling : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (dangling ? " onto a dangling link" : " onto a link to a file"));
            fs::remove_all(box.path() / "ELSEWHERE");
            fs::create_directory(box.path() / "ELSEWHERE");
            if (!dangling) box.WriteFile("ELSEWHERE/FILE", "someone else's file");
            fs::remove(box.path() / w.output);
            Link(w.output, "ELSEWHERE/FILE");

            EXPECT_EQ(run(false), 1);
            EXPECT_NE(err.Text().find("--force"), std::string::npos) << err.Text();
            EXPECT_TRUE(IsLinkTo(w.output, "ELSEWHERE/FILE"));
            EXPECT_EQ(fs::exists(box.path() / "ELSEWHERE/FILE"), !dangling);

            EXPECT_EQ(run(true), 0) << err.Text();
            EXPECT_FALSE(fs::is_symlink(box.path() / w.output));
            EXPECT_TRUE(fs::is_regular_file(box.path() / w.output));
            if (dangling)
                EXPECT_FALSE(fs::exists(box.path() / "ELSEWHERE/FILE"));
            else
                EXPECT_EQ(box.ReadFile("ELSEWHERE/FILE"), "someone else's file");
        }
    }
}

}  // namespace
}  // namespace quillery::test
