// The headless "quillery edit": a macro edited as listing text in the user's
// editor and compiled back into the macro.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quillery {

// Runs "quillery edit MACRO": lists the macro into a temporary source file,
// runs $VISUAL, else $EDITOR, else vi on it (the editor gets the terminal),
// and when the file comes back changed compiles it and replaces the macro's
// body, keeping every byte before the body (prefix fields, product, index and
// description), through a replacing write. On a compile error the messages go
// to err and a line read from in answers whether to edit again. An unchanged
// source leaves the macro untouched. 0 replaced or unchanged, 1 failed or
// given up, 2 bad usage. --help writes the usage to out.
int RunEditCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace quillery
