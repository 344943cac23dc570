// The drive table: drive letters mapped to host directories, each with its
// current directory, and the current drive.
#pragma once

#include <string>
#include <vector>

namespace quillery::dos::detail {

struct Drive {
    std::string root;                  // host directory, no trailing slash but "/"
    std::vector<std::string> current;  // DOS names of the current directory below the root
};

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
