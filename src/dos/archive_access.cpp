// The DOS services over the members of an archive drive.
#include "dos/archive_access.h"

#include "dos/dos_pattern.h"

namespace quillery::dos::detail {

// Answers DOS searches, attribute queries and opens from the tree an ArchiveDrive holds. Functions
// given a path resolve it with Lookup; those of an opened directory start from a folder node and
// find entries with Child by stored name, or with Step by a wanted name. Describe fills the search
// records, and bytes from Read go to the File in memory. ArchiveFolder gives one error for a
// missing path and for a file.
uint16_t ArchiveFolder(const ArchiveDrive& archive, const DosPathParts& path, size_t& folder) {
    const uint16_t err = archive.Lookup(path.names, folder);
    if (err != kOk || !archive.IsFolder(folder)) return kPathNotFound;
    return kOk;
}

// Matches are appended, so what found held before stays. No match is still kOk.
uint16_t ArchiveSearch(const ArchiveDrive& archive, const DosPathParts& dir, const std::string& pattern,
                       uint8_t attrMask, std::vector<SearchRec>& found) {
    size_t folder = 0;
    if (const uint16_t err = ArchiveFolder(archive, dir, folder)) return err;
    // A mask of the volume bit alone asks for the volume label; archives have none.
    if (attrMask == kAttrVolume) return kOk;
    SearchRec rec;
    if (!dir.names.empty() && (attrMask & kAttrDirectory)) {
        if (MatchesDosPattern(pattern, ".")) {
            archive.Describe(folder, ".", rec);
            found.push_back(rec);
        }
        if (MatchesDosPattern(pattern, "..")) {
            archive.Describe(archive.Parent(folder), "..", rec);
            found.push_back(rec);
        }
    }
    for (const NameEntry& name : archive.Names(folder)) {
        size_t node = 0;
        // The pattern is tried on the DOS name, but the node is looked up by the stored name,
        // which is how the tree keys it.
        if (!MatchesDosPattern(pattern, name.dos) || !archive.Child(folder, name.host, node)) continue;
        archive.Describe(node, name.dos, rec);
        if (SearchFinds(rec.attr, attrMask)) found.push_back(rec);
    }
    return kOk;
}

uint16_t ArchiveEntry(const ArchiveDrive& archive, const DosPathParts& path, SearchRec& rec) {
    size_t node = 0;
    if (const uint16_t err = archive.Lookup(path.names, node)) return err;
    // The record carries the last name as the caller wrote it, which may be the stored name; for
    // the root it is empty.
    archive.Describe(node, path.names.empty() ? std::string() : path.names.back(), rec);
    return kOk;
}

bool ArchivePathEntry(const std::string& path, SearchRec& rec, uint16_t& err) {
    DosPathParts parts;
    // A path that does not parse also gives false, with err left untouched.
    if (ParseDosPath(path, parts) != kOk) return false;
    const auto archive = ArchiveOfDrive(parts.drive);
    if (!archive) return false;
    err = ArchiveEntry(*archive, parts, rec);
    return true;
}

uint16_t ArchiveOpen(ArchiveDrive& archive, const DosPathParts& path, OpenMode mode, File& file) {
    size_t node = 0;
    if (const uint16_t err = archive.Lookup(path.names, node)) return err;
    // The order decides the error: a folder opened for writing gives kAccessDenied, a file
    // kWriteProtected before any bytes are read.
    if (archive.IsFolder(node)) return kAccessDenied;
    if (mode != OpenMode::Read) return kWriteProtected;
    std::shared_ptr<const std::string> bytes;
    if (const uint16_t err = archive.Read(node, bytes)) return err;
    file.OpenInMemory(std::move(bytes));
    return kOk;
}

namespace {

std::string_view ExtensionOf(std::string_view name) {
    // "A.TAR.GZ" gives "GZ"; a name without a dot gives an empty extension.
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace

uint16_t ArchiveNames(const ArchiveDrive& archive, size_t folder, std::vector<DirectoryName>& names,
                      DirectoryHandle::FileExtensionFilter keepFile) {
    names.clear();
    for (const NameEntry& name : archive.Names(folder)) {
        size_t node = 0;
        if (!archive.Child(folder, name.host, node)) continue;
        const bool isFolder = archive.IsFolder(node);
        // Folders skip the filter; a file stays when either its DOS or its stored extension is
        // accepted. A null filter keeps every file.
        if (!isFolder && keepFile && !keepFile(ExtensionOf(name.dos)) && !keepFile(ExtensionOf(name.host))) continue;
        names.push_back({name.dos, name.host, isFolder ? EntryKind::Directory : EntryKind::File});
    }
    return kOk;
}

uint16_t ArchiveFind(const ArchiveDrive& archive, size_t folder, const std::string& dosName, DirectoryName& name) {
    NameEntry entry;
    size_t node = 0;
    if (!archive.Step(folder, dosName, entry, node)) return kFileNotFound;
    // The stored name kept here is what ArchiveDescribe and ArchiveOpenFile later find the node
    // by.
    name = {dosName, entry.host, archive.IsFolder(node) ? EntryKind::Directory : EntryKind::File};
    return kOk;
}

bool ArchiveDescribe(const ArchiveDrive& archive, size_t folder, const DirectoryName& name, SearchRec& rec) {
    size_t node = 0;
    if (!archive.Child(folder, name.host, node)) return false;
    archive.Describe(node, name.dos, rec);
    return true;
}

bool ArchiveDescribeNode(const ArchiveDrive& archive, size_t node, const std::string& dosName, SearchRec& rec) {
    archive.Describe(node, dosName, rec);
    return true;
}

uint16_t ArchiveOpenFile(ArchiveDrive& archive, size_t folder, const DirectoryName& name, File& file,
                         SearchRec& rec) {
    size_t node = 0;
    if (!archive.Child(folder, name.host, node)) return kFileNotFound;
    if (archive.IsFolder(node)) return kAccessDenied;
    // Filled before the read, so rec is set even when Read fails.
    archive.Describe(node, name.dos, rec);
    std::shared_ptr<const std::string> bytes;
    if (const uint16_t err = archive.Read(node, bytes)) return err;
    file.OpenInMemory(std::move(bytes));
    return kOk;
}

}  // namespace quillery::dos::detail
