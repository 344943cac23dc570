// Bounds-checked little-endian reads from byte blocks read off a file. Each
// helper checks the remaining length first and leaves the value alone when
// the field does not fit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillery {

inline bool GetU8(const uint8_t* p, size_t size, size_t at, uint8_t& v) {
    if (at >= size) return false;
    v = p[at];
    return true;
}

inline bool GetU16(const uint8_t* p, size_t size, size_t at, uint16_t& v) {
    if (at > size || size - at < 2) return false;
    v = static_cast<uint16_t>(p[at] | (p[at + 1] << 8));
    return true;
}

inline bool GetU32(const uint8_t* p, size_t size, size_t at, uint32_t& v) {
    if (at > size || size - at < 4) return false;
    v = static_cast<uint32_t>(p[at]) | (static_cast<uint32_t>(p[at + 1]) << 8) |
        (static_cast<uint32_t>(p[at + 2]) << 16) | (static_cast<uint32_t>(p[at + 3]) << 24);
    return true;
}

}  // namespace quillery
