// A DOS path taken apart: its drive and the names below the drive's root,
// with "." and ".." already resolved; and its host counterpart.
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace quillery::dos::detail {

struct DosPathParts {
    char drive = 'C';
    std::vector<std::string> names;
};

// Expands a DOS path (or a host path beginning with "/") against the current
// drive and directories. kInvalidDrive, or kPathNotFound for ".." above a root
// or a host path outside every drive.
uint16_t ParseDosPath(const std::string& path, DosPathParts& parts);
// "D:\NAME\NAME" ("D:\" for the root).
std::string FormatDosPath(const DosPathParts& parts);

// Finds the host path of the parts. Directories on the way must exist
// (kPathNotFound); a missing last name is kFileNotFound unless lastMayBeMissing,
// when it is appended as given provided DOS would accept it as a new name.
// hostNames, when given, receives the host name of each part.
uint16_t ResolveHost(const DosPathParts& parts, bool lastMayBeMissing, std::string& host,
                     std::vector<std::string>* hostNames = nullptr);

// ResolveHost for an existing entry, with its stat (symbolic links
// followed); a stat that fails gives its DOS error.
uint16_t ResolveExisting(const DosPathParts& parts, std::string& host, struct stat& st);

// The host path and stat (symbolic links followed) of an existing entry
// named by a DOS path; kFileNotFound / kPathNotFound / kInvalidDrive as DOS.
uint16_t StatExisting(const std::string& path, std::string& host, struct stat& st);

// The DOS names of the host names of each part, for showing a resolved path.
std::vector<std::string> DosNamesOf(char drive, const std::vector<std::string>& hostNames);

}  // namespace quillery::dos::detail
