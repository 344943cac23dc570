// Archive headers and member bytes through libarchive.
#include "dos/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <set>
#include <unistd.h>

#include "dos/archive_names.h"

namespace quillery::dos::detail {
namespace {

// Bounds on what one archive's index may take: members kept, and headers
// that fail one after another before the archive counts as damaged.
constexpr size_t kMaxMembers = 100000;
constexpr size_t kMaxFailedHeaders = 100;

// libarchive turns stored names into the thread's character set: under a
// UTF-8 one, a ZIP name marked UTF-8 stays as it is, an unmarked one is
// read as code page 437 (what DOS archivers wrote), and 7z's UTF-16 names
// become UTF-8. The thread's locale is switched only while libarchive works.
class Utf8Names {
public:
    Utf8Names() {
        // The locale object is made once and kept for the life of the process. Where the system
        // has no C.UTF-8 it is null, and the thread's locale stays as it was.
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (utf8) old_ = uselocale(utf8);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;
    ~Utf8Names() {
        // old_ is set only when the switch took place; restoring it here covers every return path
        // of the functions that hold a Utf8Names.
        if (old_) uselocale(old_);
    }

private:
    locale_t old_ = static_cast<locale_t>(nullptr);
};

// The caller owns the handle returned and must give it to archive_read_free. On failure the handle
// is freed here, after its error text has been copied, since that text belongs to the handle.
struct archive* OpenArchive(const std::string& host, std::string& error) {
    struct archive* a = archive_read_new();
    if (!a) {
        error = "out of memory";
        return nullptr;
    }
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    archive_read_set_format_option(a, "zip", "hdrcharset", "CP437");
    archive_read_set_format_option(a, "lha", "hdrcharset", "CP437");
    if (archive_read_open_filename(a, host.c_str(), 16384) != ARCHIVE_OK) {
        const char* why = archive_error_string(a);
        error = why ? why : "not an archive";
        archive_read_free(a);
        return nullptr;
    }
    return a;
}

// The UTF-8 form comes first; a name that cannot be converted is taken as its raw bytes. With
// neither, the empty string makes SplitMemberName refuse the member.
std::string StoredName(struct archive_entry* entry) {
    if (const char* utf8 = archive_entry_pathname_utf8(entry)) return utf8;
    if (const char* raw = archive_entry_pathname(entry)) return raw;
    return {};
}

std::string Damage(struct archive* a) {
    const char* why = archive_error_string(a);
    return std::string("damaged archive: ") + (why ? why : "unreadable");
}

}  // namespace

bool LooksLikeArchive(const std::string& host) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe.
    const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    // 264 bytes reach past the "ustar" mark at 257 to 261. The array starts as zeros, so head[6]
    // can be tested even when only six bytes were read.
    std::array<unsigned char, 264> head{};
    const ssize_t got = pread(fd, head.data(), head.size(), 0);
    close(fd);
    // This also catches a failed read, where got is -1, before it is turned into an unsigned size.
    if (got < 6) return false;
    const auto n = static_cast<size_t>(got);
    const auto starts = [&](const char* magic, size_t length, size_t at = 0) {
        return n >= at + length && std::memcmp(head.data() + at, magic, length) == 0;
    };
    return starts("PK\x03\x04", 4) || starts("PK\x05\x06", 4) ||  // ZIP, and an empty one
           starts("7z\xBC\xAF\x27\x1C", 6) || starts("Rar!\x1A\x07", 6) || starts("MSCF", 4) ||
           starts("\x1F\x8B", 2) || starts("BZh", 3) || starts("\xFD" "7zXZ", 5) ||
           starts("\x28\xB5\x2F\xFD", 4) ||  // zstd
           (starts("-l", 2, 2) && head[6] == '-') ||  // LHA/LZH: "-lh5-" after two header bytes
           starts("ustar", 5, 257);
}

bool ReadArchiveContents(const std::string& host, ArchiveContents& contents, std::string& error) {
    contents = {};
    const Utf8Names names;
    struct archive* a = OpenArchive(host, error);
    if (!a) return false;
    std::set<std::vector<std::string>> seen;
    struct archive_entry* entry = nullptr;
    size_t failures = 0;
    // Each header takes a number, also those whose member is left out, because ArchiveMemberReader
    // finds a member by counting headers from the start.
    for (size_t ordinal = 0;; ++ordinal) {
        const int r = archive_read_next_header(a, &entry);
        if (r == ARCHIVE_EOF) break;
        // Reading stops here, but the function still returns true with the members gathered so
        // far. ARCHIVE_WARN is not among these results: its entry is usable and is handled like a
        // good one.
        if (r == ARCHIVE_FATAL || r == ARCHIVE_RETRY || failures >= kMaxFailedHeaders) {
            contents.problems.push_back({"", Damage(a)});
            break;
        }
        ArchiveMember member;
        member.storedName = StoredName(entry);
        member.ordinal = ordinal;
        // A header that failed alone spoils its member only.
        if (r == ARCHIVE_FAILED) {
            ++failures;
            contents.problems.push_back({member.storedName, Damage(a)});
            continue;
        }
        // Only an unbroken run of failures counts: 99 failed headers, a good one and 99 more do
        // not reach the limit of 100.
        failures = 0;
        if (contents.members.size() >= kMaxMembers) {
            contents.problems.push_back({"", "more than " + std::to_string(kMaxMembers) + " members; the rest left out"});
            break;
        }
        std::string why;
        if (!SplitMemberName(member.storedName, member.path, why)) {
            contents.problems.push_back({member.storedName, why});
            continue;
        }
        const mode_t type = archive_entry_filetype(entry);
        member.directory = type == AE_IFDIR;
        if (!member.directory && type != AE_IFREG) {
            contents.problems.push_back({member.storedName, "not a regular file; left out"});
            continue;
        }
        // The split path is compared, so "A/B" and "A\B" are one name and the first member wins. A
        // repeated folder loses nothing and is dropped without a report.
        if (!seen.insert(member.path).second) {
            if (!member.directory) contents.problems.push_back({member.storedName, "a second member of this name; left out"});
            continue;
        }
        // An unset or negative size becomes 0 and so passes the size test in
        // ArchiveMemberReader::Read; there the bytes are counted as they are unpacked.
        member.size = archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0
                          ? static_cast<uint64_t>(archive_entry_size(entry))
                          : 0;
        member.mtime = archive_entry_mtime_is_set(entry) ? archive_entry_mtime(entry) : 0;
        member.encrypted = archive_entry_is_encrypted(entry) != 0;
        contents.members.push_back(std::move(member));
    }
    archive_read_free(a);
    return true;
}

ArchiveMemberReader::~ArchiveMemberReader() { Close(); }

// The handle and next_ are reset together, because next_ means something only for the archive that
// is open. The next Read then starts from the first header.
void ArchiveMemberReader::Close() {
    if (archive_) archive_read_free(archive_);
    archive_ = nullptr;
    next_ = 0;
}

bool ArchiveMemberReader::Restart(std::string& problem) {
    Close();
    archive_ = OpenArchive(host_, problem);
    return archive_ != nullptr;
}

bool ArchiveMemberReader::Read(const ArchiveMember& member, std::string& data, std::string& problem) {
    data.clear();
    if (member.encrypted) {
        problem = "encrypted; not read";
        return false;
    }
    if (member.size > kMaxMemberBytes) {
        problem = std::to_string(member.size) + " bytes, more than a macro can have; not read";
        return false;
    }
    const Utf8Names names;
    // A reader past the member's header has to start over, even for the member it has just read.
    // With next_ at 5, member 7 is reached through headers 5, 6 and 7; member 4 reopens the
    // archive and reads headers 0 to 4.
    if ((!archive_ || next_ > member.ordinal) && !Restart(problem)) return false;
    struct archive_entry* entry = nullptr;
    std::array<char, 16384> block;
    while (next_ <= member.ordinal) {
        // libarchive's 7-Zip reader loses its place in a solid block when a
        // member is skipped: the members on the way are read through instead.
        if (next_ > 0 && archive_format(archive_) == ARCHIVE_FORMAT_7ZIP)
            while (archive_read_data(archive_, block.data(), block.size()) > 0) {
            }
        const int r = archive_read_next_header(archive_, &entry);
        // After a failed header the position can no longer be relied on, so the archive is closed
        // and the next Read opens it afresh.
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            problem = r == ARCHIVE_EOF ? std::string("missing from the archive") : Damage(archive_);
            Close();
            return false;
        }
        ++next_;
    }
    // The declared size may lie: no more than one byte past the limit is read.
    for (;;) {
        const la_ssize_t got = archive_read_data(archive_, block.data(), block.size());
        if (got < 0) {
            // entry is set by now: next_ was at most the member's ordinal, so the loop above ran
            // at least once. Encryption that the headers did not show when the index was made is
            // told apart from damage here.
            problem = archive_entry_is_encrypted(entry) ? std::string("encrypted; not read") : Damage(archive_);
            Close();
            data.clear();
            return false;
        }
        if (got == 0) break;
        data.append(block.data(), static_cast<size_t>(got));
        // The test follows each block: four full blocks make 65536 bytes, which is over 65521. The
        // archive stays open on this return, since next_ is still right and a later Read can go on
        // from here.
        if (data.size() > kMaxMemberBytes) {
            problem = "more than " + std::to_string(kMaxMemberBytes) + " bytes unpacked, more than a macro can have; not read";
            data.clear();
            data.shrink_to_fit();
            return false;
        }
    }
    return true;
}

}  // namespace quillery::dos::detail
