// The help file read through the DOS layer.
#include "frame/help_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "dos/dos.h"
#include "dos/host_calls.h"

namespace quillery {

// Reads the whole help file into memory before parsing it, so a read that fails midway gives an
// Unreadable result, not a partly parsed one. Once the file is open, every way out closes the
// descriptor first.
ui::HelpFile ReadHelpFile(const std::string& hostPath) {
    using ui::HelpFileState;
    int fd = -1;
    if (const uint16_t error = dos::detail::HostOpen(AT_FDCWD, hostPath.c_str(), O_RDONLY | O_CLOEXEC, 0, fd)) {
        const bool missing = error == dos::kFileNotFound || error == dos::kPathNotFound;
        return ui::UnreadHelpFile(missing ? HelpFileState::NotFound : HelpFileState::Unreadable);
    }
    struct stat st {};
    // Opening a directory read-only can succeed, so the type is checked on the open descriptor.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        dos::detail::HostClose(fd);
        return ui::UnreadHelpFile(HelpFileState::Unreadable);
    }
    if (static_cast<uint64_t>(st.st_size) > ui::kMaxHelpFileSize) {
        dos::detail::HostClose(fd);
        return ui::DamagedHelpFile(0, "the file is far too large");
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        size_t got = 0;
        if (dos::detail::HostRead(fd, buffer, sizeof buffer, -1, got) != dos::kOk) {
            dos::detail::HostClose(fd);
            return ui::UnreadHelpFile(HelpFileState::Unreadable);
        }
        if (got == 0) break;
        bytes.append(buffer, got);
        // Checked again while reading, since the file may grow after fstat or report size 0, as
        // many /proc files do; exactly the limit still passes.
        if (bytes.size() > ui::kMaxHelpFileSize) {
            dos::detail::HostClose(fd);
            return ui::DamagedHelpFile(0, "the file is far too large");
        }
    }
    dos::detail::HostClose(fd);
    return ui::ParseHelpText(bytes);
}

}  // namespace quillery
