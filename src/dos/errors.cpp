// The one table from host errno values to DOS error numbers, and the words
// for DOS errors in messages.
#include <cerrno>

#include "dos/dos.h"

namespace quillery::dos {

// Two switches that keep no state. The first folds many host errno values into fewer DOS codes, so
// the cause can't be recovered from the result: EPERM and ENOTEMPTY both come back as
// kAccessDenied. The second gives a short phrase for some of those codes.
uint16_t DosErrorFromErrno(int err) {
    switch (err) {
        case 0: return kOk;
        case ENOENT: return kFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return kPathNotFound;
        case EMFILE:
        case ENFILE: return kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case ENOTEMPTY:
        case EBUSY: return kAccessDenied;
        case EBADF: return kInvalidHandle;
        case ENOMEM: return kNotEnoughMemory;
        case E2BIG: return kBadEnvironment;
        case ENOEXEC: return kBadFormat;
        case ENXIO:
        case ENODEV: return kInvalidDrive;
        case EXDEV: return kNotSameDevice;
        case EROFS: return kWriteProtected;
        case EIO: return kReadFault;
        case ETXTBSY:
        case EAGAIN: return kSharingViolation;
        case ENOSPC:
        case EDQUOT: return kDiskFull;
        case EEXIST: return kFileExists;
        case EINVAL: return kInvalidParameter;
        // An errno without a case is still reported as a failure, never as kOk.
        default: return kGeneralFailure;
    }
}

std::string_view ErrorText(uint16_t dosError) {
    switch (dosError) {
        case kFileNotFound: return "no such file";
        case kPathNotFound: return "no such directory";
        case kTooManyOpenFiles: return "too many open files";
        case kAccessDenied: return "permission denied";
        case kInvalidDrive: return "no such drive";
        case kWriteProtected: return "read-only file system";
        case kReadFault: return "input/output error";
        case kDiskFull: return "disk full";
        case kFileExists: return "file exists";
        // Codes without a phrase, such as kInvalidHandle and kSharingViolation, end here, and so
        // does kOk, so ask for a text only after a failure. The number is not in the text.
        default: return "DOS error";
    }
}

}  // namespace quillery::dos
