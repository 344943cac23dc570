// Find first / find next over a host directory.
#include <cerrno>
#include <sys/stat.h>

#include "dos/archive_access.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/dos_pattern.h"
#include "dos/found_entry.h"
#include "dos/host_attributes.h"
#include "dos/short_names.h"

namespace quillery::dos {

// All matches are collected at FindFirst, so the order is fixed and a
// directory changed while the caller walks the results cannot shift them.
struct SearchState {
    std::vector<SearchRec> found;
    size_t next = 0;
};

namespace {

constexpr uint8_t kSpecialBits = kAttrHidden | kAttrSystem | kAttrDirectory;

// Directories and regular files only: a pipe or device listed as a macro
// would hang or misbehave when opened.
bool Entry(const std::string& host, const std::string& dosName, SearchRec& rec) {
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return false;
    detail::FillFound(st, detail::AttributesOf(host, st), dosName, rec);
    return true;
}


void SplitMask(const std::string& mask, std::string& dir, std::string& pattern) {
    const size_t cut = mask.find_last_of("\\/:");
    if (cut == std::string::npos) {
        dir.clear();
        pattern = mask;
        return;
    }
    pattern = mask.substr(cut + 1);
    // Keep the separator when it is the root: "C:\", "\", "/".
    const bool root = mask[cut] == ':' || cut == 0 || (cut == 2 && mask[1] == ':');
    dir = mask.substr(0, root ? cut + 1 : cut);
}

}  // namespace

bool MatchesPattern(std::string_view pattern, std::string_view dosName) {
    return detail::MatchesDosPattern(pattern, dosName);
}

// DOS returns an entry when every hidden, system and directory bit it has is
// in the search mask; read-only and archive do not count.
bool SearchFinds(uint8_t attr, uint8_t attrMask) { return (attr & kSpecialBits & ~attrMask) == 0; }

namespace {

// Hands the matches to the record and gives the first, or the error of a
// search that found nothing.
uint16_t StartSearch(std::shared_ptr<SearchState> state, const std::string& pattern, SearchRec& rec) {
    if (state->found.empty()) return detail::HasWildcards(pattern) ? kNoMoreFiles : kFileNotFound;
    rec.state = std::move(state);
    return FindNext(rec);
}

}  // namespace

uint16_t FindFirst(const std::string& mask, uint8_t attrMask, SearchRec& rec) {
    rec.state.reset();
    std::string dirText, pattern;
    SplitMask(mask, dirText, pattern);
    if (pattern.empty()) return kNoMoreFiles;
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(dirText, parts)) return err;
    if (const auto archive = detail::ArchiveOfDrive(parts.drive)) {
        auto state = std::make_shared<SearchState>();
        if (const uint16_t err = detail::ArchiveSearch(*archive, parts, pattern, attrMask, state->found)) return err;
        return StartSearch(std::move(state), pattern, rec);
    }
    std::string host;
    const uint16_t resolved = detail::ResolveHost(parts, false, host);
    if (resolved == kFileNotFound) return kPathNotFound;
    if (resolved != kOk) return resolved;
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
    std::vector<detail::NameEntry> names;
    if (const int err = detail::ListDirectoryNames(host, names)) return DosErrorFromErrno(err);

    auto state = std::make_shared<SearchState>();
    // A mask of the volume bit alone asks for the volume label, which host
    // drives do not have.
    if (attrMask != kAttrVolume) {
        SearchRec found;
        if (!parts.names.empty() && (attrMask & kAttrDirectory)) {
            const std::string parent = host.substr(0, host.find_last_of('/'));
            if (detail::MatchesDosPattern(pattern, ".") && Entry(host, ".", found)) state->found.push_back(found);
            if (detail::MatchesDosPattern(pattern, "..") && Entry(parent.empty() ? "/" : parent, "..", found))
                state->found.push_back(found);
        }
        for (const detail::NameEntry& name : names) {
            if (!detail::MatchesDosPattern(pattern, name.dos)) continue;
            if (Entry(detail::JoinHost(host, name.host), name.dos, found) && SearchFinds(found.attr, attrMask))
                state->found.push_back(found);
        }
    }
    return StartSearch(std::move(state), pattern, rec);
}

uint16_t FindNext(SearchRec& rec) {
    if (!rec.state) return kNoMoreFiles;
    SearchState& state = *rec.state;
    if (state.next >= state.found.size()) {
        rec.state.reset();
        return kNoMoreFiles;
    }
    const SearchRec& found = state.found[state.next++];
    rec.attr = found.attr;
    rec.time = found.time;
    rec.size = found.size;
    rec.name = found.name;
    return kOk;
}

void FindClose(SearchRec& rec) { rec.state.reset(); }

}  // namespace quillery::dos
