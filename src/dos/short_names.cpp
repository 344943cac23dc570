// DOS names for host entries: validity, aliases, lookup.
#include "dos/short_names.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <sys/stat.h>

#include "dos/listing_cache.h"

namespace quillery::dos::detail {
namespace {

constexpr std::string_view kNamePunctuation = "!#$%&'()-@^_`{}~";
constexpr std::string_view kRefusedInNewNames = "\"*+,/:;<=>?[\\]|";
constexpr uint32_t kAliasHashRange = 36 * 36 * 36;

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) return false;  // host names are UTF-8, not code page 437
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return kNamePunctuation.find(c) != std::string_view::npos;
}

uint32_t HashName(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Upper-cased name characters of text, '~' left out so an alias has one tilde.
std::string AliasPart(std::string_view text, size_t limit) {
    std::string out;
    for (const char c : text) {
        if (out.size() == limit) break;
        if (c != '~' && IsNameChar(c)) out += UpperChar(c);
    }
    return out;
}

bool IsDotName(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = UpperChar(c);
    return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

bool IsValidShortName(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    return std::all_of(base.begin(), base.end(), IsNameChar) && std::all_of(ext.begin(), ext.end(), IsNameChar);
}

bool IsCreatableName(std::string_view name) {
    if (name.empty() || IsDotName(name)) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F ||
               kRefusedInNewNames.find(c) != std::string_view::npos;
    });
}

namespace {

// The parts of a host name that every alias candidate of it keeps: up to
// four letters of its name and three of its extension.
struct AliasFamily {
    std::string name;
    std::string ext;
};

AliasFamily AliasFamilyOf(std::string_view hostName) {
    const size_t dot = hostName.rfind('.');
    const bool hasExt = dot != std::string_view::npos && dot > 0;
    return {AliasPart(hasExt ? hostName.substr(0, dot) : hostName, 4),
            hasExt ? AliasPart(hostName.substr(dot + 1), 3) : std::string()};
}

}  // namespace

DosExtensions DosExtensionsOf(std::string_view hostName) {
    const size_t lastDot = hostName.rfind('.');
    DosExtensions exts{{}, lastDot != std::string_view::npos && lastDot > 0 ? AliasPart(hostName.substr(lastDot + 1), 3)
                                                                           : std::string()};
    if (!IsValidShortName(hostName)) {
        exts.plain = exts.alias;
    } else if (const size_t dot = hostName.find('.'); dot != std::string_view::npos) {
        exts.plain = UpperAscii(hostName.substr(dot + 1));
    }
    return exts;
}

namespace {

// The alias of a family with the given three-character code number.
std::string AliasAt(const AliasFamily& family, uint32_t code) {
    std::string alias = family.name;
    alias += '~';
    constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    char digits[3];
    for (int i = 2; i >= 0; --i) {
        digits[i] = kDigits[code % 36];
        code /= 36;
    }
    alias.append(digits, 3);
    if (!family.ext.empty()) alias += "." + family.ext;
    return alias;
}

uint32_t FirstCode(std::string_view hostName) { return HashName(hostName) % kAliasHashRange; }

// Hands out aliases: each name gets the first candidate, from its first code
// on, that no earlier name holds. The codes a family has used are skipped
// at once (each code points on to the next one to try), so a family of
// thousands of names costs no more than a few; a family whose every code is
// taken gives no alias more.
class AliasSlots {
public:
    explicit AliasSlots(std::unordered_set<std::string>& taken) : taken_(taken) {}

    // The alias for hostName, empty when its family has none left.
    std::string Next(std::string_view hostName) {
        const AliasFamily family = AliasFamilyOf(hostName);
        Codes& codes = families_[family.name + '.' + family.ext];
        while (codes.used < kAliasHashRange) {
            const uint32_t code = Free(codes, FirstCode(hostName));
            codes.next[code] = (code + 1) % kAliasHashRange;
            ++codes.used;
            std::string alias = AliasAt(family, code);
            if (taken_.insert(alias).second) return alias;
        }
        return {};
    }

private:
    struct Codes {
        std::unordered_map<uint32_t, uint32_t> next;  // a used code and the next one to try
        uint32_t used = 0;
    };

