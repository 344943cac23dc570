// The 17-line configuration file: a record read from it and written to it.
#pragma once

#include <cstdint>
#include <string>

#include "settings/config_record.h"

namespace quillery {

// The defaults overlaid with the file at the host path, if there is one:
// anything at the path but a regular file, or a file that cannot be opened,
// leaves the defaults. Never reports anything, never blocks (a pipe or a
// device at the path is not read).
ConfigRecord LoadConfig(const std::string& hostPath);

// Writes the record to the host path as a replacing write (a symbolic link
// there is followed and kept), so a failed write leaves the previous file
// whole. A read-only file, or a device, pipe or directory at the path, is
// left as it is. 0 or the DOS error that stopped the write.
uint16_t SaveConfig(const std::string& hostPath, const ConfigRecord& record);

// The 17 lines of the file for the record, each ended by CR LF.
std::string ConfigText(const ConfigRecord& record);

}  // namespace quillery
