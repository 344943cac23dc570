// The temporaries of writes in progress, removed when SIGINT, SIGTERM or
// SIGHUP ends the program, so that an interrupted run leaves no hidden file;
// and appends in progress, cut back to the length they started from.
#pragma once

#include <string>
#include <sys/types.h>

namespace quillery::dos::detail {

// Keeps the host path ready for removal by the signal handlers (installed on
// the first call); a slot number for ReleaseFromSignals, or -1 when every
// slot is taken (the path is then not removed on a signal).
int KeepForSignals(const std::string& hostPath);
// Keeps an open file ready to be cut back to length by the signal handlers;
// a slot number, or -1 when every slot is taken.
int KeepLengthForSignals(int fd, off_t length);
// The path or file of that slot no longer needs undoing. -1 is ignored.
void ReleaseFromSignals(int slot);

}  // namespace quillery::dos::detail
