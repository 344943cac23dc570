// Copying a file: its bytes, in blocks, and its time stamp, into a new file
// that takes the destination's place only once it is complete.
#pragma once

#include <cstdint>
#include <string>

#include "dos/replacing_write.h"

namespace quillery::dos {

// The size of the blocks a copy reads and writes.
constexpr size_t kCopyBlock = 65521;

// Copies source into destination through a replacing write (a symbolic link at the destination
// is followed and kept), so that the destination is the old file or the whole copy and no
// temporary is left after a failure. The copy gets the source's time stamp and is a normal
// file (its attributes are not copied). 0 or a DOS error: the source's open or read, the
// destination's (5 for a read-only one, or with ExistingTarget::Refuse for any existing one),
// 39 for a full disk; 5 too when both names are one file (device and inode), before anything
// is written.
uint16_t CopyFile(const std::string& source, const std::string& destination,
                  ExistingTarget existing = ExistingTarget::Replace);

}  // namespace quillery::dos
