// Where the running program and its data files are. The installed data
// directory is found from the executable's own place, at the same relative
// path as the install put it (bin/../share/quillery), so a DESTDIR install or
// a package moved to another prefix finds its files.
#pragma once

#include <string>
#include <string_view>

namespace quillery::ui {

// The directory of the running executable; empty when it cannot be read.
std::string ExecutableDirectory();

// The installed data directory that belongs to an executable in `exeDir`
// (whether or not it exists); empty when `exeDir` is.
std::string DataDirectoryBeside(const std::string& exeDir);

// True when the data directory of an executable in `exeDir` exists: the
// program runs from an installed tree rather than from a build directory.
bool RunsFromInstalledTree(const std::string& exeDir);

// The host path of the data file `fileName` for an executable in `exeDir`:
// beside the executable when it is there, else in the data directory beside
// it, else in the data directory of the prefix the program was built for,
// else the path beside the executable (so that a reader reports it missing).
std::string LocateDataFile(const std::string& exeDir, std::string_view fileName);

// The help file `fileName` for the running executable (LocateDataFile).
std::string LocateHelpFile(std::string_view fileName);

}  // namespace quillery::ui