    static uint32_t Free(Codes& codes, uint32_t code) {
        uint32_t at = code;
        for (auto it = codes.next.find(at); it != codes.next.end(); it = codes.next.find(at)) at = it->second;
        // Every code passed on the way points straight to the free one now.
        for (auto it = codes.next.find(code); it != codes.next.end() && it->second != at;
             it = codes.next.find(code)) {
            code = it->second;
            it->second = at;
        }
        return at;
    }

    std::unordered_set<std::string>& taken_;
    std::unordered_map<std::string, Codes> families_;
};

}  // namespace

std::string AliasCandidate(std::string_view hostName, uint32_t probe) {
    return AliasAt(AliasFamilyOf(hostName), (FirstCode(hostName) + probe) % kAliasHashRange);
}

namespace {

// The names in a host directory, "." and ".." left out, in the order the
// host gives them. readError is errno when the reading stopped early (the
// names read until then are kept); the result is errno when the directory
// cannot be opened.
int ReadHostNames(const std::string& hostDir, std::vector<std::string>& names, int& readError) {
    names.clear();
    readError = 0;
    DIR* dir = opendir(hostDir.c_str());
    if (!dir) return errno;
    errno = 0;
    while (const dirent* d = readdir(dir)) {
        if (!IsDotName(d->d_name)) names.emplace_back(d->d_name);
    }
    readError = errno;
    closedir(dir);
    return 0;
}

}  // namespace

std::vector<NameEntry> NamedEntries(std::vector<std::string> names) {
    std::vector<NameEntry> entries;
    entries.reserve(names.size());
    for (std::string& name : names) entries.push_back({std::move(name), {}});
    const auto byHost = [](const NameEntry& a, const NameEntry& b) { return a.host < b.host; };
    // A directory read by a caller that sorts comes in order already.
    if (!std::is_sorted(entries.begin(), entries.end(), byHost)) std::sort(entries.begin(), entries.end(), byHost);

    // Plain names first, so that no alias can take a name a host file bears.
    std::unordered_set<std::string> taken;
    taken.reserve(entries.size());
    std::vector<NameEntry*> needAlias;
    for (NameEntry& e : entries) {
        if (IsValidShortName(e.host) && taken.insert(UpperAscii(e.host)).second)
            e.dos = e.host;
        else
            needAlias.push_back(&e);
    }
    AliasSlots aliases(taken);
    for (NameEntry* e : needAlias) e->dos = aliases.Next(e->host);
    return entries;
}

bool AliasOwner(const std::vector<std::string>& names, std::string_view component, std::string& hostName) {
    // An alias reads NAME~CCC or NAME~CCC.EXT, NAME and EXT its family.
    const std::string alias = UpperAscii(component);
    const size_t tilde = alias.find('~');
    if (tilde == std::string::npos || alias.size() < tilde + 4) return false;
    const std::string rest = alias.substr(tilde + 4);
    if (!rest.empty() && (rest[0] != '.' || rest.size() == 1)) return false;
    const AliasFamily wanted{alias.substr(0, tilde), rest.empty() ? std::string() : rest.substr(1)};
    const size_t nameSize = wanted.name.size();
    // Only the candidates of one family can be that alias, and they meet
    // only the real names shaped like them and one another.
    const auto shapedLikeAlias = [&](const std::string& upper) {
        return upper.size() == alias.size() && upper.compare(0, nameSize + 1, alias, 0, nameSize + 1) == 0 &&
               upper.compare(nameSize + 4, std::string::npos, alias, nameSize + 4, std::string::npos) == 0;
    };
    std::unordered_set<std::string> taken;
    std::vector<const std::string*> family;
    for (const std::string& name : names) {
        if (IsValidShortName(name)) {
            std::string upper = UpperAscii(name);
            if (shapedLikeAlias(upper)) taken.insert(std::move(upper));
        }
        const AliasFamily f = AliasFamilyOf(name);
        if (f.name == wanted.name && f.ext == wanted.ext) family.push_back(&name);
    }
    // The family in sorted order, as NamedEntries names it. Names equal but
    // for case share their family, so the first of them is found here too.
    std::sort(family.begin(), family.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    std::set<std::string> plain;
    AliasSlots aliases(taken);
    for (const std::string* name : family) {
        if (IsValidShortName(*name) && plain.insert(UpperAscii(*name)).second) continue;
        if (aliases.Next(*name) == alias && alias != *name) {
            hostName = *name;
            return true;
        }
    }
    return false;
}

int ListDirectoryNames(const std::string& hostDir, std::vector<NameEntry>& entries) {
    entries.clear();
    std::vector<std::string> names;
    int readError = 0;
    if (const int err = ReadHostNames(hostDir, names, readError)) return err;
    if (readError != 0) return readError;
    entries = NamedEntries(std::move(names));
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const NameEntry& e) { return e.dos.empty(); }),
                  entries.end());
    return 0;
}

