// "quillery describe" of an archive or a folder in one: every macro in it,
// its folders walked too.
#pragma once

#include <cstdio>
#include <string>

namespace quillery {

// Prints "NAME<TAB>DESCRIPTION" for each WordPerfect file below the DOS
// folder, NAME being the argument followed by the members' stored names
// ("COLLECT.ZIP/MACROS/LETTER.WPM"), in name order; files that are no
// WordPerfect files are passed over. Members that cannot be read are left
// to the archive's report. 0, or 1 when the folder could not be read.
int DescribeFolder(const std::string& argument, const std::string& dosFolder, std::FILE* out, std::FILE* err);

}  // namespace quillery
