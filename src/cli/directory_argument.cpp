// A directory named on the command line, checked before anything is shown.
#include "cli/directory_argument.h"

#include <filesystem>
#include <system_error>

#include "cli/archive_argument.h"
#include "cli/error_reason.h"
#include "dos/dos.h"
#include "dos/dos_path.h"

namespace quillery {
namespace {

// Turns a directory argument into a DOS path with a closing backslash, or into the reason it
// cannot be listed. An argument taken as an archive path is settled first; for the others a host
// path is made absolute, the text is expanded to a full DOS path, and that path is tested for
// being a directory. An empty argument returns with both result fields empty.
std::string WhyNotFound(uint16_t dosError) {
    // A missing last name and a missing directory on the way mean the same here.
    if (dosError == dos::kFileNotFound || dosError == dos::kPathNotFound) return "no such directory";
    return ErrorReason(dosError);
}

}  // namespace

DirectoryArgument CheckDirectoryArgument(const std::string& argument) {
    DirectoryArgument result;
    if (argument.empty()) return result;

    std::string path = argument;
    if (uint16_t error = dos::kOk; ArchiveArgumentPath(argument, path, error)) {
        if (error != dos::kOk) {
            result.problem = error == dos::kBadFormat ? "a damaged archive" : ErrorReason(error);
            return result;
        }
        if (!dos::IsDirectory(path)) {
            result.problem = dos::FileExists(path) ? "not a directory" : "no such directory";
            return result;
        }
        result.directory = dos::AddBackslash(path);
        return result;
    }
    // A slash anywhere marks a host path: "mac/../old" given in /home/u goes on as /home/u/old. If
    // it cannot be made absolute, the text is expanded as given.
    const bool hostPath = argument.find('/') != std::string::npos;
    if (hostPath) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(argument, ec);
        if (!ec) path = absolute.lexically_normal().string();
    }
    std::string full;
    if (const uint16_t err = dos::ExpandPath(path, full)) {
        std::error_code ec;
        // The host is asked directly here, so that a directory that exists but has no DOS path is
        // not reported as missing.
        const bool onNoDrive = hostPath && std::filesystem::is_directory(path, ec);
        result.problem = onNoDrive ? "on none of the drives (QUILLERY_DRIVES)" : WhyNotFound(err);
        return result;
    }
    if (dos::IsDirectory(full)) {
        result.directory = dos::AddBackslash(full);
        return result;
    }
    // The attributes are read only to tell a name that exists, and so is no directory, from one
    // that is missing.
    uint8_t attr = 0;
    const uint16_t err = dos::GetAttributes(full, attr);
    result.problem = err == dos::kOk ? "not a directory" : WhyNotFound(err);
    return result;
}

}  // namespace quillery
