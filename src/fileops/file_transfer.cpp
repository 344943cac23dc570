// Copying, moving and renaming one file.
#include "fileops/file_transfer.h"

#include "browser/dir_entry.h"
#include "dos/copy_file.h"
#include "dos/dos.h"
#include "fileops/delete_attrib.h"

namespace quillery {

bool CopyFileData(const std::string& source, const std::string& destination) {
    return dos::CopyFile(source, destination) == dos::kOk;
}

bool MoveOrRenameFile(const std::string& source, const std::string& destination, bool allowCopy) {
    // The empty tests come first because both first characters are read here. Case does not
    // matter: "c:\A" and "C:\B" count as one drive and are renamed. A failed rename returns false
    // and never falls through to the copy.
    if (!source.empty() && !destination.empty() && AsciiUpper(source[0]) == AsciiUpper(destination[0]))
        return dos::RenameFile(source, destination) == dos::kOk;
    if (!allowCopy) return false;
    return dos::CopyFile(source, destination, dos::ExistingTarget::Refuse) == dos::kOk && EraseFile(source);
}

}  // namespace quillery
