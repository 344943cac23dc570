// Renaming and erasing files.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/copy_file.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/host_attributes.h"
#include "dos/host_calls.h"
#include "dos/short_names.h"

namespace quillery::dos {
namespace {

// Renames without ever replacing an existing entry; where the file system
// cannot promise that, the caller's check just before has to do.
uint16_t RenameNoReplace(const std::string& from, const std::string& to) {
    const uint16_t err = detail::HostRename(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (err == kOk || (errno != EINVAL && errno != ENOSYS)) return err;
    return detail::HostRename(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
}

// A rename between two host file systems under one drive, which DOS would
// have done on its one disk: the file is copied whole to the new name, given
// the old one's attributes, mode bits and owner, and only then is the old name
// removed. Any failure leaves the old file as it was and no new one. Only a
// regular file is carried over so; anything else stays "not same device".
uint16_t RenameAcrossFileSystems(const std::string& from, const std::string& to, const std::string& sourceHost,
                                 const std::string& targetHost) {
    struct stat source;
    if (lstat(sourceHost.c_str(), &source) != 0) return DosErrorFromErrno(errno);
    if (!S_ISREG(source.st_mode)) return kNotSameDevice;
    if (const uint16_t err = CopyFile(from, to, ExistingTarget::Refuse)) return err;
    const auto undo = [&targetHost](uint16_t err) {
        unlink(targetHost.c_str());
        return err;
    };
    // Owner first: a change of owner clears set-id bits that the mode then gives back.
    if (chown(targetHost.c_str(), source.st_uid, source.st_gid) != 0 && errno != EPERM)
        return undo(DosErrorFromErrno(errno));
    struct stat made;
    if (stat(targetHost.c_str(), &made) != 0) return undo(DosErrorFromErrno(errno));
    if (const uint16_t err = detail::ApplyAttributes(targetHost, made, detail::AttributesOf(sourceHost, source)))
        return undo(err);
    if (const uint16_t err = detail::HostChmod(targetHost.c_str(), source.st_mode & 07777)) return undo(err);
    if (unlink(sourceHost.c_str()) != 0) return undo(DosErrorFromErrno(errno));
    return kOk;
}

}  // namespace

uint16_t RenameFile(const std::string& from, const std::string& to) {
    detail::DosPathParts source, target;
    if (const uint16_t err = detail::ParseDosPath(from, source)) return err;
    if (const uint16_t err = detail::ParseDosPath(to, target)) return err;
    if (source.drive != target.drive) return kNotSameDevice;
    if (source.names.empty() || target.names.empty()) return kAccessDenied;
    std::string sourceHost, targetHost;
    if (const uint16_t err = detail::ResolveHost(source, false, sourceHost)) return err;
    if (const uint16_t err = detail::ResolveHost(target, true, targetHost)) return err;
    struct stat st;
    if (lstat(targetHost.c_str(), &st) == 0) {
        // The target is the source itself under another letter case: the
        // new spelling is given to the host name.
        if (targetHost != sourceHost) return kAccessDenied;
        const std::string parent = sourceHost.substr(0, sourceHost.find_last_of('/'));
        targetHost = detail::JoinHost(parent.empty() ? "/" : parent, target.names.back());
        if (targetHost == sourceHost) return kOk;
    }
    const uint16_t err = RenameNoReplace(sourceHost, targetHost);
    if (err == kNotSameDevice) return RenameAcrossFileSystems(from, to, sourceHost, targetHost);
    return err;
}

uint16_t EraseFile(const std::string& path) {
    std::string host;
    struct stat st;
    if (const uint16_t err = detail::StatExisting(path, host, st)) return err;
    if (S_ISDIR(st.st_mode)) return kAccessDenied;
    // DOS refuses to erase a read-only file, whoever runs the program.
    if (!(st.st_mode & S_IWUSR)) return kAccessDenied;
    if (unlink(host.c_str()) != 0) return DosErrorFromErrno(errno);
    return kOk;
}

}  // namespace quillery::dos
