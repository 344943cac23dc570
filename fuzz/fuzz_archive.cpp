// Fuzzes the archive reader: an input mapped as an archive drive, every
// folder walked and every file member read into memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/archive.h"
#include "dos/archive_reader.h"
#include "dos/directory_handle.h"
#include "dos/dos.h"
#include "fuzz_input_file.h"

namespace {

using namespace quillery;

bool HasControlByte(const std::string& name) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as control bytes.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// Recurses depth first, with the drive root at depth 0; a folder at depth 65 is not opened, which
// bounds the recursion. A folder that cannot be opened or read ends its branch quietly, since
// refusing damaged input is a valid answer.
void Walk(const std::string& folder, int depth) {
    dos::DirectoryHandle dir;
    std::vector<dos::DirectoryName> names;
    if (depth > 64 || dir.Open(folder) != dos::kOk || dir.ReadNames(names) != dos::kOk) return;
    for (const dos::DirectoryName& name : names) {
        if (name.host.empty() || name.host == ".." || name.host.find('/') != std::string::npos || HasControlByte(name.host))
            fuzz::Fail("a member name that reaches outside its folder or holds a control byte");
        // The root's path already ends in a backslash, so a separator is added only below it.
        const std::string path = dir.DosPath() + (dir.IsDriveRoot() ? "" : "\\") + name.dos;
        if (name.kind == dos::EntryKind::Directory) {
            Walk(path, depth + 1);
            continue;
        }
        dos::File file;
        dos::SearchRec rec;
        if (dir.OpenFile(name, file, rec) != dos::kOk) continue;
        uint32_t size = 0;
        file.Size(size);
        if (size > dos::detail::kMaxMemberBytes) fuzz::Fail("a member read past the macro limit");
        // The spare byte reveals a read that returns more than the reported size: for a size of 10
        // the buffer holds 11, and got must still be 10.
        std::string bytes(size + 1, '\0');
        size_t got = 0;
        if (file.Read(bytes.data(), bytes.size(), got) != dos::kOk || got != size) fuzz::Fail("a short read in memory");
        size_t put = 0;
        // Only the write-protected status passes; success or any other error counts as a failure.
        if (file.Write("x", 1, put) != dos::kWriteProtected) fuzz::Fail("a member that could be written");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& input = fuzz::WriteInput(data, size);
    std::string host;
    if (dos::ToHostPath(input, host) != dos::kOk) fuzz::Fail("the input has no host path");
    // Each input is a new archive at the same place: the drives start over.
    dos::InitDrives();
    char letter = 0;
    std::string why;
    // Bytes that do not map as an archive are an accepted outcome, not a finding.
    if (dos::MapArchive(host, letter, why) != dos::kOk) return 0;
    Walk(std::string{letter, ':', '\\'}, 0);
    dos::TakeArchiveReports();
    return 0;
}
