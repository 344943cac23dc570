// The headless "quillery describe" command.
#include "cli/describe_command.h"

#include "cli/archive_argument.h"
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

int RunDescribeCommand(const std::vector<std::string>& args) { return RunDescribeCommand(args, stdout, stderr); }

int RunDescribeCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    if (DescribeSetRequested(args)) return RunDescribeSet(args, err);
    std::vector<std::string> macros;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && (arg == "--help" || arg == "-h")) {
            std::fputs(UsageText().c_str(), out);
            return 0;
        }
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(err, "quillery describe: unknown option %s\n", QuotedName(arg).c_str());
            return 2;
        } else {
            macros.push_back(arg);
        }
    }
    if (macros.empty()) {
        std::fprintf(err, "quillery describe: no macro given\n");
        return 2;
    }

    int status = 0;
    for (const std::string& arg : macros) {
        const auto report = [&](const std::string& why) {
            ReportNamed(err, "quillery", arg, why);
            status = 1;
        };
        std::string dosPath;
        if (const uint16_t error = CommandLinePath(arg, dosPath); error != dos::kOk) {
            report(ErrorReason(error));
            continue;
        }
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
    std::fflush(out);
    if (std::ferror(out)) {
        std::fprintf(err, "quillery describe: writing to standard output failed\n");
        status = 1;
    }
    return status;
}

}  // namespace quillery
