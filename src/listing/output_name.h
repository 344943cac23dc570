// The name of a macro's listing file.
#pragma once

#include <string>

namespace quillery {

// The macro's path with its extension replaced by LST (added when it has
// none); with an output directory, that directory followed by the macro's
// file name with the extension LST. An output directory written without its
// final backslash ("D:\LIST") is joined with one; one that ends in a colon
// ("D:") names the drive's current directory and is joined as it stands.
std::string ListingOutputName(const std::string& macroPath, const std::string& outputDirectory);

}  // namespace quillery
