// A directory resolved once from its DOS path and held open, so that its
// entries are read, described and opened relative to it: no entry's path is
// resolved again, and an entry costs only the calls asked for it.
#pragma once

#include <cstdint>
#include <dirent.h>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "dos/dos.h"

namespace quillery::dos {

namespace detail {
class ArchiveDrive;
}

// What an entry is, as far as the directory itself tells (no call made).
enum class EntryKind : uint8_t {
    Directory,
    File,     // a regular file
    Unknown,  // a symbolic link, or a file system that does not say: only a stat tells
    Other,    // a pipe, socket or device: never listed
};

struct DirectoryName {
    std::string dos;   // the 8.3 name DOS shows (an alias for a name that is none)
    std::string host;  // the name on the host
    EntryKind kind = EntryKind::Unknown;
};

class DirectoryHandle {
public:
    DirectoryHandle() = default;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    ~DirectoryHandle();

    // Resolves a DOS directory path and opens it (a directory open before is
    // closed). 0 or the error a search of it gives: kPathNotFound (also when
    // it is no directory), kInvalidDrive, kAccessDenied (cannot be read), ...
    uint16_t Open(const std::string& dosPath);
    bool IsOpen() const { return dir_ != nullptr || archive_ != nullptr; }
    void Close();
    // "C:\MACROS" ("C:\" for a root), as ExpandPath gives it.
    const std::string& DosPath() const { return dosPath_; }
    // True for a drive's root directory, which has no "." and "..".
    bool IsDriveRoot() const { return root_; }

    // The entries ("." and ".." left out) sorted by host name, each with its
    // DOS name as FindFirst gives it. One reading of the directory, no call
    // per entry. A DOS error when the directory cannot be read to its end.
    // With keepFile, a regular file whose DOS extension it refuses is left
    // out before the names are sorted and named (the others' DOS names stay
    // what they would be).
    using FileExtensionFilter = bool (*)(std::string_view dosExtension);
    uint16_t ReadNames(std::vector<DirectoryName>& names, FileExtensionFilter keepFile = nullptr);

    // The entry a DOS name component means here, found as a path through
    // this directory would find it (exact, then in another letter case, then
    // as an alias) without reading the whole directory for a short name;
    // name.dos is the component as given. kFileNotFound when none answers.
    uint16_t Find(const std::string& dosName, DirectoryName& name);

    // The attributes, DOS time and size of an entry, as FindFirst finds them
    // (rec.name is the DOS name): one stat, links followed, and one read of
    // the kept attribute bits. False when it is gone or neither a regular
    // file nor a directory.
    bool Describe(const DirectoryName& name, SearchRec& rec);
    // The same for "." (the directory itself) and ".." (its parent).
    bool DescribeSelf(SearchRec& rec);
    bool DescribeParent(SearchRec& rec);

    // Opens a regular file of the directory for reading, as File::Open does,
    // and describes it from the open file (rec as Describe gives it):
    // kFileNotFound when it is gone, kAccessDenied for anything but a
    // regular file or a file that may not be read.
    uint16_t OpenFile(const DirectoryName& name, File& file, SearchRec& rec);
    // The same with only the file's size: no attribute bits are read.
    uint16_t OpenFile(const DirectoryName& name, File& file, uint32_t& size);

private:
    // Opens a regular file of the directory: fd and its stat, or a DOS error.
    uint16_t OpenRegular(const DirectoryName& name, int& fd, struct stat& st);
    bool DescribeHost(const std::string& host, const std::string& dosName, SearchRec& rec);
    uint8_t FileAttributes(int fd, const std::string& hostName, const struct stat& st);

    DIR* dir_ = nullptr;
    std::shared_ptr<detail::ArchiveDrive> archive_;  // a folder of an archive drive, with its node
    size_t folder_ = 0;
    std::string dosPath_;
    std::string host_;
    bool root_ = false;
    bool read_ = false;     // the names were read once: a second reading starts over
    bool keptBits_ = true;  // false once a file here showed that its file system keeps none
};

}  // namespace quillery::dos
