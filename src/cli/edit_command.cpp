// The headless "quillery edit" command.
#include "cli/edit_command.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "cli/compile_command.h"
#include "cli/describe_set.h"
#include "cli/edit_source.h"
#include "cli/error_reason.h"
#include "cli/quoted_name.h"
#include "cli/list_command.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/replacing_write.h"
#include "macro/description_rewrite.h"
#include "macro/macro_image.h"
#include "macro/prefix.h"

namespace quillery {

namespace {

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
    // Blocked until the child has the handlers the program started with, so
    // that no signal reaches the child's copy of the source's handlers.
    sigset_t block {}, previous {};
    ::sigemptyset(&block);
    for (const int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::sigaddset(&block, sig);
    ::sigprocmask(SIG_BLOCK, &block, &previous);
    const pid_t child = ::fork();
    if (child == 0) {
        EditSource::RestoreHandlersInChild();
        ::sigaction(SIGQUIT, &oldQuit, nullptr);
        ::sigprocmask(SIG_SETMASK, &previous, nullptr);
        ::execl("/bin/sh", "sh", "-c", script.c_str(), "sh", path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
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

// The macro as it was listed: its host file's identity, size and time, and
// the bytes before its body, which the new file keeps.
struct MacroSnapshot {
    struct stat file {};
    std::string header;
    PrefixFields prefix;
};

bool StatHost(const std::string& dosPath, struct stat& st) {
    std::string host;
    return dos::ToHostPath(dosPath, host) == dos::kOk && ::stat(host.c_str(), &st) == 0;
}

// The first count bytes of the macro at dosPath; false with why otherwise.
bool ReadFirstBytes(const std::string& dosPath, size_t count, std::string& bytes, std::string& why) {
    dos::File file;
    bytes.assign(count, '\0');
    size_t got = 0;
    uint16_t error = file.Open(dosPath, dos::OpenMode::Read);
    if (error == dos::kOk) error = file.ReadAt(0, bytes.data(), count, got);
    if (error == dos::kOk && got != count) error = 30;  // read fault: the file is shorter than it was
    if (error != dos::kOk) {
        why = FileErrorReason(error, dosPath);
        return false;
    }
    return true;
}

// The macro at dosPath before it is listed; false with why when the file is
// no macro that can be edited: the checks of the description rewrite (a
// WordPerfect prefix, not encrypted, the one layout whose body can be
// replaced alone), a known product, and a size that is listed whole.
bool TakeSnapshot(const std::string& dosPath, MacroSnapshot& snapshot, std::string& why) {
    // Taken first, so that any change after it shows when the macro is replaced.
    const bool stated = StatHost(dosPath, snapshot.file);
    if (const DescriptionRewrite check = CheckDescriptionLayout(dosPath); !check.Ok()) {
        why = RewriteRefusalReason(check, dosPath, "not edited");
        return false;
    }
    std::string fixed;
    if (!ReadFirstBytes(dosPath, kPrefixSize, fixed, why)) return false;
    snapshot.prefix = ParsePrefix(reinterpret_cast<const uint8_t*>(fixed.data()), fixed.size());
    if (!IsKnownProduct(snapshot.prefix.productType)) {
        why = "unknown product " + std::to_string(snapshot.prefix.productType) + ", not edited";
        return false;
    }
    if (!stated) {
        why = "cannot look at the file";
        return false;
    }
    // A longer macro is listed as its first 65,521 bytes only: writing its
    // edited listing back would lose the rest.
    if (snapshot.file.st_size > kMaxMacroImageSize) {
        why = "too long to edit: " + std::to_string(snapshot.file.st_size) + " bytes";
        return false;
    }
    // The layout was checked on the file as it was then; one put in its place since is not read further.
    if (snapshot.prefix.bodyPointer > snapshot.file.st_size) {
        why = "the macro was changed while it was read; not edited";
        return false;
    }
    return ReadFirstBytes(dosPath, snapshot.prefix.bodyPointer, snapshot.header, why);
}

// True when the macro at dosPath is still the file of the snapshot.
bool StillAsListed(const std::string& dosPath, const MacroSnapshot& snapshot) {
    struct stat now {};
    const struct stat& then = snapshot.file;
    if (!StatHost(dosPath, now) || now.st_dev != then.st_dev || now.st_ino != then.st_ino ||
        now.st_size != then.st_size || now.st_mtim.tv_sec != then.st_mtim.tv_sec ||
        now.st_mtim.tv_nsec != then.st_mtim.tv_nsec) {
        return false;
    }
    std::string header, why;
    return ReadFirstBytes(dosPath, snapshot.header.size(), header, why) && header == snapshot.header;
}

}  // namespace

int RunEditCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        std::fputs("quillery edit: give one macro: quillery edit MACRO\n", err);
        return 2;
    }
    const std::string& arg = args[0];
    const auto fail = [&](const std::string& why) {
        ReportNamed(err, "quillery edit", arg, why);
        return 1;
    };
    std::string dosPath;
    if (const uint16_t e = CommandLinePath(arg, dosPath); e != dos::kOk) return fail(ErrorReason(e));
    MacroSnapshot snapshot;
    std::string listing, why;
    if (!TakeSnapshot(dosPath, snapshot, why)) return fail(why);
    if (!ListAsSource(dosPath, listing, why)) return fail(why);
    EditSource source;
    if (!source.Create(dos::FileNamePart(dosPath), listing)) return fail("cannot write a temporary source file");
    // A failure once the source holds edits keeps it, so the work is not lost.
    const auto keep = [&](const std::string& reason) {
        source.Keep();
        return fail(reason + "; the edited source is kept in " + QuotedName(source.Path()));
    };

    for (;;) {
        const bool edited = RunEditor(source.Path());
        CompileOptions options;
        options.productType = snapshot.prefix.productType;
        options.maxBodyBytes = kMaxMacroImageSize - snapshot.header.size();
        std::string text;
        const EditSource::ReadBack read = source.Read(MaxSourceBytes(options.maxBodyBytes), text, why);
        if (read == EditSource::ReadBack::NotRegular) {
            return fail("cannot read back " + QuotedName(source.Path()) + ": " + why + "; the macro is not changed");
        }
        if (read == EditSource::ReadBack::Failed) return keep(why + "; the macro is not changed");
        if (!edited) {
            if (text != listing) return keep("the editor failed; the macro is not changed");
            return fail("the editor failed; the macro is not changed");
        }
        if (text == listing) {
            ReportNamed(err, "quillery edit", arg, "unchanged");
            return 0;
        }
        const CompiledBody body = CompileSource(SourceCharacters(text), options);
        PrintCompileMessages(err, source.Path(), body.messages);
        if (body.Failed()) {
            if (AskEditAgain(in, err)) continue;
            return keep("not compiled; the macro is not changed");
        }
        dos::ReplacingWrite write;
        uint16_t error = write.Begin(dosPath, dos::LinkAtTarget::FollowAndKeep);
        write.KeepAttributeBits();
        if (error == dos::kOk) error = write.Write(snapshot.header.data(), snapshot.header.size());
        if (error == dos::kOk) error = write.Write(body.bytes.data(), body.bytes.size());
        // Checked last, just before the new file takes the old one's place.
        if (error == dos::kOk && !StillAsListed(dosPath, snapshot)) {
            write.Abandon();
            return keep("the macro was changed while it was edited; not replaced");
        }
        if (error == dos::kOk) error = write.Commit();
        if (error != dos::kOk) {
            write.Abandon();
            return keep("cannot write the macro: " + FileErrorReason(error, dosPath));
        }
        source.Remove();
        return 0;
    }
}

}  // namespace quillery
