// Path services on DOS path texts: pure text operations plus the two that ask
// the disk (is a directory, file exists).
#pragma once

#include <string>

namespace quillery::dos {

// The text after the last backslash or colon ("/" counts as a backslash
// throughout, so typed host paths work too).
std::string FileNamePart(const std::string& path);
// The text before the last backslash or colon, keeping a backslash that
// follows a drive colon or stands first: C:\X.WPM -> C:\, C:X.WPM -> C:,
// \X.WPM -> \, SUB\X.WPM -> SUB; empty when there is neither.
std::string DirectoryPart(const std::string& path);
// Appends a backslash unless the text is empty or ends in a backslash or colon.
std::string AddBackslash(const std::string& path);
// A path without drive and root gets the current directory of its drive in
// front (a drive letter without a backslash gets that drive's directory); a
// root without a drive gets the current drive; a host path stays as it is.
std::string FullPath(const std::string& path);
// Removes doubled backslashes (not the one after a drive colon) and cuts every
// name component to 8 characters of name and 3 of extension. A host path is
// first put in its DOS form (long names become their aliases).
std::string CleanPath(const std::string& path);
// True when the path names an existing directory, a drive such as A: included.
bool IsDirectory(const std::string& path);
// True when DOS reports attributes for the path that mark neither a directory
// nor a volume label.
bool FileExists(const std::string& path);

}  // namespace quillery::dos
