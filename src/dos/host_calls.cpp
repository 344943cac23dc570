// The DOS layer's file calls, counted and open to injected faults.
#include "dos/host_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/fault_injection.h"

namespace quillery::dos::detail {

uint16_t HostOpen(int dirFd, const char* path, int flags, mode_t mode, int& fd) {
    fd = -1;
    if (const uint16_t err = TakeFault(FaultCall::Open)) return err;
    do fd = openat(dirFd, path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd < 0 ? DosErrorFromErrno(errno) : uint16_t{kOk};
}

uint16_t HostRead(int fd, void* buffer, size_t count, off_t position, size_t& got) {
    got = 0;
    if (const uint16_t err = TakeFault(FaultCall::Read)) return err;
    ssize_t n;
    do n = position < 0 ? read(fd, buffer, count) : pread(fd, buffer, count, position);
    while (n < 0 && errno == EINTR);
    if (n < 0) return DosErrorFromErrno(errno);
    got = static_cast<size_t>(n);
    return kOk;
}

uint16_t HostWrite(int fd, const void* buffer, size_t count, size_t& put) {
    put = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (put < count) {
        if (const uint16_t err = TakeFault(FaultCall::Write)) return err;
        const ssize_t n = write(fd, bytes + put, count - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            return DosErrorFromErrno(errno);
        }
        if (n == 0) return kDiskFull;
        put += static_cast<size_t>(n);
    }
    return kOk;
}

uint16_t HostFsync(int fd) {
    if (const uint16_t err = TakeFault(FaultCall::Fsync)) return err;
    int result;
    do result = fsync(fd);
    while (result != 0 && errno == EINTR);
    return result != 0 ? DosErrorFromErrno(errno) : uint16_t{kOk};
}

uint16_t HostRename(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    if (const uint16_t err = TakeFault(FaultCall::Rename)) {
        errno = 0;
        return err;
    }
    const int result = flags == 0 ? renameat(fromDir, from, toDir, to) : renameat2(fromDir, from, toDir, to, flags);
    return result != 0 ? DosErrorFromErrno(errno) : uint16_t{kOk};
}

uint16_t HostClose(int fd) {
    const uint16_t injected = TakeFault(FaultCall::Close);
    // The descriptor is gone even when close reports an error; not retried.
    if (close(fd) != 0 && errno != EINTR) return injected ? injected : DosErrorFromErrno(errno);
    return injected;
}

}  // namespace quillery::dos::detail
