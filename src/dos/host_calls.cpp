// The DOS layer's file calls, counted and open to injected faults.
#include "dos/host_calls.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/fault_injection.h"

namespace quillery::dos::detail {

// Wraps the host's file calls so that each first asks TakeFault for an injected error, then runs
// the system call and turns errno into a DOS error. Open, read and fsync take one fault per call
// and repeat only the system call on EINTR, while HostWrite asks again before every write. Rename
// and the attribute calls also set errno to 0 for an injected fault, which callers rely on to
// recognise unsupported operations.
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
    // A negative position reads at the descriptor's own offset and moves it; pread leaves that
    // offset alone. Fewer bytes than count may come back, as only EINTR is retried.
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
        // Continues after the bytes already taken: if 4 of 10 are written, the next round offers
        // the remaining 6 from offset 4. On an error, put still tells how many went out.
        const ssize_t n = write(fd, bytes + put, count - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            return DosErrorFromErrno(errno);
        }
        // Without this, a write that keeps returning 0 would loop forever.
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
        // Clears any errno left by an earlier call; a stale EINVAL or ENOSYS would make PutInPlace
        // retry without RENAME_NOREPLACE.
        errno = 0;
        return err;
    }
    const int result = flags == 0 ? renameat(fromDir, from, toDir, to) : renameat2(fromDir, from, toDir, to, flags);
    return result != 0 ? DosErrorFromErrno(errno) : uint16_t{kOk};
}

uint16_t HostClose(int fd) {
    // The fault is taken first but close still runs, so an injected error does not leak the
    // descriptor. The injected error wins over a real one.
    const uint16_t injected = TakeFault(FaultCall::Close);
    // The descriptor is gone even when close reports an error; not retried.
    if (close(fd) != 0 && errno != EINTR) return injected ? injected : DosErrorFromErrno(errno);
    return injected;
}

uint16_t HostChmod(const char* path, mode_t mode) {
    if (const uint16_t err = TakeFault(FaultCall::Attribute)) {
        errno = 0;
        return err;
    }
    return chmod(path, mode) != 0 ? DosErrorFromErrno(errno) : uint16_t{kOk};
}

uint16_t HostFchmod(int fd, mode_t mode) {
    if (const uint16_t err = TakeFault(FaultCall::Attribute)) {
        errno = 0;
        return err;
    }
    return fchmod(fd, mode) != 0 ? DosErrorFromErrno(errno) : uint16_t{kOk};
}

uint16_t HostSetXattr(const char* path, const char* name, const void* value, size_t size) {
    if (const uint16_t err = TakeFault(FaultCall::Attribute)) {
        // ApplyAttributes tests errno after a failure, and a stale ENOTSUP would make it ignore
        // the injected error.
        errno = 0;
        return err;
    }
    return setxattr(path, name, value, size, 0) != 0 ? DosErrorFromErrno(errno) : uint16_t{kOk};
}

std::string UniqueSuffix() {
    // Threads writing side by side each take a value of their own.
    static std::atomic<uint64_t> state = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        // Time and process id seed the sequence once, on the first call, so that separate runs
        // start at different points.
        return static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 20) ^
               (static_cast<uint64_t>(getpid()) << 40);
    }();
    // splitmix64
    uint64_t z = state.fetch_add(0x9E3779B97F4A7C15ull) + 0x9E3779B97F4A7C15ull;
    // fetch_add returns the value before the addition, hence the second addition above; these
    // steps then scatter neighbouring states into unlike values.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix;
    // Each round takes one base-36 digit, lowest first, giving 36^6 or about 2.2 billion suffixes.
    // A clash is still possible, so BeginAtTarget opens with O_EXCL and draws another on
    // kFileExists.
    for (int i = 0; i < 6; ++i, z /= 36) suffix += kChars[z % 36];
    return suffix;
}

}  // namespace quillery::dos::detail
