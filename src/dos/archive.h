// Archive files as read-only drives: mapping one to a free drive letter,
// and the problems its members gave while it was read.
#pragma once

#include <string>
#include <vector>

namespace quillery::dos {

// True when the host path names a regular file that starts as an archive
// (ZIP, LHA/LZH, 7z, RAR, CAB, tar, compressed tar).
bool IsArchiveFile(const std::string& host);

// Maps the archive at the host path to a drive: the drive it is already
// mapped to (its problems then due for reporting again), else the highest
// free letter. 0, kInvalidDrive when every letter
// is taken, or kBadFormat with why set when it cannot be read as an archive.
uint16_t MapArchive(const std::string& host, char& letter, std::string& why);

// True when the drive letter is mapped to an archive.
bool IsArchiveDrive(char letter);

struct ArchiveReport {
    std::string archive;  // the archive's host path
    std::string member;   // the member's stored name; empty for the archive itself
    std::string reason;
};

// The problems of every mapped archive since the last call: members left
// out when its headers were read, members that could not be read since.
std::vector<ArchiveReport> TakeArchiveReports();

}  // namespace quillery::dos
