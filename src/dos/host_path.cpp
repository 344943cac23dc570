// DOS paths expanded and resolved against the host directories of the drives.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "dos/archive_drive.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/drive_table.h"
#include "dos/short_names.h"

namespace quillery::dos {
namespace detail {
namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HostDirectory(const std::string& host, struct stat& st) {
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HostEntryExists(const std::string& host) {
    struct stat st;
    return lstat(host.c_str(), &st) == 0;
}

std::string NormalHost(const std::string& host) {
    std::string normal = std::filesystem::path(host).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// The path with symbolic links resolved in its longest existing leading part.
std::string ResolvedHost(const std::string& host) {
    std::filesystem::path existing(host);
    std::filesystem::path tail;
    while (!existing.empty() && existing != existing.root_path()) {
        char resolved[PATH_MAX];
        if (realpath(existing.c_str(), resolved)) return NormalHost((std::filesystem::path(resolved) / tail).string());
        tail = existing.filename() / tail;
        existing = existing.parent_path();
    }
    return host;
}

}  // namespace

uint16_t ParseDosPath(const std::string& path, DosPathParts& parts) {
    if (!path.empty() && path[0] == '/') {
        // The program appends "\NAME" to typed directories: in a typed host
        // path a backslash separates as well.
        std::string host = path;
        std::replace(host.begin(), host.end(), '\\', '/');
        std::string dosPath;
        if (const uint16_t err = FromHostPath(host, dosPath)) return err;
        return ParseDosPath(dosPath, parts);
    }
    size_t at = 0;
    parts.drive = CurrentDriveLetter();
    if (path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) {
        parts.drive = UpperAscii(path.substr(0, 1))[0];
        at = 2;
    }
    const Drive* drive = FindDrive(parts.drive);
    if (!drive) return kInvalidDrive;
    const bool fromRoot = at < path.size() && (path[at] == '\\' || path[at] == '/');
    parts.names = fromRoot ? std::vector<std::string>() : drive->current;
    // DOS takes "/" as a separator as well as "\".
    while (at <= path.size()) {
        const size_t end = std::min(path.find_first_of("\\/", at), path.size());
        const std::string name = path.substr(at, end - at);
        at = end + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            if (parts.names.empty()) return kPathNotFound;
            parts.names.pop_back();
        } else {
            parts.names.push_back(name);
        }
    }
    return kOk;
}

std::string FormatDosPath(const DosPathParts& parts) {
    std::string out{parts.drive, ':', '\\'};
    for (size_t i = 0; i < parts.names.size(); ++i) {
        if (i > 0) out += '\\';
        out += parts.names[i];
    }
    return out;
}

namespace {

// The names from `from` on, joined under dir as they are, and their stat
// (links followed). When that stat succeeds, the walk below would have found
// each of them by its exact name and every one but the last a directory, so
// the joined path is its answer too, found with one system call.
bool ExactRest(const std::string& dir, const std::vector<std::string>& names, size_t from, std::string& host,
               struct stat& st, size_t to = SIZE_MAX) {
    std::string path = dir;
    for (size_t i = from; i < std::min(to, names.size()); ++i) {
        if (!IsHostComponent(names[i])) return false;
        path = JoinHost(path, names[i]);
    }
    if (stat(path.c_str(), &st) != 0) return false;
    host = std::move(path);
    return true;
}

// ResolveHost; when the last name exists, st is its stat (links followed)
// if statKnown.
uint16_t Resolve(const DosPathParts& parts, bool lastMayBeMissing, std::string& host,
                 std::vector<std::string>* hostNames, struct stat& st, bool& statKnown) {
    statKnown = false;
    const Drive* drive = FindDrive(parts.drive);
    if (!drive) return kInvalidDrive;
    // An archive drive has no host path: what asks for one would change it.
    if (drive->archive) return kWriteProtected;
    if (hostNames) hostNames->clear();
    // Most paths are typed or listed as the disk has them.
    if (!parts.names.empty() && ExactRest(drive->root, parts.names, 0, host, st)) {
        if (hostNames) *hostNames = parts.names;
        statKnown = true;
        return kOk;
    }
    std::string dir = drive->root;
    struct stat dirStat;  // of dir, for the lookups in it
    size_t first = 0;     // the first name looked up
    // A new file is most often named in a directory spelled as the disk has
    // it: only its own name is looked up.
    const size_t lastName = parts.names.size() - 1;
    if (parts.names.size() > 1 && ExactRest(drive->root, parts.names, 0, dir, dirStat, lastName) &&
        S_ISDIR(dirStat.st_mode)) {
        first = lastName;
        if (hostNames) hostNames->assign(parts.names.begin(), parts.names.begin() + lastName);
    } else {
        dir = drive->root;
        if (!HostDirectory(dir, dirStat)) return kPathNotFound;
    }
    for (size_t i = first; i < parts.names.size(); ++i) {
        const bool last = i + 1 == parts.names.size();
        const std::string& name = parts.names[i];
        std::string found;
        struct stat entry;
        const NameMatch match = LookupHostName(dir, name, found, entry, &dirStat);
        if (match != NameMatch::None) {
            dir = JoinHost(dir, found);
            if (!last) {
                // Below a name found in the listing (a long directory name
                // under its alias), the rest is most likely exact again.
                if (match == NameMatch::Listed && ExactRest(dir, parts.names, i + 1, host, st)) {
                    if (hostNames) {
                        hostNames->push_back(found);
                        hostNames->insert(hostNames->end(), parts.names.begin() + i + 1, parts.names.end());
                    }
                    statKnown = true;
                    return kOk;
                }
                // A directory that is no symbolic link has its lstat for its stat.
                if (match == NameMatch::Exact && S_ISDIR(entry.st_mode))
                    dirStat = entry;
                else if (!HostDirectory(dir, dirStat))
                    return kPathNotFound;
            } else if (match == NameMatch::Exact && !S_ISLNK(entry.st_mode)) {
                // An entry that is no symbolic link has its lstat for its stat.
                st = entry;
                statKnown = true;
            }
            if (hostNames) hostNames->push_back(found);
        } else {
            if (!last) return kPathNotFound;
            if (!lastMayBeMissing) return kFileNotFound;
            if (!IsCreatableName(name)) return kPathNotFound;
            dir = JoinHost(dir, name);
            if (hostNames) hostNames->push_back(name);
        }
    }
    host = dir;
    return kOk;
}

}  // namespace

uint16_t ResolveHost(const DosPathParts& parts, bool lastMayBeMissing, std::string& host,
                     std::vector<std::string>* hostNames) {
    struct stat st;
    bool statKnown = false;
    return Resolve(parts, lastMayBeMissing, host, hostNames, st, statKnown);
}

uint16_t ResolveExisting(const DosPathParts& parts, std::string& host, struct stat& st) {
    bool statKnown = false;
    if (const uint16_t err = Resolve(parts, false, host, nullptr, st, statKnown)) return err;
    if (!statKnown && stat(host.c_str(), &st) != 0) return DosErrorFromErrno(errno);
    return kOk;
}

std::vector<std::string> DosNamesOf(char drive, const std::vector<std::string>& hostNames) {
    std::vector<std::string> names;
    const Drive* d = FindDrive(drive);
    if (!d) return hostNames;
    if (d->archive) return d->archive->DosNames(hostNames);
    std::string dir = d->root;
    for (const std::string& name : hostNames) {
        const std::string next = JoinHost(dir, name);
        names.push_back(HostEntryExists(next) ? DosNameOf(dir, name) : name);
        dir = next;
    }
    return names;
}

}  // namespace detail

uint16_t ExpandPath(const std::string& path, std::string& full) {
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(path, parts)) return err;
    full = detail::FormatDosPath(parts);
    return kOk;
}

uint16_t ToHostPath(const std::string& path, std::string& host) {
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(path, parts)) return err;
    return detail::ResolveHost(parts, true, host);
}

uint16_t FromHostPath(const std::string& host, std::string& dosPath) {
    if (host.empty()) return kPathNotFound;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(host, ec);
    if (ec) return kPathNotFound;
    std::string normal = detail::NormalHost(absolute.string());
    std::vector<std::string> rest;
    char drive = detail::DriveOfHostPath(normal, rest);
    if (drive == 0) {
        normal = detail::ResolvedHost(normal);
        drive = detail::DriveOfHostPath(normal, rest);
    }
    if (drive == 0) return kPathNotFound;
    std::vector<std::string> names = detail::DosNamesOf(drive, rest);
    // A host name without an alias is taken as it is; one that a DOS path
    // would read as more than one name, or as "." or "..", has no DOS form.
    for (const std::string& name : names)
        if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("\\/\0", 3)) != std::string::npos)
            return kPathNotFound;
    dosPath = detail::FormatDosPath({drive, std::move(names)});
    return kOk;
}

}  // namespace quillery::dos
