// Typed paths in their DOS form.
#include "fileops/typed_path.h"

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/short_names.h"

namespace quillery {

std::string TypedDosPath(const std::string& typed) {
    if (typed.empty() || typed[0] != '/') return typed;
    std::string dosPath;
    return dos::ExpandPath(typed, dosPath) == dos::kOk ? dosPath : typed;
}

bool DosFileNamePath(const std::string& path, std::string& normal) {
    const std::string name = dos::FileNamePart(path);
    const auto trimmed = [](std::string part) {
        // For a part of only blanks and full stops the search gives npos, and npos + 1 wraps to 0,
        // so the whole part is erased.
        part.erase(part.find_last_not_of(". ") + 1);
        return part;
    };
    // The split is at the first full stop. "A.B.C" keeps "B.C" as its extension, so the validity
    // test sees both stops.
    const size_t dot = name.find('.');
    std::string base = trimmed(name.substr(0, dot));
    const std::string ext = dot == std::string::npos ? std::string() : trimmed(name.substr(dot + 1));
    if (!ext.empty()) base += "." + ext;
    if (!dos::detail::IsValidShortName(base)) return false;
    // Written only on success; the directory part stays as typed.
    normal = path.substr(0, path.size() - name.size()) + base;
    return true;
}

}  // namespace quillery
