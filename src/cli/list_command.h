// The headless "quillery list" command.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quillery {

// Runs "quillery list" with the arguments after the command word; returns the
// exit status (0 all done, 1 some file failed, 2 bad usage).
int RunListCommand(const std::vector<std::string>& args);
// The same with the streams for --stdout output and for messages.
int RunListCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The full DOS form of a path typed on the command line: a host path (one
// with a slash; a relative one against the working directory) on the drive
// that holds it, or a DOS path expanded against the current drive and
// directory. Returns 0 or a DOS error number. Shared by the headless commands.
uint16_t CommandLinePath(const std::string& arg, std::string& dosPath);

}  // namespace quillery
