// Current, new and removed directories.
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/archive_access.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/drive_table.h"

namespace quillery::dos {
namespace {

// A directory given by a DOS path: its parts and host path.
uint16_t ExistingDirectory(const std::string& path, detail::DosPathParts& parts, std::string& host,
                           std::vector<std::string>* hostNames = nullptr) {
    if (const uint16_t err = detail::ParseDosPath(path, parts)) return err;
    const uint16_t err = detail::ResolveHost(parts, false, host, hostNames);
    // A missing last name comes back as a missing file, but where a directory is wanted DOS
    // programs get the path error, the same as for a missing folder on the way.
    if (err == kFileNotFound) return kPathNotFound;
    if (err != kOk) return err;
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
    return kOk;
}

// Device and inode together identify an entry, so two different host paths to one directory
// compare equal.
bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the host directory is the current directory of some drive.
bool IsSomeCurrentDirectory(const struct stat& dir) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const detail::Drive* drive = detail::FindDrive(letter);
        if (!drive) continue;
        std::string host;
        struct stat st;
        // A current directory that no longer resolves or cannot be examined is passed over and
        // does not stop the search.
        if (detail::ResolveHost({letter, drive->current}, false, host) == kOk && stat(host.c_str(), &st) == 0 &&
            SameEntry(st, dir))
            return true;
    }
    return false;
}

}  // namespace

uint16_t GetCurrentDirectory(char drive, std::string& path) {
    const char letter = drive == 0 ? detail::CurrentDriveLetter() : drive;
    const detail::Drive* d = detail::FindDrive(letter);
    if (!d) return kInvalidDrive;
    // Clearing bit 0x20 makes the letter upper case: 'c' (0x63) becomes 'C' (0x43).
    path = detail::FormatDosPath({static_cast<char>(letter & ~0x20), d->current});
    return kOk;
}

uint16_t ChangeDirectory(const std::string& path) {
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(path, parts)) return err;
    if (const auto archive = detail::ArchiveOfDrive(parts.drive)) {
        size_t folder = 0;
        if (const uint16_t err = detail::ArchiveFolder(*archive, parts, folder)) return err;
        // The current directory is set only after the folder was found, so a failed change leaves
        // the old one. DosNames turns names typed in their stored form into DOS names.
        detail::FindDrive(parts.drive)->current = archive->DosNames(parts.names);
        return kOk;
    }
    std::string host;
    std::vector<std::string> hostNames;
    if (const uint16_t err = ExistingDirectory(path, parts, host, &hostNames)) return err;
    // The names kept come from the host entries that were matched, not from the text of the path
    // given.
    detail::FindDrive(parts.drive)->current = detail::DosNamesOf(parts.drive, hostNames);
    return kOk;
}

uint16_t MakeDirectory(const std::string& path) {
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(path, parts)) return err;
    // A path without names is the drive's root, which is there already.
    if (parts.names.empty()) return kAccessDenied;
    std::string host;
    if (const uint16_t err = detail::ResolveHost(parts, true, host)) return err;
    struct stat st;
    // lstat does not follow links, so a symbolic link that leads nowhere also counts as an
    // existing entry.
    if (lstat(host.c_str(), &st) == 0) return kAccessDenied;
    if (mkdir(host.c_str(), 0777) != 0) return DosErrorFromErrno(errno);
    return kOk;
}

uint16_t RemoveDirectory(const std::string& path) {
    detail::DosPathParts parts;
    std::string host;
    if (const uint16_t err = ExistingDirectory(path, parts, host)) return err;
    // A drive root is never removed, even when its host directory is empty.
    if (parts.names.empty()) return kAccessDenied;
    struct stat st;
    if (stat(host.c_str(), &st) != 0) return DosErrorFromErrno(errno);
    // Every drive is checked, not only the one in the path, because another letter may have the
    // same host directory as its current one.
    if (IsSomeCurrentDirectory(st)) return kRemoveCurrentDir;
    if (rmdir(host.c_str()) != 0) return DosErrorFromErrno(errno);
    return kOk;
}

}  // namespace quillery::dos