bool IsHostComponent(std::string_view component) {
    return !component.empty() && !IsDotName(component) && component.find('/') == std::string_view::npos &&
           component.find('\0') == std::string_view::npos;
}

namespace {

// Names with more letters than this are not probed case by case: their
// variants would outnumber the calls one reading of the folder costs.
constexpr size_t kMaxProbedLetters = 6;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool HasLowerCase(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

enum class Probe : uint8_t { Found, Absent, TooMany };

// The first name in sorted order that hostDir holds among the names equal to
// name but for ASCII letter case (name itself among them, unless it is known
// to be absent), asked one lstat at a time, without reading the folder; st is
// its lstat. TooMany when the name has too many letters to ask so.
Probe FirstCaseVariant(const std::string& hostDir, std::string_view name, std::string& found, struct stat& st,
                       bool nameAbsent = false) {
    std::vector<size_t> letters;
    for (size_t i = 0; i < name.size(); ++i)
        if (IsLetter(name[i])) letters.push_back(i);
    if (letters.size() > kMaxProbedLetters) return Probe::TooMany;
    std::vector<std::string> variants;
    variants.reserve(size_t{1} << letters.size());
    for (uint32_t mask = 0; mask < (uint32_t{1} << letters.size()); ++mask) {
        std::string v(name);
        for (size_t bit = 0; bit < letters.size(); ++bit) {
            const char c = UpperChar(v[letters[bit]]);
            v[letters[bit]] = (mask >> bit) & 1 ? static_cast<char>(c - 'A' + 'a') : c;
        }
        variants.push_back(std::move(v));
    }
    std::sort(variants.begin(), variants.end());
    for (std::string& v : variants) {
        if (nameAbsent && v == name) continue;
        if (lstat(JoinHost(hostDir, v).c_str(), &st) == 0) {
            found = std::move(v);
            return Probe::Found;
        }
    }
    return Probe::Absent;
}

// True when a valid 8.3 host name is known to be its own DOS name without
// reading its folder: no name equal to it but for case sorts before it. An
// all upper-case name sorts before all its twins; another is probed.
bool OwnDosName(const std::string& hostDir, const std::string& hostName) {
    if (!HasLowerCase(hostName)) return true;
    std::string first;
    struct stat firstStat, own;
    if (FirstCaseVariant(hostDir, hostName, first, firstStat) != Probe::Found) return false;
    if (first == hostName) return true;
    // A folder that ignores case answers for the entry itself under another
    // spelling; a file with other links might be a real twin.
    return lstat(JoinHost(hostDir, hostName).c_str(), &own) == 0 && own.st_dev == firstStat.st_dev &&
           own.st_ino == firstStat.st_ino && (S_ISDIR(own.st_mode) || own.st_nlink == 1);
}

// The entry a component means in a listing: the first case-insensitive
// match in sorted order, else the entry whose alias it is.
bool FindInListing(const std::vector<NameEntry>& entries, const std::string& component, std::string& hostName) {
    for (const NameEntry& e : entries) {
        if (!e.dos.empty() && EqualNoCase(e.host, component)) {
            hostName = e.host;
            return true;
        }
    }
    if (component.find('~') == std::string::npos) return false;  // every alias has one
    for (const NameEntry& e : entries) {
        if (e.dos != e.host && EqualNoCase(e.dos, component)) {
            hostName = e.host;
            return true;
        }
    }
    return false;
}

}  // namespace

NameMatch LookupHostName(const std::string& hostDir, const std::string& component, std::string& hostName,
                         struct stat& exact, const struct stat* dirStat) {
    if (!IsHostComponent(component)) return NameMatch::None;
    if (lstat(JoinHost(hostDir, component).c_str(), &exact) == 0) {
        hostName = component;
        return NameMatch::Exact;
    }
    // A short name is looked for in its other letter cases one by one; only
    // an alias, or a name with many letters, needs the folder's names.
    struct stat variantStat;
    switch (FirstCaseVariant(hostDir, component, hostName, variantStat, true)) {
        case Probe::Found: return NameMatch::Listed;
        case Probe::Absent:
            if (component.find('~') == std::string::npos) return NameMatch::None;
            break;
        case Probe::TooMany: break;
    }
    // A kept listing answers while the directory is unchanged; a name it
    // lacks may have come since, and is looked for afresh.
    if (const Listing kept = KeptListing(hostDir, dirStat))
        if (FindInListing(*kept, component, hostName)) return NameMatch::Listed;

