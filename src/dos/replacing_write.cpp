// Replacing a file whole through a temporary renamed over it.
#include "dos/replacing_write.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/fault_injection.h"
#include "dos/host_attributes.h"
#include "dos/host_calls.h"
#include "dos/short_names.h"
#include "dos/signal_cleanup.h"

namespace quillery::dos {
namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit
constexpr int kNameAttempts = 100;
// The temporary's name adds 12 bytes to the target's; longer names are cut
// so that it stays within the host's name limit.
constexpr size_t kMaxNameKept = 200;

std::string ParentOf(const std::string& host) {
    const size_t slash = host.find_last_of('/');
    return slash == 0 ? "/" : host.substr(0, slash);
}

// The file a chain of symbolic links ends at (itself when it is none); a
// name the last link points to need not exist yet.
uint16_t FollowLinks(std::string& host) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (lstat(host.c_str(), &st) != 0) return errno == ENOENT ? uint16_t{kOk} : DosErrorFromErrno(errno);
        if (!S_ISLNK(st.st_mode)) return kOk;
        char link[PATH_MAX];
        const ssize_t length = readlink(host.c_str(), link, sizeof link - 1);
        if (length < 0) return DosErrorFromErrno(errno);
        const std::string to(link, static_cast<size_t>(length));
        host = to[0] == '/' ? to : ParentOf(host) + "/" + to;
    }
    return kPathNotFound;
}

// Writes all bytes to an open write's descriptor; a failure ends that write
// (the temporary removed, or the append cut back) and is kept for its Commit.
template <typename OpenWrite>
uint16_t WriteOrEnd(OpenWrite& write, int fd, uint16_t& failed, const void* data, size_t count) {
    if (fd < 0) return failed ? failed : uint16_t{kInvalidHandle};
    size_t put = 0;
    if (const uint16_t err = detail::HostWrite(fd, data, count, put)) {
        write.Abandon();
        return failed = err;
    }
    return kOk;
}

}  // namespace

ReplacingWrite::~ReplacingWrite() { Abandon(); }

// What stands at the target name now: nothing, a link that the new file
// replaces, or a writable regular file.
uint16_t ReplacingWrite::CheckTarget() const {
    struct stat st;
    if (lstat(target_.c_str(), &st) != 0) return errno == ENOENT ? uint16_t{kOk} : DosErrorFromErrno(errno);
    if (existing_ == ExistingTarget::Refuse) return kAccessDenied;
    if (S_ISLNK(st.st_mode) && links_ == LinkAtTarget::Replace) return kOk;
    // DOS refuses to replace a read-only file, whoever runs the program.
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)) return kAccessDenied;
    return kOk;
}

void ReplacingWrite::Start(LinkAtTarget links, ExistingTarget existing) {
    Abandon();
    failed_ = 0;
    links_ = links;
    existing_ = existing;
    stampSet_ = false;
}

uint16_t ReplacingWrite::Begin(const std::string& dosPath, LinkAtTarget links, ExistingTarget existing) {
    Start(links, existing);
    if (const uint16_t err = WriteTarget(dosPath, target_)) return failed_ = err;
    return BeginAtTarget();
}

uint16_t WriteTarget(const std::string& dosPath, std::string& hostPath) {
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(dosPath, parts)) return err;
    if (parts.names.empty()) return kAccessDenied;  // a drive root
    return detail::ResolveHost(parts, true, hostPath);
}

uint16_t ReplacingWrite::BeginHost(const std::string& hostPath, LinkAtTarget links, ExistingTarget existing) {
    Start(links, existing);
    if (hostPath.empty() || hostPath.back() == '/') return failed_ = kPathNotFound;
    // A bare name is in the working directory, where its temporary goes too.
    target_ = hostPath.find('/') == std::string::npos ? "./" + hostPath : hostPath;
    return BeginAtTarget();
}

