// DOS attribute bits over host permissions and an extended attribute.
#include "dos/host_attributes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/xattr.h>

#include "dos/dos.h"
#include "dos/host_calls.h"

namespace quillery::dos::detail {
namespace {

// Builds the DOS attribute byte from two host sources: the file mode gives directory and
// read-only, while hidden, system and archive come from text in one extended attribute. The
// readers fetch that text by path or descriptor and hand it to AttributesFrom, and ApplyAttributes
// writes both halves with a rollback. MarkWritten, ForgetKeptBits and CarryKeptBits change only
// the extended attribute and return nothing, so their failures stay silent.
constexpr const char* kKeptBitsName = "user.quillery.dosattr";
constexpr uint8_t kKeptBits = kAttrHidden | kAttrSystem | kAttrArchive;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// The kept bits are stored as text such as "0x21".
bool ParseKept(const char* text, ssize_t length, uint8_t& bits) {
    if (length <= 0 || length > 8) return false;
    // getxattr does not terminate the text, so it is copied by length before strtoul reads it.
    // Base 16 accepts the 0x prefix.
    const std::string value(text, static_cast<size_t>(length));
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(value.c_str(), &end, 16);
    if (end == value.c_str() || *end != '\0' || parsed > 0xFF) return false;
    // Masked so that stored text cannot set read-only or directory: "0x21" gives 0x20, archive
    // alone.
    bits = static_cast<uint8_t>(parsed & kKeptBits);
    return true;
}

std::string KeptText(uint8_t bits) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(bits & kKeptBits));
    return text;
}

bool NotSupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// The attribute byte from st and the kept bits' text (length from getxattr).
uint8_t AttributesFrom(const struct stat& st, const char* text, ssize_t length, bool* supported) {
    // errno still belongs to the getxattr call made for the length argument, and means something
    // only when that length is negative.
    if (supported) *supported = !(length < 0 && NotSupported(errno));
    const bool directory = S_ISDIR(st.st_mode);
    uint8_t attr = directory ? kAttrDirectory : 0;
    if (!(st.st_mode & S_IWUSR)) attr |= kAttrReadOnly;
    uint8_t kept = 0;
    // Valid text replaces the default altogether: "0x00" leaves a file without archive, while
    // missing or unparsable text gives it archive.
    if (length > 0 && ParseKept(text, length, kept))
        attr |= kept;
    else if (!directory)
        attr |= kAttrArchive;
    return attr;
}

}  // namespace

uint8_t AttributesOf(const std::string& host, const struct stat& st, bool* supported) {
    char text[16];
    return AttributesFrom(st, text, getxattr(host.c_str(), kKeptBitsName, text, sizeof text), supported);
}

uint8_t AttributesOfOpen(int fd, const struct stat& st, bool* supported) {
    char text[16];
    return AttributesFrom(st, text, fgetxattr(fd, kKeptBitsName, text, sizeof text), supported);
}

uint8_t PlainAttributes(const struct stat& st) { return AttributesFrom(st, nullptr, 0, nullptr); }

uint16_t ApplyAttributes(const std::string& host, const struct stat& st, uint8_t attr) {
    const mode_t original = st.st_mode & 07777;
    // Read-only drops all three write bits, but clearing it gives back only the owner's: 0666
    // becomes 0444, and 0444 becomes 0644.
    const mode_t wanted = (attr & kAttrReadOnly) ? (original & ~kWriteBits) : (original | S_IWUSR);
    char oldText[16];
    const ssize_t oldLength = getxattr(host.c_str(), kKeptBitsName, oldText, sizeof oldText);
    // The extended attribute can be written only while the file is writable.
    if (!(original & S_IWUSR))
        if (const uint16_t err = HostChmod(host.c_str(), original | S_IWUSR)) return err;
    // A failure after the first change puts back the old bits and mode, so
    // the entry has either all its old attributes or all the new ones.
    const auto undo = [&](uint16_t err) {
        // The mode goes back last, since the extended attribute can be restored only while the
        // file is writable. Plain system calls keep injected faults out of the rollback.
        if (oldLength > 0)
            setxattr(host.c_str(), kKeptBitsName, oldText, static_cast<size_t>(oldLength), 0);
        else
            removexattr(host.c_str(), kKeptBitsName);
        chmod(host.c_str(), original);
        return err;
    };
    const std::string text = KeptText(attr);
    // Where extended attributes are not supported, the new mode is still applied. An injected
    // fault leaves errno 0, so it is undone rather than taken for that case.
    if (const uint16_t err = HostSetXattr(host.c_str(), kKeptBitsName, text.data(), text.size()))
        if (!NotSupported(errno)) return undo(err);
    if (const uint16_t err = HostChmod(host.c_str(), wanted)) return undo(err);
    return kOk;
}

void MarkWritten(int fd) {
    char text[16];
    uint8_t kept = 0;
    const ssize_t length = fgetxattr(fd, kKeptBitsName, text, sizeof text);
    // A file without valid kept bits already reads as archive, so there is nothing to update.
    if (length <= 0 || !ParseKept(text, length, kept) || (kept & kAttrArchive)) return;
    const std::string updated = KeptText(static_cast<uint8_t>(kept | kAttrArchive));
    fsetxattr(fd, kKeptBitsName, updated.data(), updated.size(), 0);
}

void ForgetKeptBits(int fd) { fremovexattr(fd, kKeptBitsName); }

void CarryKeptBits(const std::string& fromHost, int toFd) {
    char text[16];
    uint8_t kept = 0;
    const ssize_t length = getxattr(fromHost.c_str(), kKeptBitsName, text, sizeof text);
    if (length <= 0 || !ParseKept(text, length, kept)) return;
    const std::string carried = KeptText(static_cast<uint8_t>(kept | kAttrArchive));
    fsetxattr(toFd, kKeptBitsName, carried.data(), carried.size(), 0);
}

}  // namespace quillery::dos::detail
