// Drive letters over host directories (QUILLERY_DRIVES), the current drive and
// each drive's current directory.
#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "dos/dos.h"
#include "dos/drive_table.h"
#include "dos/short_names.h"

namespace quillery::dos {
namespace detail {
namespace {

// Slot 0 is A: and slot 25 is Z:; an empty slot is a letter that is not mapped.
struct DriveTable {
    std::array<std::optional<Drive>, 26> drives;
    char current = 'C';
    bool initialised = false;
};

// The table without the check for initialisation. InitDrives must come in through here, since
// Table() would call it again.
DriveTable& RawTable() {
    static DriveTable table;
    return table;
}

// A program part used before InitDrives still sees the drives of the
// environment.
DriveTable& Table() {
    if (!RawTable().initialised) InitDrives();
    return RawTable();
}

// The slot of a letter in either case, or -1 for any other character; callers must test for that
// before indexing.
int IndexOf(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    return -1;
}

// Empty pieces are dropped, so leading, doubled and trailing slashes do not matter: "/home//ann/"
// gives "home" and "ann".
std::vector<std::string> SplitHost(const std::string& host) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < host.size()) {
        const size_t slash = host.find('/', at);
        const size_t end = slash == std::string::npos ? host.size() : slash;
        if (end > at) parts.push_back(host.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// An absolute root with symbolic links resolved when it exists, so that the
// working directory (which the kernel reports resolved) falls under it.
std::optional<std::string> RootFromSetting(std::string text) {
    if (text.empty() || text[0] != '/') return std::nullopt;
    char resolved[PATH_MAX];
    if (realpath(text.c_str(), resolved)) text = resolved;
    // A root that realpath could not resolve still gets its "." and ".." removed here. Normalising
    // can leave a trailing slash, which is then stripped because DriveOfHostPath expects the slash
    // to come after the root's text.
    std::string root = std::filesystem::path(text).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return root;
}

void ReadDriveSetting(DriveTable& table) {
    const char* env = std::getenv("QUILLERY_DRIVES");
    const std::string setting = env ? env : "";
    size_t at = 0;
    while (at <= setting.size()) {
        const size_t semi = setting.find(';', at);
        const std::string item = setting.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        // Stepping past the end after the last item is what stops the loop, as its condition still
        // admits at == size.
        at = semi == std::string::npos ? setting.size() + 1 : semi + 1;
        // The shortest usable item is like "C=/". Malformed items are skipped without an error,
        // and a later item for the same letter replaces the earlier one.
        if (item.size() < 3 || item[1] != '=') continue;
        const int index = IndexOf(item[0]);
        if (index < 0) continue;
        if (auto root = RootFromSetting(item.substr(2))) table.drives[index] = Drive{*root, {}, ArchiveAtRoot(*root)};
    }
    bool any = false;
    for (const auto& d : table.drives) any = any || d.has_value();
    // At least one drive is mapped after this, whatever the setting held.
    if (!any) table.drives[IndexOf('C')] = Drive{"/", {}, nullptr};
}

}  // namespace

// The pointer leads into the table itself, so changes through it last, and it must not be kept
// across InitDrives, which empties every slot.
Drive* FindDrive(char letter) {
    const int index = IndexOf(letter);
    if (index < 0) return nullptr;
    auto& slot = Table().drives[index];
    return slot ? &*slot : nullptr;
}

char CurrentDriveLetter() { return Table().current; }

void MapDrive(char letter, Drive drive) {
    const int index = IndexOf(letter);
    if (index >= 0) Table().drives[index] = std::move(drive);
}

// The letter must be a valid one: it is not checked here, and SetCurrentDrive looks the drive up
// first. Either case is stored as upper case.
void SelectDrive(char letter) { Table().current = static_cast<char>('A' + IndexOf(letter)); }

char DriveOfHostPath(const std::string& host, std::vector<std::string>& rest) {
    char best = 0;
    size_t bestLength = 0;
    for (int i = 0; i < 26; ++i) {
        const auto& d = Table().drives[i];
        if (!d) continue;
        const std::string& root = d->root;
        // The character after the root must be a slash or the end, so that "/home/ann" does not
        // claim "/home/annex".
        const bool holds = root == "/" ||
                           (host.compare(0, root.size(), root) == 0 &&
                            (host.size() == root.size() || host[root.size()] == '/'));
        // The longest root wins: for "/home/ann/x", a drive on "/home" (6) beats one on "/" (1).
        // Equal roots go to the lowest letter, as only a greater length replaces the best.
        const size_t length = root == "/" ? 1 : root.size() + 1;
        if (holds && (best == 0 || length > bestLength)) {
            best = static_cast<char>('A' + i);
            bestLength = length;
        }
    }
    if (best != 0) {
        const std::string& root = FindDrive(best)->root;
        // A host path equal to the root leaves rest empty, which means the drive's root directory.
        rest = SplitHost(root == "/" ? host : host.substr(root.size()));
    }
    return best;
}

}  // namespace detail

void InitDrives() {
    detail::DriveTable& table = detail::RawTable();
    table = detail::DriveTable{};
    // Set before the calls below, because DriveOfHostPath and FindDrive go through Table(), which
    // would otherwise start InitDrives again without end.
    table.initialised = true;
    detail::ReadDriveSetting(table);
    // The lowest mapped letter is the default. It stays current, at its root, when the working
    // directory cannot be read or lies outside every drive.
    for (int i = 0; i < 26; ++i) {
        if (table.drives[i]) {
            table.current = static_cast<char>('A' + i);
            break;
        }
    }
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return;
    std::vector<std::string> rest;
    const char letter = detail::DriveOfHostPath(cwd, rest);
    if (letter == 0) return;
    detail::Drive* drive = detail::FindDrive(letter);
    // Walks down from the root, since DosNameOf takes each host name along with the directory
    // holding it; dir may therefore move on only after the name has been converted.
    std::string dir = drive->root;
    for (const std::string& name : rest) {
        drive->current.push_back(detail::DosNameOf(dir, name));
        dir = detail::JoinHost(dir, name);
    }
    table.current = letter;
}

char CurrentDrive() { return detail::CurrentDriveLetter(); }

uint16_t SetCurrentDrive(char drive) {
    if (!detail::FindDrive(drive)) return kInvalidDrive;
    detail::SelectDrive(drive);
    return kOk;
}

bool DriveExists(char drive) { return detail::FindDrive(drive) != nullptr; }

}  // namespace quillery::dos
