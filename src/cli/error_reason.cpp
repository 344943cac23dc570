// The reason of a DOS error in words.
#include "cli/error_reason.h"

#include "dos/dos.h"
#include "dos/dos_path.h"

namespace quillery {

std::string ErrorReason(uint16_t dosError) {
    std::string text(dos::ErrorText(dosError));
    if (text == "DOS error") text += " (" + std::to_string(dosError) + ")";
    return text;
}

std::string FileErrorReason(uint16_t error, const std::string& dosPath) {
    if (!dosPath.empty() && dos::IsDirectory(dosPath)) return "is a directory";
    return ErrorReason(error);
}

}  // namespace quillery
