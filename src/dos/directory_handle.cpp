// An opened directory: its names read once, entries described and files
// opened relative to it.
#include "dos/directory_handle.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

#include "dos/archive_access.h"
#include "dos/dos_path_parts.h"
#include "dos/found_entry.h"
#include "dos/host_attributes.h"
#include "dos/host_calls.h"
#include "dos/short_names.h"

namespace quillery::dos {
namespace {

// Lists, describes and opens the entries of one directory: a host folder held open in dir_, or a
// folder of an archive held through archive_. Open sets one of the two, and ReadNames, Find,
// Describe and OpenFile test archive_ first and hand archive work to its helpers. ReadNames and
// Find give a DirectoryName, whose host name and kind Describe and OpenFile then use to reach the
// entry. keptBits_ carries what one file showed about extended attributes over to the next, until
// Close resets it.
EntryKind KindOf(unsigned char type) {
    switch (type) {
        case DT_DIR: return EntryKind::Directory;
        case DT_REG: return EntryKind::File;
        case DT_LNK:
        case DT_UNKNOWN: return EntryKind::Unknown;
        default: return EntryKind::Other;
    }
}

EntryKind KindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::Directory;
    if (S_ISREG(mode)) return EntryKind::File;
    // A link stays Unknown, as it does in KindOf, so that OpenRegular looks at its target before
    // opening it.
    return S_ISLNK(mode) ? EntryKind::Unknown : EntryKind::Other;
}

// Matches "." and ".." exactly: ".x" and "..." are ordinary names. Each test runs only when the
// byte before it was no terminator, so short names are not read past their end.
bool IsDotName(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

}  // namespace

DirectoryHandle::~DirectoryHandle() { Close(); }

// Puts the handle back to its unopened state and may be called repeatedly. dosPath_, host_ and
// root_ keep their old values, so dir_ and archive_ alone tell whether something is open.
void DirectoryHandle::Close() {
    if (dir_) closedir(dir_);
    dir_ = nullptr;
    archive_.reset();
    read_ = false;
    keptBits_ = true;
}

uint16_t DirectoryHandle::Open(const std::string& dosPath) {
    // Closing first means that an Open that fails leaves the handle closed, not on the directory
    // it had before.
    Close();
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(dosPath, parts)) return err;
    if (auto archive = detail::ArchiveOfDrive(parts.drive)) {
        if (const uint16_t err = detail::ArchiveFolder(*archive, parts, folder_)) return err;
        // archive_ is set only once the folder is known, since the other methods take a set
        // archive_ to mean that folder_ is valid.
        archive_ = std::move(archive);
        dosPath_ = detail::FormatDosPath(parts);
        root_ = parts.names.empty();
        return kOk;
    }
    std::string host;
    const uint16_t resolved = detail::ResolveHost(parts, false, host);
    if (resolved == kFileNotFound) return kPathNotFound;
    if (resolved != kOk) return resolved;
    const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once, because the stat below may overwrite errno.
        const int err = errno;
        // What is there and is no directory, or is not there, is no path;
        // a directory that may not be read is denied.
        struct stat st;
        return stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ? uint16_t{kPathNotFound}
                                                                     : DosErrorFromErrno(err);
    }
    // On success the stream owns fd and closedir closes it; only when fdopendir fails must fd be
    // closed here.
    dir_ = fdopendir(fd);
    if (!dir_) {
        const int err = errno;
        close(fd);
        return DosErrorFromErrno(err);
    }
    dosPath_ = detail::FormatDosPath(parts);
    host_ = std::move(host);
    root_ = parts.names.empty();
    return kOk;
}

