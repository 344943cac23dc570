// The reason of a DOS error in words.
#include "cli/error_reason.h"

#include <string_view>

#include "dos/dos.h"

namespace quillery {
namespace {

std::string_view ReasonWords(uint16_t dosError) {
    switch (dosError) {
        case dos::kFileNotFound: return "no such file";
        case dos::kPathNotFound: return "no such directory";
        case dos::kTooManyOpenFiles: return "too many open files";
        case dos::kAccessDenied: return "permission denied";
        case dos::kInvalidDrive: return "no such drive";
        case dos::kWriteProtected: return "read-only file system";
        case dos::kReadFault: return "input/output error";
        case dos::kDiskFull: return "disk full";
        case dos::kFileExists: return "file exists";
        default: return "DOS error";
    }
}

}  // namespace

std::string ErrorReason(uint16_t dosError) {
    std::string text(ReasonWords(dosError));
    if (text == "DOS error") text += " (" + std::to_string(dosError) + ")";
    return text;
}

}  // namespace quillery
