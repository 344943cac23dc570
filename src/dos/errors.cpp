// The one table from host errno values to DOS error numbers.
#include <cerrno>

#include "dos/dos.h"

namespace quillery::dos {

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
        default: return kGeneralFailure;
    }
}

}  // namespace quillery::dos