uint16_t ReplacingWrite::BeginAtTarget() {
    const auto fail = [this](uint16_t err) { return failed_ = err; };
    if (links_ == LinkAtTarget::FollowAndKeep)
        if (const uint16_t err = FollowLinks(target_)) return fail(err);
    if (const uint16_t err = CheckTarget()) return fail(err);

    struct stat st;
    keepOwner_ = lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (keepOwner_) {
        mode_ = st.st_mode & 07777;
        owner_ = st.st_uid;
        group_ = st.st_gid;
    }
    const std::string dir = ParentOf(target_);
    const std::string name = target_.substr(target_.find_last_of('/') + 1).substr(0, kMaxNameKept);
    // A file that replaces another stays private until it gets that file's
    // mode; a new one is made as any new file is.
    const mode_t createMode = keepOwner_ ? 0600 : 0666;
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY;
    uint16_t err = kFileExists;
    for (int attempt = 0; attempt < kNameAttempts && err == kFileExists; ++attempt) {
        const std::string temporary = detail::JoinHost(dir, "." + name + ".qtmp-" + detail::UniqueSuffix());
        // Kept ready before the file exists, so that no moment leaves it unknown to the handler.
        const int slot = detail::KeepForSignals(temporary);
        err = detail::HostOpen(AT_FDCWD, temporary.c_str(), kFlags, createMode, fd_);
        if (err == kOk) {
            temporary_ = temporary;
            signalSlot_ = slot;
        } else {
            detail::ReleaseFromSignals(slot);
        }
    }
    // The target's directory is gone (the end of a dangling link, say).
    return fail(err == kFileNotFound ? uint16_t{kPathNotFound} : err);
}

uint16_t ReplacingWrite::Write(const void* data, size_t count) {
    return WriteOrEnd(*this, fd_, failed_, data, count);
}

uint16_t ReplacingWrite::Commit() {
    if (fd_ < 0) return failed_ ? failed_ : uint16_t{kInvalidHandle};
    const auto fail = [this](uint16_t err) {
        Abandon();
        return failed_ = err;
    };
    // The target may have changed since Begin (made read-only, say).
    if (const uint16_t err = CheckTarget()) return fail(err);
    if (keepOwner_) {
        if (keepBits_) detail::CarryKeptBits(target_, fd_);
        // Owner first: a change of owner clears the set-id bits that the mode then gives back.
        // Only a privileged process may give a file away; for others the owner is theirs already.
        if ((owner_ != geteuid() || group_ != getegid()) && fchown(fd_, owner_, group_) != 0 && errno != EPERM)
            return fail(DosErrorFromErrno(errno));
        if (const uint16_t err = detail::HostFchmod(fd_, mode_)) return fail(err);
    }
    if (stampSet_) {
        const timespec times[2] = {{0, UTIME_OMIT}, {UnpackDosTime(stamp_), 0}};
        if (futimens(fd_, times) != 0) return fail(DosErrorFromErrno(errno));
    }
    if (const uint16_t err = detail::HostFsync(fd_)) return fail(err);
    if (const uint16_t err = detail::HostClose(std::exchange(fd_, -1))) return fail(err);
    if (const uint16_t err = PutInPlace()) return fail(err);
    temporary_.clear();
    detail::ReleaseFromSignals(std::exchange(signalSlot_, -1));
    SyncFolder();
    return kOk;
}

