// Replacing a file whole: a new file written beside the target and renamed
// over it once complete, so that the target is always either the old file or
// the whole new one. And the test for two names meaning one file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace quillery::dos {

// What a replacing write does with a symbolic link at the target name.
enum class LinkAtTarget : uint8_t {
    Replace,        // the link itself is replaced by the new file (listings)
    FollowAndKeep,  // the file the link points to is replaced; the link stays
};

// What a replacing write does with a file already at the target name.
enum class ExistingTarget : uint8_t {
    Replace,  // it is replaced
    Refuse,   // the write fails (5, access denied), when it begins and when it would be put in place
};

// A new file written beside a target DOS path and put in its place by one rename in the same host
// directory only when it is complete, so the target is either the old file or the whole new one.
// The temporary is a hidden ".NAME.qtmp-XXXXXX" that no macro list shows.
class ReplacingWrite {
public:
    ReplacingWrite() = default;
    ~ReplacingWrite();  // abandons an uncommitted write
    ReplacingWrite(const ReplacingWrite&) = delete;
    ReplacingWrite& operator=(const ReplacingWrite&) = delete;
    // Creates the temporary file in the target's host directory (a write begun before is
    // abandoned). 0 or a DOS error: 3 path not found, 5 access denied (also: the target exists
    // and is read-only, is a directory or is no regular file), 15 invalid drive, ...
    uint16_t Begin(const std::string& dosPath, LinkAtTarget links = LinkAtTarget::Replace,
                   ExistingTarget existing = ExistingTarget::Replace);
    // Begin for a host path (a file the environment names, outside every drive perhaps).
    uint16_t BeginHost(const std::string& hostPath, LinkAtTarget links = LinkAtTarget::Replace,
                       ExistingTarget existing = ExistingTarget::Replace);
    // The new file gets this DOS time stamp when it is committed (else the time of its writing).
    void SetStamp(uint32_t dosStamp) {
        stamp_ = dosStamp;
        stampSet_ = true;
    }
    // A change of the target in place: the new file keeps the old one's hidden,
    // system and archive bits (archive set, as on any file written); without it
    // the new file is a normal one, as a file created anew is.
    void KeepAttributeBits() { keepBits_ = true; }
    // Writes all count bytes with as few host writes as it takes. 0 or a DOS error; a short
    // write is 39 (disk full). A failed write abandons the temporary: Commit then returns the
    // same error and the target stays as it was.
    uint16_t Write(const void* data, size_t count);
    // The stamp if one was set, fsync, close, rename over the target, then a sync of its
    // folder so that the new name survives a power loss (an existing target's host mode bits
    // are kept; with ExistingTarget::Refuse a target that appeared meanwhile is 5). On any
    // failure the temporary is removed and the target is left as it was. Without a write begun,
    // the error of the failed write or Begin, else 6 (invalid handle).
    uint16_t Commit();
    // Closes and removes the temporary; the target is untouched. Safe to call twice.
    void Abandon();
    bool IsOpen() const { return fd_ >= 0; }

private:
    void Start(LinkAtTarget links, ExistingTarget existing);  // a write begun before is abandoned
    uint16_t BeginAtTarget();
    uint16_t CheckTarget() const;
    uint16_t PutInPlace() const;
    void SyncFolder() const;

    int fd_ = -1;
    std::string temporary_;  // host path of the temporary while it exists
    int signalSlot_ = -1;    // the temporary is removed if a signal ends the program
    std::string target_;     // host path of the name it replaces
    LinkAtTarget links_ = LinkAtTarget::Replace;
    ExistingTarget existing_ = ExistingTarget::Replace;
    bool stampSet_ = false;
    uint32_t stamp_ = 0;
    bool keepBits_ = false;
    bool keepOwner_ = false;  // the target existed: its mode, owner and group are given to the new file
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    uint16_t failed_ = 0;  // the error that ended the write, for Commit
};

// Bytes added to the end of a file that stay only when committed: an append
// that fails, is abandoned or is ended by a signal cuts the file back to its
// old length (a file it created is removed). Only a regular file takes an
// append; opening never blocks (a FIFO is refused, not waited for).
class AppendingWrite {
public:
    AppendingWrite() = default;
    ~AppendingWrite();  // abandons an uncommitted append
    AppendingWrite(const AppendingWrite&) = delete;
    AppendingWrite& operator=(const AppendingWrite&) = delete;
    // Opens the host path (symbolic links followed) for appending, creating it when missing.
    // 0 or a DOS error: 5 when it is no regular file (a FIFO, a device, a directory) or read-only.
    uint16_t BeginHost(const std::string& hostPath);
    // As ReplacingWrite::Write; a failed write cuts the file back at once.
    uint16_t Write(const void* data, size_t count);
    // fsync and close; on a failed sync the file is cut back (a close after it changes nothing).
    uint16_t Commit();
    void Abandon();
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
    off_t oldLength_ = 0;
    bool created_ = false;
    int signalSlot_ = -1;  // the append is undone if a signal ends the program
    uint16_t failed_ = 0;
};

// The host path a replacing write of the DOS path begun with Begin writes
// (the name resolved as ToHostPath resolves it; 5 for a drive root), for a
// caller that checks the name too: BeginHost of it is that Begin.
uint16_t WriteTarget(const std::string& dosPath, std::string& hostPath);

// True when something a new output would replace stands at the DOS path: a
// file, or a symbolic link whether or not it leads anywhere (a directory does
// not count). The name, not what a link points to, is what a new output takes.
bool NameTaken(const std::string& dosPath);
// NameTaken for a host path (a DOS path resolved once for several uses).
bool NameTakenHost(const std::string& hostPath);

// True when both DOS paths resolve to the same existing host file (device and inode).
bool SameFile(const std::string& a, const std::string& b);
// True when the DOS path and the host path (links followed) are one existing file.
bool SameFileAsHost(const std::string& dosPath, const std::string& hostPath);
// True when the DOS path resolves to the file of this device and inode.
bool IsFileAt(const std::string& dosPath, dev_t device, ino_t inode);
// True when the host path names no regular file but something else does stand
// there (a FIFO, a device, a socket, a directory), links followed.
bool IsNonRegularHost(const std::string& hostPath);

}  // namespace quillery::dos