uint16_t DirectoryHandle::ReadNames(std::vector<DirectoryName>& names, FileExtensionFilter keepFile) {
    names.clear();
    if (archive_) return detail::ArchiveNames(*archive_, folder_, names, keepFile);
    if (!dir_) return kInvalidHandle;
    // An earlier call has left the stream at or near its end, so without the rewind a second
    // listing would miss names.
    if (read_) rewinddir(dir_);
    read_ = true;
    std::vector<DirectoryName> found;
    // A regular file keepFile refuses is left out unless an entry that stays
    // whatever its extension (a directory, or one whose kind only a stat
    // tells) may bear one of its extensions: the names left then share no
    // alias family with the names left out. Such files are read again.
    std::unordered_set<std::string> refused, keptExtensions;
    // Judges one entry and notes its extensions. A file stays when keepFile accepts either its
    // plain or its alias extension; without a filter nothing is refused and both sets stay empty.
    const auto refuses = [&](const char* host, EntryKind kind) {
        if (!keepFile) return false;
        detail::DosExtensions exts = detail::DosExtensionsOf(host);
        if (kind != EntryKind::File) {
            keptExtensions.insert(std::move(exts.plain));
            keptExtensions.insert(std::move(exts.alias));
            return false;
        }
        if (keepFile(exts.plain) || keepFile(exts.alias)) return false;
        refused.insert(std::move(exts.plain));
        refused.insert(std::move(exts.alias));
        return true;
    };
    // readdir returns nullptr both at the end and on an error; only an errno cleared beforehand
    // tells the two apart.
    errno = 0;
    while (const dirent* d = readdir(dir_)) {
        const EntryKind kind = KindOf(d->d_type);
        if (!IsDotName(d->d_name) && !refuses(d->d_name, kind)) found.push_back({{}, d->d_name, kind});
    }
    if (errno != 0) return DosErrorFromErrno(errno);
    // Holds the extensions found both on a refused file and on an entry that stays. With TXT and
    // LOG refused and a directory bearing TXT, only TXT is in it, and the second pass brings back
    // the TXT files but not the LOG ones.
    std::unordered_set<std::string> kin;
    for (const std::string& ext : refused)
        if (keptExtensions.count(ext) != 0) kin.insert(ext);
    if (!kin.empty()) {
        rewinddir(dir_);
        errno = 0;
        while (const dirent* d = readdir(dir_)) {
            if (KindOf(d->d_type) != EntryKind::File) continue;
            const detail::DosExtensions exts = detail::DosExtensionsOf(d->d_name);
            if (keepFile(exts.plain) || keepFile(exts.alias)) continue;  // found the first time
            if (kin.count(exts.plain) != 0 || kin.count(exts.alias) != 0)
                found.push_back({{}, d->d_name, EntryKind::File});
        }
        if (errno != 0) return DosErrorFromErrno(errno);
    }
    // readdir promises no order, and the steps below pair found with the named entries by index,
    // so found has to be sorted before its names are moved out.
    std::sort(found.begin(), found.end(), [](const DirectoryName& a, const DirectoryName& b) { return a.host < b.host; });
    std::vector<std::string> hostNames;
    hostNames.reserve(found.size());
    for (DirectoryName& n : found) hostNames.push_back(std::move(n.host));
    // Both are in host name order, and host names are unique. A name left
    // without an alias is left out.
    std::vector<detail::NameEntry> named = detail::NamedEntries(std::move(hostNames));
    size_t kept = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        if (named[i].dos.empty()) continue;
        // The list is closed up in place: kept never exceeds i, so no entry still to be visited is
        // overwritten. If the third of four has no alias, the fourth moves into its slot and the
        // order holds.
        found[kept] = {std::move(named[i].dos), std::move(named[i].host), found[i].kind};
        ++kept;
    }
    found.resize(kept);
    // The caller's list is filled only here; after an error it is left empty, not half done.
    names = std::move(found);
    return kOk;
}

