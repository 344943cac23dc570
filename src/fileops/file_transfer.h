// Copying one file, and moving or renaming it, for the Copy and Move commands.
#pragma once

#include <string>

namespace quillery {

// Copies the contents and the time stamp of source to destination; an
// existing destination is replaced only by the whole copy, and a failed copy
// leaves it as it was with no partial file. False when the copy failed
// (the caller reports it).
bool CopyFileData(const std::string& source, const std::string& destination);

// Two paths on the same drive letter: a DOS rename (which also moves between
// directories of the drive, and never replaces an existing file). Otherwise,
// when allowCopy, a copy that refuses an existing destination, then the
// erase of the source, only once the copy is complete and closed; a source
// that cannot be erased is reported ("Unable to erase " and its path) and the
// copy stays. False when any step failed.
bool MoveOrRenameFile(const std::string& source, const std::string& destination, bool allowCopy);

}  // namespace quillery
