// The search record of a found entry, from its stat and attribute byte: what
// find first / find next and an opened directory both report.
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "dos/dos.h"

namespace quillery::dos::detail {

// Sizes above 4 GB read as 0xFFFFFFFF; directories have none.
inline uint32_t Size32(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return 0;
    return st.st_size > static_cast<off_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(st.st_size);
}

inline void FillFound(const struct stat& st, uint8_t attr, const std::string& dosName, SearchRec& rec) {
    rec.attr = attr;
    rec.time = PackDosTime(st.st_mtime);
    rec.size = Size32(st);
    rec.name = dosName;
}

}  // namespace quillery::dos::detail