// The rename is a change of the folder: synced, it survives a power loss. The
// new file is in place whatever this gives, so a failure here is not one of
// the write (some file systems cannot sync a folder at all).
void ReplacingWrite::SyncFolder() const {
    const int dirFd = open(ParentOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    if (detail::TakeFault(FaultCall::FolderSync) == kOk) fsync(dirFd);
    close(dirFd);
}

// The one rename of the temporary over the target. A target that must not be
// replaced is renamed to without replacing where the file system can promise
// that; elsewhere the check of Commit just before has to do.
uint16_t ReplacingWrite::PutInPlace() const {
    if (existing_ == ExistingTarget::Refuse) {
        const uint16_t err =
            detail::HostRename(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
        if (err == kOk || (errno != EINVAL && errno != ENOSYS)) return err == kFileExists ? uint16_t{kAccessDenied} : err;
    }
    return detail::HostRename(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), 0);
}

void ReplacingWrite::Abandon() {
    if (fd_ >= 0) detail::HostClose(std::exchange(fd_, -1));
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
    detail::ReleaseFromSignals(std::exchange(signalSlot_, -1));
}

AppendingWrite::~AppendingWrite() { Abandon(); }

uint16_t AppendingWrite::BeginHost(const std::string& hostPath) {
    Abandon();
    failed_ = 0;
    path_ = hostPath;
    struct stat st;
    created_ = stat(hostPath.c_str(), &st) != 0 && errno == ENOENT;
    if (!created_ && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))) return failed_ = kAccessDenied;
    // Non-blocking, so that a FIFO put in its place meanwhile cannot hold the program.
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (created_ ? O_CREAT | O_EXCL : 0);
    if (const uint16_t err = detail::HostOpen(AT_FDCWD, hostPath.c_str(), flags, 0666, fd_))
        return failed_ = (err == kFileNotFound ? uint16_t{kPathNotFound} : err);
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        detail::HostClose(std::exchange(fd_, -1));
        return failed_ = kAccessDenied;
    }
    oldLength_ = st.st_size;
    // A signal that ends the program mid-append cuts the file back, as a failure does.
    signalSlot_ = created_ ? detail::KeepForSignals(path_) : detail::KeepLengthForSignals(fd_, oldLength_);
    return kOk;
}

uint16_t AppendingWrite::Write(const void* data, size_t count) {
    return WriteOrEnd(*this, fd_, failed_, data, count);
}

uint16_t AppendingWrite::Commit() {
    if (fd_ < 0) return failed_ ? failed_ : uint16_t{kInvalidHandle};
    if (const uint16_t err = detail::HostFsync(fd_)) {
        Abandon();
        return failed_ = err;
    }
    // Synced, the bytes are the file's: a close that reports an error now
    // changes nothing, and the append is not undone after all.
    detail::ReleaseFromSignals(std::exchange(signalSlot_, -1));
    detail::HostClose(std::exchange(fd_, -1));
    created_ = false;
    return kOk;
}

void AppendingWrite::Abandon() {
    if (fd_ < 0) return;
    detail::ReleaseFromSignals(std::exchange(signalSlot_, -1));
    if (created_) {
        unlink(path_.c_str());
    } else {
        // What was there before the run stays; only the bytes added go.
        while (ftruncate(fd_, oldLength_) != 0 && errno == EINTR) {}
    }
    detail::HostClose(std::exchange(fd_, -1));
    created_ = false;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::string hostA, hostB;
    struct stat stA, stB;
    if (detail::StatExisting(a, hostA, stA) != kOk || detail::StatExisting(b, hostB, stB) != kOk) return false;
    return stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

bool NameTaken(const std::string& dosPath) {
    detail::DosPathParts parts;
    std::string host;
    if (detail::ParseDosPath(dosPath, parts) != kOk || parts.names.empty()) return false;
    return detail::ResolveHost(parts, true, host) == kOk && NameTakenHost(host);
}

bool NameTakenHost(const std::string& hostPath) {
    struct stat st;
    return lstat(hostPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool SameFileAsHost(const std::string& dosPath, const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && IsFileAt(dosPath, st.st_dev, st.st_ino);
}

bool IsFileAt(const std::string& dosPath, dev_t device, ino_t inode) {
    std::string host;
    struct stat st;
    return detail::StatExisting(dosPath, host, st) == kOk && st.st_dev == device && st.st_ino == inode;
}

bool IsNonRegularHost(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace quillery::dos
