// The reason of a DOS error in words.
#include "cli/error_reason.h"

#include "cli/quoted_name.h"
#include "dos/dos.h"
#include "dos/dos_path.h"

namespace quillery {

// Turns DOS error numbers into message text: FileErrorReason looks at the path first and falls
// back on ErrorReason, which adds the number only to the generic words.
std::string ErrorReason(uint16_t dosError) {
    std::string text(dos::ErrorText(dosError));
    if (text == "DOS error") text += " (" + std::to_string(dosError) + ")";
    return text;
}

std::string FileErrorReason(uint16_t error, const std::string& dosPath) {
    // Asked whatever the error number is, so a directory is named as one even when DOS reported
    // something else. An empty path skips both path checks.
    if (!dosPath.empty() && dos::IsDirectory(dosPath)) return "is a directory";
    if (error == dos::kPathNotFound && !dosPath.empty()) {
        const std::string directory = dos::DirectoryPart(dosPath);
        if (!directory.empty() && dos::IsDirectory(directory)) return "not a valid DOS file name";
    }
    return ErrorReason(error);
}

void ReportNamed(std::FILE* err, std::string_view prefix, std::string_view name, std::string_view why) {
    const std::string message = std::string(prefix) + ": " + QuotedName(name) + ": " + std::string(why) + "\n";
    std::fwrite(message.data(), 1, message.size(), err);
}

}  // namespace quillery
