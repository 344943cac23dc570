// Path services on DOS path texts.
#include "dos/dos_path.h"

#include "dos/archive_drive.h"
#include "dos/dos.h"

namespace quillery::dos {
namespace {

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// One name cut to 8 characters of name and 3 of extension.
std::string ShortComponent(const std::string& name) {
    if (name == "." || name == "..") return name;
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return name.substr(0, 8);
    return name.substr(0, std::min<size_t>(dot, 8)) + "." + name.substr(dot + 1, 3);
}

}  // namespace

// "/" separates as "\" does, so host paths typed by the user split too.
constexpr const char* kSeparators = "\\/:";

std::string FileNamePart(const std::string& path) {
    const size_t cut = path.find_last_of(kSeparators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string DirectoryPart(const std::string& path) {
    const size_t cut = path.find_last_of(kSeparators);
    if (cut == std::string::npos) return {};
    if (path[cut] == ':') return path.substr(0, cut + 1);
    const bool keep = cut == 0 || (cut > 0 && path[cut - 1] == ':');
    return path.substr(0, keep ? cut + 1 : cut);
}

std::string AddBackslash(const std::string& path) {
    if (path.empty() || path.back() == '\\' || path.back() == '/' || path.back() == ':') return path;
    return path + '\\';
}

std::string FullPath(const std::string& path) {
    const bool drive = HasDrive(path);
    const std::string rest = drive ? path.substr(2) : path;
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) {
        // A host path stays as it is; a root path gets its drive.
        if (!drive && rest[0] == '/') return path;
        return drive ? path : std::string{CurrentDrive(), ':'} + path;
    }
    std::string current;
    const char letter = drive ? path[0] : CurrentDrive();
    if (GetCurrentDirectory(letter, current) != kOk) current = std::string{letter, ':', '\\'};
    return AddBackslash(current) + rest;
}

std::string CleanPath(const std::string& typed) {
    // A host path is cleaned in its DOS form, where long names are aliases
    // and so survive the cut to 8.3.
    std::string path = typed;
    if (!typed.empty() && typed[0] == '/' && ExpandPath(typed, path) != kOk) return typed;
    std::string out;
    size_t at = 0;
    if (HasDrive(path)) {
        out = path.substr(0, 2);
        at = 2;
    }
    std::string name;
    const auto flush = [&] {
        out += ShortComponent(name);
        name.clear();
    };
    for (; at < path.size(); ++at) {
        const char c = path[at];
        if (c != '\\' && c != '/') {
            name += c;
            continue;
        }
        flush();
        if (out.empty() || out.back() != '\\') out += '\\';
    }
    flush();
    return out;
}

bool IsDirectory(const std::string& path) {
    uint8_t attr = 0;
    std::string full;
    if (ExpandPath(path, full) != kOk) return false;
    // A root has no attributes of its own under DOS but is a directory.
    if (full.size() == 3) {
        std::string host;
        return ToHostPath(full, host) == kOk || detail::ArchiveOfDrive(full[0]) != nullptr;
    }
    return GetAttributes(full, attr) == kOk && (attr & kAttrDirectory);
}

bool FileExists(const std::string& path) {
    uint8_t attr = 0;
    return GetAttributes(path, attr) == kOk && !(attr & (kAttrDirectory | kAttrVolume));
}

}  // namespace quillery::dos
