// Checking and splitting the stored names of archive members.
#include "dos/archive_names.h"

#include <algorithm>

namespace quillery::dos::detail {

// Turns a stored member name into its components or refuses it with a reason. The checks on the
// whole name come before the split, so they leave parts empty; a ".." leaves the components before
// it in parts.
bool SplitMemberName(const std::string& stored, std::vector<std::string>& parts, std::string& why) {
    parts.clear();
    for (const char c : stored) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            why = "control characters in the name; left out";
            return false;
        }
    }
    const bool driveLetter = stored.size() >= 2 && stored[1] == ':';
    if (stored.empty() || stored[0] == '/' || stored[0] == '\\' || driveLetter) {
        why = stored.empty() ? "no name; left out" : "an absolute path; left out";
        return false;
    }
    size_t at = 0;
    while (at <= stored.size()) {
        // Without a further separator the search gives npos, cut here to the size, and at then
        // passes the size and ends the loop. "A\B/" gives "A", "B" and an empty last name.
        const size_t end = std::min(stored.find_first_of("/\\", at), stored.size());
        const std::string name = stored.substr(at, end - at);
        at = end + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            why = "a path that leaves the archive (\"..\"); left out";
            return false;
        }
        parts.push_back(name);
    }
    if (parts.empty()) {
        why = "no name; left out";
        return false;
    }
    return true;
}

}  // namespace quillery::dos::detail