uint16_t DirectoryHandle::Find(const std::string& dosName, DirectoryName& name) {
    if (archive_) return detail::ArchiveFind(*archive_, folder_, dosName, name);
    if (!dir_) return kInvalidHandle;
    std::string host;
    struct stat st;
    const detail::NameMatch match = detail::LookupHostName(host_, dosName, host, st);
    if (match == detail::NameMatch::None) return kFileNotFound;
    // For an exact match st is used as the lookup left it. Otherwise the entry is examined here
    // without following a link, and one that has vanished meanwhile counts as not found.
    if (match != detail::NameMatch::Exact && fstatat(dirfd(dir_), host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return kFileNotFound;
    name = {dosName, std::move(host), KindOfMode(st.st_mode)};
    return kOk;
}

uint8_t DirectoryHandle::FileAttributes(int fd, const std::string& hostName, const struct stat& st) {
    // The files of one directory share its file system: once one has shown
    // that it keeps no extended attributes, the others are not asked.
    if (!keptBits_) return detail::PlainAttributes(st);
    bool supported = true;
    // An open file is asked through its descriptor; without one, the path is built from host_ and
    // the name.
    const uint8_t attr = fd >= 0 ? detail::AttributesOfOpen(fd, st, &supported)
                                 : detail::AttributesOf(detail::JoinHost(host_, hostName), st, &supported);
    keptBits_ = supported;
    return attr;
}

bool DirectoryHandle::Describe(const DirectoryName& name, SearchRec& rec) {
    if (archive_) return detail::ArchiveDescribe(*archive_, folder_, name, rec);
    if (!dir_ || name.kind == EntryKind::Other) return false;
    struct stat st;
    // Links are followed here: a link to a directory is described as a directory, and one that
    // leads nowhere is not described at all.
    if (fstatat(dirfd(dir_), name.host.c_str(), &st, 0) != 0) return false;
    // Directories may be mount points of other file systems.
    if (S_ISDIR(st.st_mode))
        detail::FillFound(st, detail::AttributesOf(detail::JoinHost(host_, name.host), st), name.dos, rec);
    else if (S_ISREG(st.st_mode))
        detail::FillFound(st, FileAttributes(-1, name.host, st), name.dos, rec);
    else
        return false;
    return true;
}

bool DirectoryHandle::DescribeHost(const std::string& host, const std::string& dosName, SearchRec& rec) {
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    detail::FillFound(st, detail::AttributesOf(host, st), dosName, rec);
    return true;
}

bool DirectoryHandle::DescribeSelf(SearchRec& rec) {
    if (archive_) return detail::ArchiveDescribeNode(*archive_, folder_, ".", rec);
    return dir_ && DescribeHost(host_, ".", rec);
}

bool DirectoryHandle::DescribeParent(SearchRec& rec) {
    if (archive_) return detail::ArchiveDescribeNode(*archive_, archive_->Parent(folder_), "..", rec);
    // "/a/b" gives "/a". For "/a" the only slash is at 0 and the part before it would be empty, so
    // the root is named outright.
    const size_t slash = host_.find_last_of('/');
    return dir_ && DescribeHost(slash == 0 ? "/" : host_.substr(0, slash), "..", rec);
}

uint16_t DirectoryHandle::OpenRegular(const DirectoryName& name, int& fd, struct stat& st) {
    fd = -1;
    if (!dir_) return kInvalidHandle;
    if (name.kind == EntryKind::Directory || name.kind == EntryKind::Other) return kAccessDenied;
    // A link may lead to a device, which is not opened at all.
    if (name.kind == EntryKind::Unknown) {
        if (fstatat(dirfd(dir_), name.host.c_str(), &st, 0) != 0) return DosErrorFromErrno(errno);
        if (!S_ISREG(st.st_mode)) return kAccessDenied;
    }
    // O_NONBLOCK keeps the open from hanging should the name have become a named pipe since it was
    // listed.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (const uint16_t err = detail::HostOpen(dirfd(dir_), name.host.c_str(), kFlags, 0, fd)) return err;
    // The name may have come to mean something else since its kind was read, so the opened
    // descriptor itself is tested. st then describes the very file that the caller gets.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        detail::HostClose(fd);
        fd = -1;
        return kAccessDenied;
    }
    return kOk;
}

uint16_t DirectoryHandle::OpenFile(const DirectoryName& name, File& file, SearchRec& rec) {
    // The file is closed before anything can fail, so after an error it does not still hold what
    // it had open earlier.
    file.Close();
    if (archive_) return detail::ArchiveOpenFile(*archive_, folder_, name, file, rec);
    int fd = -1;
    struct stat st;
    if (const uint16_t err = OpenRegular(name, fd, st)) return err;
    detail::FillFound(st, FileAttributes(fd, name.host, st), name.dos, rec);
    // From here the descriptor belongs to file, and nothing in this method closes it.
    file.fd_ = fd;
    file.written_ = false;
    return kOk;
}

// Works like the overload above but gives only the size, so for a host file the extended
// attributes are not asked for.
uint16_t DirectoryHandle::OpenFile(const DirectoryName& name, File& file, uint32_t& size) {
    file.Close();
    if (archive_) {
        SearchRec rec;
        const uint16_t err = detail::ArchiveOpenFile(*archive_, folder_, name, file, rec);
        size = rec.size;
        return err;
    }
    int fd = -1;
    struct stat st;
    if (const uint16_t err = OpenRegular(name, fd, st)) return err;
    size = detail::Size32(st);
    file.fd_ = fd;
    file.written_ = false;
    return kOk;
}

}  // namespace quillery::dos
