// Where the program's configuration file lives, and the program's settings
// read from it and written back to it.
#pragma once

#include <string>

#include "settings/config_record.h"

namespace quillery {

// The host path of the configuration file: QUILLERY_CONFIG; else
// QUILLERY.CFG beside the executable when that directory is writable and is
// not an installed bin directory; else $XDG_CONFIG_HOME/quillery/QUILLERY.CFG.
std::string ConfigFilePath();

// The settings of the configuration file (the defaults where it has none).
ConfigRecord LoadProgramConfig();

// Writes the settings to the configuration file, making the per-user
// directory first when the file lives there. Never reports anything: the
// settings are then simply not kept.
void SaveProgramConfig(const ConfigRecord& settings);

}  // namespace quillery
