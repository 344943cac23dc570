// Command-line arguments that reach into archives.
#include "cli/archive_argument.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "cli/error_reason.h"
#include "cli/quoted_name.h"
#include "dos/archive.h"
#include "dos/dos.h"

namespace quillery {

bool ArchiveArgumentPath(const std::string& argument, std::string& dosPath, uint16_t& error) {
    // A DOS path ("Z:\X", "SUB\X.WPM") reaches a mapped archive by its letter.
    if (argument.empty() || argument.find('\\') != std::string::npos ||
        (argument.size() >= 2 && argument[1] == ':'))
        return false;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(argument, ec).lexically_normal();
    if (ec) return false;
    std::filesystem::path prefix = full.root_path();
    auto part = full.begin();
    if (part != full.end()) ++part;  // the root
    for (; part != full.end(); ++part) {
        if (part->empty()) continue;
        prefix /= *part;
        struct stat st;
        if (stat(prefix.c_str(), &st) != 0) return false;
        if (S_ISDIR(st.st_mode)) continue;
        if (!S_ISREG(st.st_mode) || !dos::IsArchiveFile(prefix)) return false;
        char resolved[PATH_MAX];
        const std::string host = realpath(prefix.c_str(), resolved) ? resolved : prefix.string();
        char letter = 0;
        std::string why;
        error = dos::MapArchive(host, letter, why);
        if (error != dos::kOk) return true;
        dosPath = std::string{letter, ':', '\\'};
        bool first = true;
        for (++part; part != full.end(); ++part) {
            if (part->empty()) continue;
            if (!first) dosPath += '\\';
            dosPath += part->string();
            first = false;
        }
        return true;
    }
    return false;
}

bool ReportArchiveProblems(std::FILE* err, std::string_view prefix) {
    const std::vector<dos::ArchiveReport> reports = dos::TakeArchiveReports();
    for (const dos::ArchiveReport& r : reports) {
        const std::string name = r.member.empty() ? QuotedName(r.archive) : QuotedName(r.archive) + ": " + QuotedName(r.member);
        std::fprintf(err, "%.*s: %s: %s\n", static_cast<int>(prefix.size()), prefix.data(), name.c_str(), r.reason.c_str());
    }
    return !reports.empty();
}

}  // namespace quillery
