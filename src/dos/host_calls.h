// The host calls through which the DOS layer opens, reads, writes, syncs,
// renames and closes files and changes their attributes: each one counted and open to an injected fault,
// results as DOS error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace quillery::dos::detail {

// openat(dirFd, path, flags, mode); fd is -1 on failure.
uint16_t HostOpen(int dirFd, const char* path, int flags, mode_t mode, int& fd);
// One read (at position when it is not negative, else at the file position),
// retried on EINTR; got is 0 at the end of the file.
uint16_t HostRead(int fd, void* buffer, size_t count, off_t position, size_t& got);
// Writes all count bytes, retrying partial writes; put is what was written.
// A write that makes no progress is kDiskFull.
uint16_t HostWrite(int fd, const void* buffer, size_t count, size_t& put);
uint16_t HostFsync(int fd);
// renameat2 with flags (0: a plain renameat). After a failure errno is the
// host's, or 0 when the fault was injected, so that a caller can tell flags
// the file system does not support.
uint16_t HostRename(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
// Closes fd; the descriptor is released even when an error is reported.
uint16_t HostClose(int fd);
// chmod, fchmod, and setxattr of one extended attribute (counted as Attribute). After
// a failure errno is the host's, or 0 when the fault was injected.
uint16_t HostChmod(const char* path, mode_t mode);
uint16_t HostFchmod(int fd, mode_t mode);
uint16_t HostSetXattr(const char* path, const char* name, const void* value, size_t size);

// Six characters that differ from call to call and from process to process,
// for the names of temporary files.
std::string UniqueSuffix();

}  // namespace quillery::dos::detail
