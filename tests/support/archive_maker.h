// Archives written for the tests through libarchive's writer, and the byte
// patches that make the hostile ones a writer refuses to make.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace quillery::test {

struct ArchiveItem {
    std::string name;  // stored name as bytes; a trailing "/" makes a folder
    std::string bytes;
    time_t mtime = 744000000;  // 30 July 1993
};

enum class ArchiveKind { Zip, SevenZip, TarGz };

// Writes the items into a new archive at host; false when libarchive refuses.
bool WriteArchive(const std::string& host, ArchiveKind kind, const std::vector<ArchiveItem>& items);

// Writes the files (no folders) into a new LHA archive at host, as DOS
// archivers wrote it: level-0 headers, stored ("-lh0-"), names as given
// (backslashes between folders, code page 437 bytes), DOS stamps in local
// time. libarchive reads LHA but cannot write it. False when it cannot be written.
bool WriteLha(const std::string& host, const std::vector<ArchiveItem>& items);

// Replaces every occurrence of from by to (the same length) in the file:
// a stored name in a ZIP's local and central headers, for instance.
// False when from does not occur.
bool PatchBytes(const std::string& host, const std::string& from, const std::string& to);

}  // namespace quillery::test
