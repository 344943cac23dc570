// DOS attribute bits of host entries. Directory and read-only come from the
// host; hidden, system and archive are kept in an extended attribute
// (user.quillery.dosattr) where the file system allows, else derived: archive
// set on files.
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace quillery::dos::detail {

// The DOS attribute byte of a host entry whose stat is st. When supported is
// given, it is set false if the file system keeps no extended attributes.
uint8_t AttributesOf(const std::string& host, const struct stat& st, bool* supported = nullptr);
// The same for an open file.
uint8_t AttributesOfOpen(int fd, const struct stat& st, bool* supported = nullptr);
// The attribute byte of an entry without kept bits: what a file system
// without extended attributes gives.
uint8_t PlainAttributes(const struct stat& st);
// Sets the whole attribute byte (no directory or volume bit): all of it or,
// after a failure, none. 0 or a DOS error.
uint16_t ApplyAttributes(const std::string& host, const struct stat& st, uint8_t attr);

// After a write through an open handle: sets the kept archive bit, as DOS does.
void MarkWritten(int fd);
// A file created or truncated anew is a normal file: drops the kept bits.
void ForgetKeptBits(int fd);
// A file that takes another's place as a change of it (written beside it and
// renamed over it) gets that file's kept bits, with archive set as a written
// file has it. Nothing when the old file has none or the file system keeps none.
void CarryKeptBits(const std::string& fromHost, int toFd);

}  // namespace quillery::dos::detail
