// The macros that "quillery publish" is given.
#include "cli/publish_sources.h"

#include <algorithm>

#include "cli/error_reason.h"
#include "cli/list_command.h"
#include "dos/archive.h"
#include "dos/directory_handle.h"
#include "dos/dos.h"
#include "dos/dos_path.h"

namespace quillery {
namespace {

// Turns the command line's arguments into one list of macros sorted by host name. Each argument is
// resolved to a DOS path; a folder adds its files through AddFolder, and anything else adds a
// single entry marked named. An argument that fails goes into problems and the next is still
// taken, so a caller can get both sources and problems. Upper folds ASCII letters only and serves
// the sort order.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The last part of the host path, so /work/m/A.WPM gives A.WPM. When the DOS path has no host
// form, the argument as typed takes its place.
std::string HostNameOf(const std::string& dosPath, const std::string& arg) {
    std::string host;
    if (dos::ToHostPath(dosPath, host) != dos::kOk) host = arg;
    const size_t slash = host.find_last_of('/');
    return slash == std::string::npos ? host : host.substr(slash + 1);
}

void AddFolder(const std::string& dosPath, const std::string& arg, std::vector<MacroSource>& sources,
               std::vector<std::string>& problems) {
    dos::DirectoryHandle folder;
    std::vector<dos::DirectoryName> names;
    uint16_t error = folder.Open(dosPath);
    if (error == dos::kOk) error = folder.ReadNames(names);
    // A nested folder that fails adds its own problem under the same argument, and the walk goes
    // on with its siblings.
    if (error != dos::kOk) {
        problems.push_back(arg + ": " + FileErrorReason(error, dosPath));
        return;
    }
    const std::string prefix = dos::AddBackslash(folder.DosPath());
    // An archive is published whole: its folders are walked too.
    const bool walk = dos::IsArchiveDrive(prefix[0]);
    for (const dos::DirectoryName& name : names) {
        if (walk && name.kind == dos::EntryKind::Directory) AddFolder(prefix + name.dos, arg, sources, problems);
        if (name.kind == dos::EntryKind::Directory || name.kind == dos::EntryKind::Other) continue;
        dos::SearchRec rec;
        // Leaves out, without a problem, an entry that cannot be described or whose attributes say
        // directory although its kind did not.
        if (!folder.Describe(name, rec) || (rec.attr & dos::kAttrDirectory) != 0) continue;
        sources.push_back(MacroSource{prefix + name.dos, name.host, rec.time, false});
    }
}

}  // namespace

std::vector<MacroSource> CollectMacroSources(const std::vector<std::string>& args,
                                             std::vector<std::string>& problems) {
    std::vector<MacroSource> sources;
    for (const std::string& arg : args) {
        std::string dosPath;
        if (const uint16_t error = CommandLinePath(arg, dosPath); error != dos::kOk) {
            problems.push_back(arg + ": " + ErrorReason(error));
            continue;
        }
        if (dos::IsDirectory(dosPath)) {
            AddFolder(dosPath, arg, sources, problems);
            continue;
        }
        // A named file always gets its row: one that does not open says why there.
        dos::SearchRec rec;
        uint32_t time = 0;
        // A failed search leaves the time at 0; the search is closed only when it was opened.
        if (dos::FindFirst(dosPath, dos::kAttrHidden | dos::kAttrSystem, rec) == dos::kOk) {
            time = rec.time;
            dos::FindClose(rec);
        }
        sources.push_back(MacroSource{dosPath, HostNameOf(dosPath, arg), time, true});
    }
    std::stable_sort(sources.begin(), sources.end(), [](const MacroSource& a, const MacroSource& b) {
        const std::string x = Upper(a.hostName), y = Upper(b.hostName);
        // Capitals are compared first, then the exact name, then the path: b.wpm, a.wpm and A.WPM
        // come out as A.WPM, a.wpm, b.wpm.
        return x != y ? x < y : a.hostName != b.hostName ? a.hostName < b.hostName : a.dosPath < b.dosPath;
    });
    // unique compares neighbours only, so it relies on the sort. Of equal entries the first given
    // stays, with its named mark, because the sort is stable.
    sources.erase(std::unique(sources.begin(), sources.end(),
                              [](const MacroSource& a, const MacroSource& b) { return a.dosPath == b.dosPath; }),
                  sources.end());
    return sources;
}

}  // namespace quillery
