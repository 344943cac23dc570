// DOS packed time stamps in local time, and file times.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "dos/archive_access.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"

namespace quillery::dos {
namespace {

constexpr uint32_t kEarliestStamp = ((0u << 9 | 1u << 5 | 1u) << 16);  // 1980-01-01 00:00:00
// 2107-12-31 23:59:58, the last moment seven bits of year can hold; seconds are stored halved,
// hence 29.
constexpr uint32_t kLatestStamp = ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u);

}  // namespace

uint32_t PackDosTime(time_t t) {
    struct tm local {};
    if (!localtime_r(&t, &local)) return kEarliestStamp;
    const int year = local.tm_year + 1900;
    if (year < 1980) return kEarliestStamp;
    if (year > 2107) return kLatestStamp;
    // Seven bits of year since 1980, four of month (tm_mon counts from 0) and five of day:
    // 2024-03-15 is 44, 3, 15, or 0x586F.
    const auto date = static_cast<uint32_t>((year - 1980) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday);
    // A leap second (60) would overflow the five bits of two-second units.
    const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
    // Odd seconds round down: 13:45:31 stores 15 units and reads back as 13:45:30.
    const auto time = static_cast<uint32_t>(local.tm_hour << 11 | local.tm_min << 5 | seconds / 2);
    return date << 16 | time;
}

time_t UnpackDosTime(uint32_t stamp) {
    struct tm local {};
    const uint32_t date = stamp >> 16;
    const uint32_t time = stamp & 0xFFFF;
    // tm_year counts from 1900 and the stamp from 1980, hence the 80.
    local.tm_year = static_cast<int>((date >> 9) + 80);
    local.tm_mon = static_cast<int>(((date >> 5) & 0x0F)) - 1;
    local.tm_mday = static_cast<int>(date & 0x1F);
    local.tm_hour = static_cast<int>(time >> 11);
    local.tm_min = static_cast<int>((time >> 5) & 0x3F);
    local.tm_sec = static_cast<int>((time & 0x1F) * 2);
    // Lets mktime decide whether summer time applied on that date; a fixed 0 would shift summer
    // stamps by an hour.
    local.tm_isdst = -1;
    return mktime(&local);
}

uint16_t GetFileTime(const std::string& path, uint32_t& stamp) {
    SearchRec member;
    // Archive paths are tried first. When the call claims the path, its err is the whole answer
    // and the host is not asked; stamp is written only on success.
    if (uint16_t err = kOk; detail::ArchivePathEntry(path, member, err)) {
        if (err == kOk) stamp = member.time;
        return err;
    }
    std::string host;
    struct stat st;
    if (const uint16_t err = detail::StatExisting(path, host, st)) return err;
    stamp = PackDosTime(st.st_mtime);
    return kOk;
}

uint16_t SetFileTime(const std::string& path, uint32_t stamp) {
    std::string host;
    struct stat st;
    if (const uint16_t err = detail::StatExisting(path, host, st)) return err;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is, so only the modification time changes. The flags of 0 below
    // make utimensat follow symbolic links, as the stat before it did.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = UnpackDosTime(stamp);
    times[1].tv_nsec = 0;
    if (utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) return DosErrorFromErrno(errno);
    return kOk;
}

}  // namespace quillery::dos
