// Archive files mapped to drive letters.
#include <sys/stat.h>

#include "dos/archive.h"
#include "dos/archive_drive.h"
#include "dos/drive_table.h"

namespace quillery::dos {
namespace detail {

// Gives archive files drive letters and finds the archive behind a letter again. MapArchive opens
// the archive and puts the shared ArchiveDrive into the drive table; IsArchiveDrive and
// TakeArchiveReports reach it later through ArchiveOfDrive, which gives nullptr both for an
// unmapped letter and for a host folder. An archive mapped a second time keeps its letter, and its
// problems become due for reporting again.
std::shared_ptr<ArchiveDrive> ArchiveAtRoot(const std::string& root) {
    if (!IsArchiveFile(root)) return nullptr;
    std::string why;
    return ArchiveDrive::Open(root, why);
}

std::shared_ptr<ArchiveDrive> ArchiveOfDrive(char letter) {
    const Drive* drive = FindDrive(letter);
    return drive ? drive->archive : nullptr;
}

}  // namespace detail

bool IsArchiveFile(const std::string& host) {
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && detail::LooksLikeArchive(host);
}

uint16_t MapArchive(const std::string& host, char& letter, std::string& why) {
    for (char l = 'A'; l <= 'Z'; ++l) {
        const detail::Drive* drive = detail::FindDrive(l);
        if (drive && drive->archive && drive->root == host) {
            drive->archive->ReportAgain();
            letter = l;
            return kOk;
        }
    }
    char free = 0;
    // Letters are given from Z downward: with Z and Y in use, X is taken. A free letter is found
    // before the archive is opened, so a full table costs no reading.
    for (char l = 'Z'; l >= 'A' && free == 0; --l)
        if (!detail::FindDrive(l)) free = l;
    if (free == 0) return kInvalidDrive;
    auto archive = detail::ArchiveDrive::Open(host, why);
    if (!archive) return kBadFormat;
    detail::MapDrive(free, detail::Drive{host, {}, std::move(archive)});
    letter = free;
    return kOk;
}

bool IsArchiveDrive(char letter) { return detail::ArchiveOfDrive(letter) != nullptr; }

std::vector<ArchiveReport> TakeArchiveReports() {
    std::vector<ArchiveReport> reports;
    for (char l = 'A'; l <= 'Z'; ++l) {
        const auto archive = detail::ArchiveOfDrive(l);
        if (!archive) continue;
        for (detail::ArchiveProblem& p : archive->TakeProblems())
            reports.push_back({archive->HostPath(), std::move(p.member), std::move(p.reason)});
    }
    return reports;
}

}  // namespace quillery::dos
