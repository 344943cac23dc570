// Typed paths in their DOS form.
#include "fileops/typed_path.h"

#include "dos/dos.h"

namespace quillery {

std::string TypedDosPath(const std::string& typed) {
    if (typed.empty() || typed[0] != '/') return typed;
    std::string dosPath;
    return dos::ExpandPath(typed, dosPath) == dos::kOk ? dosPath : typed;
}

}  // namespace quillery
