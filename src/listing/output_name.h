// The name of a macro's listing file.
#pragma once

#include <string>

namespace quillery {

// The macro's path with its extension replaced by LST (added when it has
// none); with an output directory (ending in a backslash), that directory
// followed by the macro's file name with the extension LST.
std::string ListingOutputName(const std::string& macroPath, const std::string& outputDirectory);

}  // namespace quillery
