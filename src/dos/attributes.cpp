// Get and set DOS attributes of a path.
#include <sys/stat.h>

#include "dos/archive_access.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/host_attributes.h"

namespace quillery::dos {

namespace detail {

// The host path and stat of an existing entry named by a DOS path.
uint16_t StatExisting(const std::string& path, std::string& host, struct stat& st) {
    DosPathParts parts;
    if (const uint16_t err = ParseDosPath(path, parts)) return err;
    return ResolveExisting(parts, host, st);
}

}  // namespace detail

uint16_t GetAttributes(const std::string& path, uint8_t& attr) {
    SearchRec member;
    if (uint16_t err = kOk; detail::ArchivePathEntry(path, member, err)) {
        if (err == kOk) attr = member.attr;
        return err;
    }
    std::string host;
    struct stat st;
    if (const uint16_t err = detail::StatExisting(path, host, st)) return err;
    attr = detail::AttributesOf(host, st);
    return kOk;
}

uint16_t SetAttributes(const std::string& path, uint8_t attr) {
    // DOS refuses to give an entry the directory or volume-label bit.
    if (attr & (kAttrDirectory | kAttrVolume)) return kAccessDenied;
    std::string host;
    struct stat st;
    if (const uint16_t err = detail::StatExisting(path, host, st)) return err;
    return detail::ApplyAttributes(host, st, attr);
}

}  // namespace quillery::dos
