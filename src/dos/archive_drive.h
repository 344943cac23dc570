// A drive that is an archive file: its members as a tree of folders and
// files with DOS names, read-only, and the problems met while reading it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dos/archive_reader.h"
#include "dos/dos.h"
#include "dos/short_names.h"

namespace quillery::dos::detail {

class ArchiveDrive {
public:
    // Reads the archive's headers. nullptr with error set when the file is
    // no archive that can be read.
    static std::shared_ptr<ArchiveDrive> Open(const std::string& host, std::string& error);

    const std::string& HostPath() const { return host_; }

    static constexpr size_t kRoot = 0;
    // The node a path of DOS names (or stored names) leads to: kPathNotFound
    // when a folder on the way is missing, kFileNotFound for a missing last name.
    uint16_t Lookup(const std::vector<std::string>& names, size_t& node) const;
    // The entry of a folder a DOS name (or stored name) means, as Lookup
    // finds it; false when there is none.
    bool Step(size_t folder, const std::string& wanted, NameEntry& entry, size_t& node) const;
    // The parent folder of a node (the root for the root).
    size_t Parent(size_t node) const { return nodes_[node].parent; }
    bool IsFolder(size_t node) const { return nodes_[node].folder; }
    // A folder's entries sorted by stored name, with their DOS names.
    const std::vector<NameEntry>& Names(size_t folder) const { return nodes_[folder].named; }
    // The child of a folder by its stored name; false when there is none.
    bool Child(size_t folder, const std::string& storedName, size_t& node) const;
    // The search record of a node as find first gives it.
    void Describe(size_t node, const std::string& dosName, SearchRec& rec) const;
    // The DOS names of a path of stored names, as far as they are found.
    std::vector<std::string> DosNames(const std::vector<std::string>& storedNames) const;

    // A file member's bytes, read once into memory; a DOS error when it
    // cannot be read, with the reason kept among the problems.
    uint16_t Read(size_t node, std::shared_ptr<const std::string>& data);

    // The problems not reported yet: those met while reading the headers,
    // then while reading members (each member's once).
    std::vector<ArchiveProblem> TakeProblems();
    // Makes every problem met so far due for reporting again: a new command
    // on the archive reports them all.
    void ReportAgain();

private:
    struct Node {
        std::string name;  // stored name component
        bool folder = false;
        size_t parent = kRoot;
        ArchiveMember member;  // for files and stored folders
        std::vector<size_t> children;
        std::vector<NameEntry> named;  // folders: children by stored name, with DOS names
    };

    explicit ArchiveDrive(std::string host) : host_(std::move(host)) {}
    size_t FolderFor(const std::vector<std::string>& path, size_t depth);
    void NameFolders();
    void Report(const std::string& member, const std::string& reason);
    ArchiveMemberReader& ReaderFor(size_t ordinal);

    std::string host_;
    time_t archiveTime_ = 0;
    std::vector<Node> nodes_;
    std::mutex mutex_;  // the readers and the problems
    // Readers at different places, so that members asked for in several
    // rising sequences at once (parallel work) rarely start a reader over.
    std::vector<std::unique_ptr<ArchiveMemberReader>> readers_;
    size_t nextVictim_ = 0;  // the reader started over when every one is past the member
    std::vector<ArchiveProblem> problems_;
    size_t reported_ = 0;  // problems_ before this were reported
    std::vector<std::string> reportedMembers_;
};

// The archive of a drive letter; nullptr for a drive that is a host folder.
std::shared_ptr<ArchiveDrive> ArchiveOfDrive(char letter);

}  // namespace quillery::dos::detail
