// An archive file read in place through libarchive: the names, sizes and
// stamps of its members from their headers, and one member's bytes into
// memory. Nothing is ever unpacked to disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct archive;

namespace quillery::dos::detail {

// The most bytes a member may have to be read: a macro is never larger.
constexpr uint32_t kMaxMemberBytes = 65521;

struct ArchiveMember {
    std::vector<std::string> path;  // the stored name's components, as UTF-8
    std::string storedName;         // the whole stored name, for messages
    bool directory = false;
    uint64_t size = 0;  // as the header declares it
    time_t mtime = 0;
    size_t ordinal = 0;  // the member's place among the archive's headers
    bool encrypted = false;
};

// A member the archive holds but that is not offered, or could not be read.
struct ArchiveProblem {
    std::string member;  // the stored name; empty for the archive as a whole
    std::string reason;
};

struct ArchiveContents {
    std::vector<ArchiveMember> members;
    std::vector<ArchiveProblem> problems;
};

// True when the host file starts as an archive of a kind libarchive reads
// (ZIP, LHA/LZH, 7z, RAR, CAB, tar and compressed tar). One read of its
// first bytes; a WordPerfect file never matches.
bool LooksLikeArchive(const std::string& host);

// Reads every header of the archive. Names with ".." or an absolute path,
// names with control bytes and second members of one name are left out and
// reported; a damaged archive keeps the members read before the damage.
// False with error set when the file cannot be opened as an archive at all.
bool ReadArchiveContents(const std::string& host, ArchiveContents& contents, std::string& error);

// Reads members' bytes, walking the archive forward and starting over only
// for a member before the last one read.
class ArchiveMemberReader {
public:
    explicit ArchiveMemberReader(std::string host) : host_(std::move(host)) {}
    ArchiveMemberReader(const ArchiveMemberReader&) = delete;
    ArchiveMemberReader& operator=(const ArchiveMemberReader&) = delete;
    ~ArchiveMemberReader();

    // The member's bytes, never more than kMaxMemberBytes of them read. False
    // with problem set when it is damaged, encrypted or larger than that.
    bool Read(const ArchiveMember& member, std::string& data, std::string& problem);
    // The ordinal of the next header this reader reaches without starting over.
    size_t Position() const { return archive_ ? next_ : 0; }

private:
    bool Restart(std::string& problem);
    void Close();

    std::string host_;
    struct archive* archive_ = nullptr;
    size_t next_ = 0;  // ordinal of the header the next archive_read_next_header gives
};

}  // namespace quillery::dos::detail
