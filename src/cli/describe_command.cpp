// The headless "quillery describe" command.
#include "cli/describe_command.h"

#include "cli/archive_argument.h"
#include "cli/arguments.h"
#include "cli/cli_main.h"
#include "cli/describe_folder.h"
#include "cli/describe_set.h"
#include "cli/error_reason.h"
#include "cli/list_command.h"
#include "cli/quoted_name.h"
#include "dos/archive.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "macro/description.h"
#include "ui/cp437.h"

namespace quillery {
namespace {

// Prints one line of name, tab and description for each macro, or hands over to RunDescribeSet
// when an option asks for a change. Arguments are settled first, with help before problems, and
// then each operand is resolved, opened and read on its own, so one failure sets the status to 1
// and the loop goes on. Folders inside archives are passed to DescribeFolder. Archive problems and
// output errors are collected once, after the loop.
constexpr std::string_view kDescribeUsage =
    "Usage: quillery describe MACRO...             print each macro's description\n"
    "       quillery describe --set TEXT MACRO...  give each macro the description TEXT\n"
    "       quillery describe --set-from=FILE      NAME<TAB>TEXT lines: each NAME its TEXT\n"
    "TEXT is UTF-8, at most 39 characters of code page 437; describe's own output,\n"
    "edited, is a --set-from file.\n";

}  // namespace

int RunDescribeCommand(const std::vector<std::string>& args) { return RunDescribeCommand(args, stdout, stderr); }

int RunDescribeCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const ParsedArguments parsed = ParseArguments(args, {{"--set", {}, true}, {"--set-from", {}, true}});
    if (parsed.help) return AnswerHelp(out, kDescribeUsage);
    if (!parsed.Ok()) return BadUsage(err, "quillery describe", parsed.problem);
    // Both options known to the parser change descriptions, so any option at all means the set
    // form.
    if (!parsed.options.empty()) return RunDescribeSet(parsed, err);
    const std::vector<std::string>& macros = parsed.operands;
    if (macros.empty()) return BadUsage(err, "quillery describe", "no macro given");

    int status = 0;
    for (const std::string& arg : macros) {
        // Reports and records the failure together, so a branch that calls it needs only to
        // continue.
        const auto report = [&](const std::string& why) {
            ReportNamed(err, "quillery", arg, why);
            status = 1;
        };
        std::string dosPath;
        if (const uint16_t error = CommandLinePath(arg, dosPath); error != dos::kOk) {
            report(ErrorReason(error));
            continue;
        }
        // Only a directory on an archive drive is walked; an ordinary directory goes on to Open
        // like any other name. dosPath[0] is the drive letter.
        if (dos::IsArchiveDrive(dosPath[0]) && dos::IsDirectory(dosPath)) {
            if (DescribeFolder(arg, dosPath, out, err) != 0) status = 1;
            continue;
        }
        dos::File file;
        if (const uint16_t error = file.Open(dosPath, dos::OpenMode::Read); error != dos::kOk) {
            report(FileErrorReason(error, dosPath));
            continue;
        }
        const MacroDescription description = ReadDescriptionOf(file, dosPath);
        file.Close();
        if (description.kind == MacroDescription::Kind::NotWordPerfect) {
            report("not a WordPerfect file");
            continue;
        }
        const std::string text = ui::Cp437ToUtf8(description.text, ui::ControlBytes::AsGlyphs);
        const std::string line = QuotedName(arg) + "\t" + text + "\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
    if (ReportArchiveProblems(err, "quillery describe")) status = 1;
    // Buffered lines may fail only when they are flushed, so the flush must come before ferror, or
    // a full disk could go unnoticed.
    std::fflush(out);
    if (std::ferror(out)) {
        std::fprintf(err, "quillery describe: writing to standard output failed\n");
        status = 1;
    }
    return status;
}

}  // namespace quillery
