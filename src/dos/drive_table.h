// The drive table: drive letters mapped to host directories, each with its
// current directory, and the current drive.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quillery::dos::detail {

class ArchiveDrive;

struct Drive {
    std::string root;                  // host directory, no trailing slash but "/"
    std::vector<std::string> current;  // DOS names of the current directory below the root
    std::shared_ptr<ArchiveDrive> archive;  // set when the root is an archive file (read-only)
};

// The archive at a drive root that is a file; nullptr for anything else.
std::shared_ptr<ArchiveDrive> ArchiveAtRoot(const std::string& root);
// Maps a letter to a drive (tests and archives mapped at run time).
void MapDrive(char letter, Drive drive);

// The drive of a letter (either case); nullptr when not mapped.
Drive* FindDrive(char letter);
// The current drive's letter.
char CurrentDriveLetter();
void SelectDrive(char letter);
// The drive whose root is the longest leading part of an absolute,
// lexically normal host path; 0 when none. rest gets the host names below
// the root.
char DriveOfHostPath(const std::string& host, std::vector<std::string>& rest);

}  // namespace quillery::dos::detail