    // A directory that has settled is named whole and kept. (One that has
    // not, as dirStat may already tell, would not be settled by a later
    // stat either.)
    const struct timespec now = ListingClockNow();
    struct stat dir;
    const bool settled = (!dirStat || MayKeepListing(*dirStat, now)) && stat(hostDir.c_str(), &dir) == 0 &&
                         MayKeepListing(dir, now);
    std::vector<std::string> names;
    int readError = 0;
    if (ReadHostNames(hostDir, names, readError) != 0) return NameMatch::None;
    if (settled && readError == 0 && names.size() <= kMaxKeptEntries) {
        const auto entries = std::make_shared<const std::vector<NameEntry>>(NamedEntries(std::move(names)));
        KeepListing(hostDir, dir, entries);
        return FindInListing(*entries, component, hostName) ? NameMatch::Listed : NameMatch::None;
    }

    // Else the one reading serves both the case-insensitive match (the one
    // that sorts first) and the aliases, worked out only when asked for.
    const std::string* first = nullptr;
    for (const std::string& name : names)
        if (EqualNoCase(name, component) && (!first || name < *first)) first = &name;
    if (first) {
        hostName = *first;
        return NameMatch::Listed;
    }
    if (component.find('~') == std::string::npos || readError != 0) return NameMatch::None;
    return AliasOwner(names, component, hostName) ? NameMatch::Listed : NameMatch::None;
}

std::string DosNameOf(const std::string& hostDir, const std::string& hostName) {
    const auto dosName = [&](const std::vector<NameEntry>& entries, std::string& name) {
        for (const NameEntry& e : entries) {
            if (e.host == hostName) {
                name = e.dos;
                return true;
            }
        }
        return false;
    };
    if (IsValidShortName(hostName) && OwnDosName(hostDir, hostName)) return hostName;
    std::string name;
    // A name missing from a kept listing may have come since.
    if (const Listing kept = KeptListing(hostDir))
        if (dosName(*kept, name)) return name;
    // A valid 8.3 name is its own DOS name unless a name equal to it but for
    // case sorts before it: that question needs the names only, not the
    // aliases of the whole directory. (A settled directory is named whole,
    // and kept for the lookups that follow.)
    struct stat dir;
    const bool settled = stat(hostDir.c_str(), &dir) == 0 && MayKeepListing(dir, ListingClockNow());
    if (!settled && IsValidShortName(hostName)) {
        std::vector<std::string> names;
        int readError = 0;
        if (ReadHostNames(hostDir, names, readError) == 0 && readError == 0) {
            const bool present = std::find(names.begin(), names.end(), hostName) != names.end();
            const bool twinBefore = std::any_of(names.begin(), names.end(), [&](const std::string& other) {
                return other < hostName && EqualNoCase(other, hostName);
            });
            if (present && !twinBefore) return hostName;
        }
    }
    Listing fresh;
    if (FreshListing(hostDir, fresh) != 0 || !dosName(*fresh, name)) return hostName;
    return name;
}

}  // namespace quillery::dos::detail
