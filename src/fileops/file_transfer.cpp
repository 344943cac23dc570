// Copying, moving and renaming one file.
#include "fileops/file_transfer.h"

#include "browser/dir_entry.h"
#include "dos/copy_file.h"
#include "dos/dos.h"
#include "frame/dialogs.h"

namespace quillery {
namespace {

// Erases the source of a move across drives; a failure is reported here.
bool EraseMovedSource(const std::string& path) {
    if (dos::EraseFile(path) == dos::kOk) return true;
    PressAnyKey("Unable to erase " + path, true);
    return false;
}

}  // namespace

bool CopyFileData(const std::string& source, const std::string& destination) {
    return dos::CopyFile(source, destination) == dos::kOk;
}

bool MoveOrRenameFile(const std::string& source, const std::string& destination, bool allowCopy) {
    if (!source.empty() && !destination.empty() && AsciiUpper(source[0]) == AsciiUpper(destination[0]))
        return dos::RenameFile(source, destination) == dos::kOk;
    if (!allowCopy) return false;
    return dos::CopyFile(source, destination, dos::ExistingTarget::Refuse) == dos::kOk && EraseMovedSource(source);
}

}  // namespace quillery
