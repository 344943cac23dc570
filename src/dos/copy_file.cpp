// Copying a file whole, with its time stamp.
#include "dos/copy_file.h"

#include <memory>

#include "dos/dos.h"

namespace quillery::dos {

uint16_t CopyFile(const std::string& source, const std::string& destination, ExistingTarget existing) {
    if (SameFile(source, destination)) return kAccessDenied;
    File in;
    if (const uint16_t err = in.Open(source, OpenMode::Read)) return err;
    uint32_t stamp = 0;
    if (const uint16_t err = GetFileTime(source, stamp)) return err;
    ReplacingWrite out;  // abandoned on every early return
    if (const uint16_t err = out.Begin(destination, LinkAtTarget::FollowAndKeep, existing)) return err;
    const auto buffer = std::make_unique<char[]>(kCopyBlock);
    for (;;) {
        size_t got = 0;
        if (const uint16_t err = in.Read(buffer.get(), kCopyBlock, got)) return err;
        if (got == 0) break;
        if (const uint16_t err = out.Write(buffer.get(), got)) return err;
    }
    // Everything was read; how the read-only handle closes changes nothing.
    in.Close();
    out.SetStamp(stamp);
    return out.Commit();
}

}  // namespace quillery::dos
