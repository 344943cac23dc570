// DOS file handles over host file descriptors.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "dos/archive_access.h"
#include "dos/dos.h"
#include "dos/dos_path_parts.h"
#include "dos/host_attributes.h"
#include "dos/host_calls.h"

namespace quillery::dos {
namespace {

// Backs a File with either a host descriptor or a shared, read-only string of bytes that has its
// own position. Open and Create drop whatever was held, then turn the DOS path into a host name
// and get the descriptor through OpenRegular; Open hands a path on an archive's drive to
// ArchiveOpen instead. Reads, writes, seeks and size queries test memory_ first and fd_ second.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Opening with O_NONBLOCK keeps a pipe from blocking the open. Only regular
// files are kept, and on those the flag has no effect, so it stays set.
uint16_t OpenRegular(const std::string& host, int flags, int& fd) {
    if (const uint16_t err = detail::HostOpen(AT_FDCWD, host.c_str(), flags | kOpenFlags, 0666, fd)) return err;
    struct stat st;
    // Asks the descriptor, not the name, so the check holds for the file really opened even if the
    // name was replaced since the caller looked.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        detail::HostClose(fd);
        // fd is the File's own fd_; a closed number left in it would be used or closed again
        // later.
        fd = -1;
        return kAccessDenied;
    }
    return kOk;
}

// A 5 GiB file (5368709120 bytes) is reported as 4294967295 instead of wrapping round to 1 GiB.
uint32_t Clamp32(off_t value) {
    return value > static_cast<off_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(value);
}

// Reads until count bytes or the end of the file; from position on when it
// is not negative, else from the file position.
uint16_t ReadFully(int fd, off_t position, void* buffer, size_t count, size_t& got) {
    got = 0;
    if (fd < 0) return kInvalidHandle;
    auto* bytes = static_cast<char*>(buffer);
    while (got < count) {
        size_t n = 0;
        // With position 100 and 40 bytes already read, the next call reads at 140; -1 stands for
        // the file position.
        const off_t at = position < 0 ? -1 : position + static_cast<off_t>(got);
        if (const uint16_t err = detail::HostRead(fd, bytes + got, count - got, at, n)) return err;
        // The end of the file is no error: callers see kOk with got below count.
        if (n == 0) break;
        got += n;
    }
    return kOk;
}

}  // namespace

// The source is left with fd_ at -1, so its destructor closes nothing.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      written_(std::exchange(other.written_, false)),
      memory_(std::move(other.memory_)),
      memoryAt_(std::exchange(other.memoryAt_, 0)) {}

File& File::operator=(File&& other) noexcept {
    // Without this test, moving a File onto itself would close it.
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        written_ = std::exchange(other.written_, false);
        memory_ = std::move(other.memory_);
        memoryAt_ = std::exchange(other.memoryAt_, 0);
    }
    return *this;
}

File::~File() { Close(); }

uint16_t File::Open(const std::string& path, OpenMode mode) {
    Close();
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(path, parts)) return err;
    if (const auto archive = detail::ArchiveOfDrive(parts.drive)) return detail::ArchiveOpen(*archive, parts, mode, *this);
    std::string host;
    struct stat st;
    if (const uint16_t err = detail::ResolveExisting(parts, host, st)) return err;
    if (!S_ISREG(st.st_mode)) return kAccessDenied;
    // Goes by the owner's write bit alone, so a read-only file is refused even to a user the host
    // would let write.
    if (mode != OpenMode::Read && !(st.st_mode & S_IWUSR)) return kAccessDenied;
    const int access = mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR;
    return OpenRegular(host, access, fd_);
}

uint16_t File::Create(const std::string& path) {
    Close();
    detail::DosPathParts parts;
    if (const uint16_t err = detail::ParseDosPath(path, parts)) return err;
    if (parts.names.empty()) return kAccessDenied;  // a drive root
    std::string host;
    if (const uint16_t err = detail::ResolveHost(parts, true, host)) return err;
    struct stat st;
    // Must come before the open, since O_TRUNC would already have emptied a read-only file. A
    // failed stat goes on to the open, which creates the file or reports the error.
    if (stat(host.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))) return kAccessDenied;
    if (const uint16_t err = OpenRegular(host, O_RDWR | O_CREAT | O_TRUNC, fd_)) return err;
    detail::ForgetKeptBits(fd_);
    return kOk;
}

void File::OpenInMemory(std::shared_ptr<const std::string> bytes) {
    Close();
    memory_ = std::move(bytes);
    memoryAt_ = 0;
}

uint16_t File::Read(void* buffer, size_t count, size_t& got) {
    if (!memory_) return ReadFully(fd_, -1, buffer, count, got);
    const uint16_t err = ReadAt(memoryAt_, buffer, count, got);
    // Moves by the bytes delivered, not those asked for; ReadAt itself leaves the position alone.
    memoryAt_ += got;
    return err;
}

uint16_t File::ReadAt(uint64_t position, void* buffer, size_t count, size_t& got) const {
    if (!memory_) return ReadFully(fd_, static_cast<off_t>(position), buffer, count, got);
    // With 10 bytes held, a read of 5 at position 8 gives 2, and one at 10 or beyond gives 0.
    // Comparing first keeps the unsigned subtraction from wrapping.
    got = position >= memory_->size() ? 0 : std::min<size_t>(count, memory_->size() - position);
    if (got > 0) std::memcpy(buffer, memory_->data() + position, got);
    return kOk;
}

uint16_t File::Write(const void* buffer, size_t count, size_t& put) {
    put = 0;
    if (memory_) return kWriteProtected;
    if (fd_ < 0) return kInvalidHandle;
    if (const uint16_t err = detail::HostWrite(fd_, buffer, count, put)) return err;
    // Marks the file once per open, at the first write that stores something; a write of zero
    // bytes leaves it unmarked.
    if (put > 0 && !written_) {
        detail::MarkWritten(fd_);
        written_ = true;
    }
    return kOk;
}

uint16_t File::Seek(uint32_t position) {
    if (memory_) {
        // A position past the end is accepted; the next Read then gets 0 bytes.
        memoryAt_ = position;
        return kOk;
    }
    if (fd_ < 0) return kInvalidHandle;
    if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return DosErrorFromErrno(errno);
    return kOk;
}

uint16_t File::Position(uint32_t& position) {
    if (memory_) {
        position = static_cast<uint32_t>(memoryAt_);
        return kOk;
    }
    if (fd_ < 0) return kInvalidHandle;
    const off_t at = lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return DosErrorFromErrno(errno);
    position = Clamp32(at);
    return kOk;
}

uint16_t File::Size(uint32_t& size) {
    if (memory_) {
        size = static_cast<uint32_t>(memory_->size());
        return kOk;
    }
    if (fd_ < 0) return kInvalidHandle;
    struct stat st;
    if (fstat(fd_, &st) != 0) return DosErrorFromErrno(errno);
    size = Clamp32(st.st_size);
    return kOk;
}

// Closing a File that holds nothing gives kInvalidHandle, which Open, Create, the move assignment
// and the destructor ignore.
uint16_t File::Close() {
    if (memory_) {
        memory_.reset();
        memoryAt_ = 0;
        return kOk;
    }
    if (fd_ < 0) return kInvalidHandle;
    // fd_ is cleared before the host close, so even a failed close is not tried again on a number
    // that may by then belong to another file.
    const int fd = std::exchange(fd_, -1);
    written_ = false;
    return detail::HostClose(fd);
}

}  // namespace quillery::dos
