// Free disk space of a drive and available memory.
#include <fstream>
#include <sstream>
#include <sys/statvfs.h>

#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/drive_table.h"

namespace quillery::dos {

// The space of the file system holding the drive's current directory, which
// may be a different mount than the drive's root.
uint16_t FreeSpace(char drive, uint64_t& bytes) {
    const char letter = drive == 0 ? detail::CurrentDriveLetter() : drive;
    const detail::Drive* d = detail::FindDrive(letter);
    if (!d) return kInvalidDrive;
    // An archive drive is read-only: it has no room for anything.
    if (d->archive) {
        bytes = 0;
        return kOk;
    }
    std::string host;
    if (detail::ResolveHost({letter, d->current}, false, host) != kOk) host = d->root;
    struct statvfs vfs;
    if (statvfs(host.c_str(), &vfs) != 0) return DosErrorFromErrno(errno);
    bytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    return kOk;
}

uint64_t AvailableMemoryK() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        uint64_t kilobytes = 0;
        if (fields >> key >> kilobytes && key == "MemAvailable:") return kilobytes;
    }
    return 0;
}

}  // namespace quillery::dos
