// The headless "quillery describe" command.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace quillery {

// Runs "quillery describe" with the arguments after the command word; returns the
// exit status (0 all done, 1 some file failed, 2 bad usage). Each macro gives one
// line on standard output: the argument as given, a tab, and the description
// in UTF-8 (control bytes shown as their PC glyphs, so the line stays one line).
// A file that cannot be opened or is not a WordPerfect file is reported on
// standard error instead.
int RunDescribeCommand(const std::vector<std::string>& args);
// The same with the streams for the lines and for messages.
int RunDescribeCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace quillery
