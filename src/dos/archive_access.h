// The DOS services on a drive that is an archive: what find first, an opened
// directory, a file handle, attributes and stamps give there. Everything
// that would change the drive is refused with kWriteProtected elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/archive_drive.h"
#include "dos/directory_handle.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"

namespace quillery::dos::detail {

// The entries of the folder dir that match the pattern and attribute mask,
// "." and ".." first below the root, as FindFirst finds them.
uint16_t ArchiveSearch(const ArchiveDrive& archive, const DosPathParts& dir, const std::string& pattern,
                       uint8_t attrMask, std::vector<SearchRec>& found);
// The search record of an existing entry (the root included).
uint16_t ArchiveEntry(const ArchiveDrive& archive, const DosPathParts& path, SearchRec& rec);
// True when the DOS path is on an archive drive; err and rec are then what
// ArchiveEntry gives for it.
bool ArchivePathEntry(const std::string& path, SearchRec& rec, uint16_t& err);
// The folder node of an existing folder; kPathNotFound for anything else.
uint16_t ArchiveFolder(const ArchiveDrive& archive, const DosPathParts& path, size_t& folder);
// Opens a file member for reading (its bytes read into memory); writing is
// kWriteProtected, a folder kAccessDenied.
uint16_t ArchiveOpen(ArchiveDrive& archive, const DosPathParts& path, OpenMode mode, File& file);

// An opened directory of an archive drive: its names, entries and files.
uint16_t ArchiveNames(const ArchiveDrive& archive, size_t folder, std::vector<DirectoryName>& names,
                      DirectoryHandle::FileExtensionFilter keepFile);
uint16_t ArchiveFind(const ArchiveDrive& archive, size_t folder, const std::string& dosName, DirectoryName& name);
bool ArchiveDescribe(const ArchiveDrive& archive, size_t folder, const DirectoryName& name, SearchRec& rec);
bool ArchiveDescribeNode(const ArchiveDrive& archive, size_t node, const std::string& dosName, SearchRec& rec);
uint16_t ArchiveOpenFile(ArchiveDrive& archive, size_t folder, const DirectoryName& name, File& file,
                         SearchRec& rec);

}  // namespace quillery::dos::detail
