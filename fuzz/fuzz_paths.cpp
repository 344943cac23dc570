// Fuzzes the path services: the input, cut at its first NUL into a typed DOS
// path and a host path, goes through expansion, resolution against the
// drives, the text operations and the typed-path conversion. An expanded path
// is a full path on an existing drive ("C:\..."), and expanding it again
// leaves it as it is. Drives C: and D: are two small directories of their own
// (a long name, a name with a backslash, case twins), the current one C:.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "fileops/typed_path.h"
#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    const std::string root = quillery::fuzz::ScratchDirectory("qfuzz-paths");
    for (const char* dir : {"c/Long Directory Name/SUB", "c/MACROS", "c/macros", "d/a\\b"})
        fs::create_directories(fs::path(root) / dir);
    for (const char* file : {"c/MACROS/X.WPM", "c/Long Directory Name/a file.wpm", "d/a\\b/..\\x"})
        if (std::FILE* f = std::fopen((fs::path(root) / file).c_str(), "w")) std::fclose(f);
    const std::string drives = "C=" + root + "/c;D=" + root + "/d";
    setenv("QUILLERY_DRIVES", drives.c_str(), 1);
    if (chdir((root + "/c").c_str()) != 0) std::abort();
    quillery::dos::InitDrives();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillery;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    const std::string typed = input.substr(0, cut);
    const std::string host = cut == std::string::npos ? std::string() : input.substr(cut + 1);

    std::string full;
    if (dos::ExpandPath(typed, full) == dos::kOk) {
        if (full.size() < 3 || full[1] != ':' || full[2] != '\\' || !dos::DriveExists(full[0]))
            fuzz::Fail("an expanded path is not a full path on a drive");
        std::string again;
        if (dos::ExpandPath(full, again) != dos::kOk || again != full) fuzz::Fail("an expanded path expands to another");
        std::string resolved;
        dos::ToHostPath(full, resolved);
    }
    dos::FileNamePart(typed);
    dos::DirectoryPart(typed);
    dos::AddBackslash(typed);
    dos::FullPath(typed);
    dos::CleanPath(typed);
    dos::MatchesPattern(typed, host);
    TypedDosPath(typed);

    std::string dosPath;
    if (dos::FromHostPath(host, dosPath) == dos::kOk) {
        std::string expanded;
        if (dos::ExpandPath(dosPath, expanded) != dos::kOk || expanded != dosPath)
            fuzz::Fail("the DOS form of a host path expands to another");
    }
    TypedDosPath(host);
    return 0;
}
