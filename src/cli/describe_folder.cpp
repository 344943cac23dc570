// Describing every macro below a folder.
#include "cli/describe_folder.h"

#include "cli/error_reason.h"
#include "cli/quoted_name.h"
#include "dos/directory_handle.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "macro/description.h"
#include "ui/cp437.h"

namespace quillery {
namespace {

// Archive folders are trees without links: the depth bounds the walk all the same.
constexpr int kMaxDepth = 64;

// Walks a folder depth first and prints a line for each WordPerfect file, carrying two names
// along: the shown one, built with "/" from stored names, and the DOS path used for opening. A
// folder that cannot be read is reported and makes the result 1, also through the levels above,
// while its siblings are still visited.
int Walk(const std::string& shownName, const std::string& dosFolder, int depth, std::FILE* out, std::FILE* err) {
    dos::DirectoryHandle folder;
    std::vector<dos::DirectoryName> names;
    uint16_t error = folder.Open(dosFolder);
    if (error == dos::kOk) error = folder.ReadNames(names);
    if (error != dos::kOk) {
        ReportNamed(err, "quillery", shownName, FileErrorReason(error, dosFolder));
        return 1;
    }
    int status = 0;
    const std::string prefix = dos::AddBackslash(folder.DosPath());
    for (const dos::DirectoryName& name : names) {
        // No second slash is added after "X/", and none before the first name when the argument is
        // empty.
        const std::string shown = shownName + (shownName.empty() || shownName.back() == '/' ? "" : "/") + name.host;
        if (name.kind == dos::EntryKind::Directory) {
            if (depth < kMaxDepth && Walk(shown, prefix + name.dos, depth + 1, out, err) != 0) status = 1;
            continue;
        }
        dos::File file;
        dos::SearchRec rec;
        // A file that does not open is passed over without touching status.
        if (folder.OpenFile(name, file, rec) != dos::kOk) continue;
        const MacroDescription description = ReadDescriptionOf(file, prefix + name.dos);
        if (description.kind == MacroDescription::Kind::NotWordPerfect) continue;
        const std::string line =
            QuotedName(shown) + "\t" + ui::Cp437ToUtf8(description.text, ui::ControlBytes::AsGlyphs) + "\n";
        std::fwrite(line.data(), 1, line.size(), out);
    }
    return status;
}

}  // namespace

int DescribeFolder(const std::string& argument, const std::string& dosFolder, std::FILE* out, std::FILE* err) {
    return Walk(argument, dosFolder, 0, out, err);
}

}  // namespace quillery
