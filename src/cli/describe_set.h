// The headless "quillery describe --set": new descriptions written into macro
// files exactly as the descRiption command writes them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "macro/description_rewrite.h"

namespace quillery {

// "quillery describe --set TEXT MACRO..." gives every macro the description
// TEXT; "quillery describe --set-from=FILE" takes NAME<TAB>TEXT lines (the
// output of describe, edited) and gives each NAME its TEXT. Texts are UTF-8,
// stored as code page 437 with the blanks at both ends removed, at most 39
// characters; a character the code page lacks, or a control character, is an
// error. Each file is checked and rewritten as the descRiption command does,
// refused or failed ones reported on err; nothing is printed for a
// rewritten one. Returns 0 when all were rewritten, 1
// when any was refused or failed, 2 for bad usage (nothing is written then).
// parsed holds the describe arguments, --set or --set-from among them.
int RunDescribeSet(const ParsedArguments& parsed, std::FILE* err);

// Why the check or rewrite of the macro at dosPath did not happen, for a
// message that names it; a refusal ends with unchanged ("description not
// changed").
std::string RewriteRefusalReason(const DescriptionRewrite& result, const std::string& dosPath,
                                 const std::string& unchanged);

// The code page 437 form of a UTF-8 description as the packet stores it
// (trimmed of blanks, at most 39 characters); false with the reason otherwise.
bool DescriptionFromUtf8(const std::string& utf8, std::string& cp437, std::string& why);

}  // namespace quillery
