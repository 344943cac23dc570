// The temporaries of writes in progress, removed when SIGINT, SIGTERM or
// SIGHUP ends the program, so that an interrupted run leaves no hidden file.
#pragma once

#include <string>

namespace quillery::dos::detail {

// Keeps the host path ready for removal by the signal handlers (installed on
// the first call); a slot number for ReleaseFromSignals, or -1 when every
// slot is taken (the path is then not removed on a signal).
int KeepForSignals(const std::string& hostPath);
// The path of that slot no longer needs removing. -1 is ignored.
void ReleaseFromSignals(int slot);

}  // namespace quillery::dos::detail
