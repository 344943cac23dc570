// Arguments that name an archive or a path inside one ("COLLECT.ZIP",
// "COLLECT.ZIP/MACROS/LETTER.WPM"): the archive is mapped to a read-only
// drive and the argument becomes a DOS path on it; and the report of what
// its members gave.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace quillery {

// True when the host path (relative ones from the working directory) goes
// through an archive file: dosPath is then the path on the archive's drive
// ("Z:\MACROS\LETTER.WPM", "Z:\" for the archive itself) and error 0, or
// error says why the archive could not be mapped.
bool ArchiveArgumentPath(const std::string& argument, std::string& dosPath, uint16_t& error);

// Prints one line "PREFIX: ARCHIVE: MEMBER: WHY" (names quoted) for each
// problem the mapped archives met since the last report. True when any.
bool ReportArchiveProblems(std::FILE* err, std::string_view prefix);

}  // namespace quillery
