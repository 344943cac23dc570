// The name of a macro's listing file.
#include "listing/output_name.h"

#include "dos/dos_path.h"

namespace quillery {

std::string ListingOutputName(const std::string& macroPath, const std::string& outputDirectory) {
    std::string name = dos::FileNamePart(macroPath);
    // Only a dot in the file name itself starts an extension, not one in a directory.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    name += ".LST";
    if (!outputDirectory.empty()) return dos::AddBackslash(outputDirectory) + name;
    return macroPath.substr(0, macroPath.size() - dos::FileNamePart(macroPath).size()) + name;
}

}  // namespace quillery
