// The headless "quillery edit" command.
#include "cli/edit_command.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/compile_command.h"
#include "cli/describe_set.h"
#include "cli/error_reason.h"
#include "cli/list_command.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/replacing_write.h"
#include "macro/description_rewrite.h"
#include "macro/macro_image.h"
#include "macro/prefix.h"

namespace quillery {

namespace {

// The temporary source: made in $TMPDIR (else /tmp), removed when done.
class TemporarySource {
public:
    bool Create(const std::string& macroName, const std::string& text) {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/quillery-" + macroName + "-XXXXXX.txt";
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) return false;
        path_ = pattern;
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n <= 0) {
                ::close(fd);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return ::close(fd) == 0;
    }
    ~TemporarySource() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    bool Read(std::string& text) const {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return false;
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
        return !in.bad();
    }

private:
    std::string path_;
};

// Runs the editor on path with the terminal it inherits; true when it ended with status 0.
bool RunEditor(const std::string& path) {
    const char* visual = std::getenv("VISUAL");
    const char* editor = std::getenv("EDITOR");
    const std::string command = visual && *visual ? visual : editor && *editor ? editor : "vi";
    std::fflush(nullptr);
    // Ctrl-C and Ctrl-\ belong to the editor while it runs, as with system().
    struct sigaction ignore {}, oldInt {}, oldQuit {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &oldInt);
    ::sigaction(SIGQUIT, &ignore, &oldQuit);
    // The editor setting may carry its own options ("emacs -nw").
    const std::string script = command + " \"$1\"";
    const pid_t child = ::fork();
    if (child == 0) {
        ::sigaction(SIGINT, &oldInt, nullptr);
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        ::execl("/bin/sh", "sh", "-c", script.c_str(), "sh", path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    bool waited = child > 0;
    while (waited && ::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) waited = false;
    }
    ::sigaction(SIGINT, &oldInt, nullptr);
    ::sigaction(SIGQUIT, &oldQuit, nullptr);
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool AskEditAgain(std::FILE* in, std::FILE* err) {
    std::fputs("Edit again? (Y/N) ", err);
    std::fflush(err);
    char line[64];
    if (!std::fgets(line, sizeof line, in)) return false;
    return line[0] == 'y' || line[0] == 'Y';
}

// The bytes before the body of the macro at dosPath, which the new file
// keeps; false with why when the file is no macro that can be edited so: the
// checks of the description rewrite (a WordPerfect prefix, not encrypted,
// the one layout whose body can be replaced alone) and a known product.
bool ReadHeader(const std::string& dosPath, std::string& header, PrefixFields& prefix, std::string& why) {
    if (const DescriptionRewrite check = CheckDescriptionLayout(dosPath); !check.Ok()) {
        why = RewriteRefusalReason(check, dosPath, "not edited");
        return false;
    }
    dos::File file;
    uint32_t size = 0;
    uint16_t error = file.Open(dosPath, dos::OpenMode::Read);
    if (error == dos::kOk) error = file.Size(size);
    uint8_t fixed[kPrefixSize] = {};
    size_t got = 0;
    if (error == dos::kOk) error = file.ReadAt(0, fixed, sizeof fixed, got);
    if (error != dos::kOk) {
        why = FileErrorReason(error, dosPath);
        return false;
    }
    prefix = ParsePrefix(fixed, got);
    if (!IsKnownProduct(prefix.productType)) {
        why = "unknown product " + std::to_string(prefix.productType) + ", not edited";
        return false;
    }
    if (prefix.bodyPointer > size || prefix.bodyPointer >= kMaxMacroImageSize) {
        why = "the body pointer lies outside the file; not edited";
        return false;
    }
    header.resize(prefix.bodyPointer);
    if ((error = file.ReadAt(0, header.data(), header.size(), got)) != dos::kOk || got != header.size()) {
        why = FileErrorReason(error == dos::kOk ? uint16_t{30} : error, dosPath);
        return false;
    }
    return true;
}

}  // namespace

int RunEditCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::fputs("quillery edit: give one macro: quillery edit MACRO\n", err);
        return 2;
    }
    const std::string& arg = args[0];
    const auto fail = [&](const std::string& why) {
        std::fprintf(err, "quillery edit: %s: %s\n", arg.c_str(), why.c_str());
        return 1;
    };
    std::string dosPath;
    if (const uint16_t e = CommandLinePath(arg, dosPath); e != dos::kOk) return fail(ErrorReason(e));
    std::string header, listing, why;
    PrefixFields prefix;
    if (!ReadHeader(dosPath, header, prefix, why)) return fail(why);
    if (!ListAsSource(dosPath, listing, why)) return fail(why);
    TemporarySource source;
    if (!source.Create(dos::FileNamePart(dosPath), listing)) return fail("cannot write a temporary source file");

    for (;;) {
        if (!RunEditor(source.Path())) return fail("the editor failed; the macro is not changed");
        std::string text;
        if (!source.Read(text)) return fail("cannot read back " + source.Path());
        if (text == listing) {
            std::fprintf(err, "quillery edit: %s: unchanged\n", arg.c_str());
            return 0;
        }
        CompileOptions options;
        options.productType = prefix.productType;
        options.maxBodyBytes = kMaxMacroImageSize - header.size();
        const CompiledBody body = CompileSource(SourceCharacters(text), options);
        PrintCompileMessages(err, source.Path(), body.messages);
        if (body.Failed()) {
            if (AskEditAgain(in, err)) continue;
            return fail("not compiled; the macro is not changed");
        }
        dos::ReplacingWrite write;
        uint16_t error = write.Begin(dosPath, dos::LinkAtTarget::FollowAndKeep);
        if (error == dos::kOk) error = write.Write(header.data(), header.size());
        if (error == dos::kOk) error = write.Write(body.bytes.data(), body.bytes.size());
        if (error == dos::kOk) error = write.Commit();
        if (error != dos::kOk) {
            write.Abandon();
            return fail("cannot write the macro: " + FileErrorReason(error, dosPath));
        }
        return 0;
    }
}

}  // namespace quillery
