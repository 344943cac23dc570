// The macros that "quillery publish" is given: folders (every file in them)
// and macro files, as one list sorted by name.
#pragma once

#include <string>
#include <vector>

#include "listing/published_macro.h"

namespace quillery {

// The sources of the arguments, sorted by host name (letter case aside),
// each file once. A folder that cannot be read, or an argument that names
// nothing, is reported in problems ("ARG: why") and gives no source.
std::vector<MacroSource> CollectMacroSources(const std::vector<std::string>& args,
                                             std::vector<std::string>& problems);

}  // namespace quillery
