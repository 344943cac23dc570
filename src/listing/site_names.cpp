// The names of a published site's files.
#include "listing/site_names.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_set>

namespace quillery {
namespace {

// Turns host file names into names fit for a site's files and folders, and finds the macro a
// command refers to. SiteFileNames runs each name through SafeFileName and then settles clashes,
// while MacroFinder works on the host names themselves through two sorted tables. Both compare
// names in upper case, for ASCII letters only. Indexes returned by the finder count in the list it
// was built from.
constexpr size_t kMaxSafeLength = 100;

bool IsSafeByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

uint32_t NameHash(std::string_view text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string Stem(std::string_view name) {
    // Only the last dot counts: "A.B.WPM" gives "A.B", and ".WPM" stays whole because its only dot
    // comes first.
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

void Insert(std::vector<std::pair<std::string, long>>& table, std::string key, long index) {
    table.emplace_back(std::move(key), index);
}

long Lookup(const std::vector<std::pair<std::string, long>>& table, const std::string& key) {
    // Stored indexes start at 0, so a pair with -1 sorts before every entry of the same key, and
    // the search lands on the first of them.
    const auto at = std::lower_bound(table.begin(), table.end(), std::make_pair(key, long{-1}));
    return at != table.end() && at->first == key ? at->second : -1;
}

}  // namespace

std::string SafeFileName(std::string_view hostName) {
    // index.html is the name of a macro's page beside it.
    const bool safe = !hostName.empty() && hostName.size() <= kMaxSafeLength && hostName[0] != '.' &&
                      std::all_of(hostName.begin(), hostName.end(), IsSafeByte) && Upper(hostName) != "INDEX.HTML";
    if (safe) return std::string(hostName);
    std::string out;
    // 91 bytes of the name plus the 9 of the suffix, a dash and eight digits, make the limit of
    // 100.
    for (const char c : hostName.substr(0, kMaxSafeLength - 9)) out += IsSafeByte(c) ? c : '_';
    if (!out.empty() && out[0] == '.') out[0] = '_';
    char hash[10];
    // The hash covers the whole host name, so names that differ only in replaced or cut-off bytes
    // normally still come out different.
    std::snprintf(hash, sizeof hash, "-%08x", static_cast<unsigned>(NameHash(hostName)));
    return out + hash;
}

std::string SiteShard(std::string_view safeName) {
    char shard[3];
    // Hashing the upper-case form puts "Next.wpm" and "NEXT.WPM" in the same folder; the low 8
    // bits make two digits.
    std::snprintf(shard, sizeof shard, "%02x", static_cast<unsigned>(NameHash(Upper(safeName)) & 0xFF));
    return shard;
}

std::vector<std::string> SiteFileNames(const std::vector<std::string>& hostNames) {
    std::vector<std::string> names;
    std::unordered_set<std::string> taken;
    for (const std::string& host : hostNames) {
        const std::string base = SafeFileName(host);
        std::string name = base;
        // insert fails when the upper-case name is taken, so "A.WPM" followed by "a.wpm" gives the
        // second "a.wpm-2". Each new try is entered as well, so a later name cannot take it.
        for (int n = 2; !taken.insert(Upper(name)).second; ++n) name = base + "-" + std::to_string(n);
        names.push_back(std::move(name));
    }
    return names;
}

MacroFinder::MacroFinder(const std::vector<std::string>& hostNames) {
    for (size_t i = 0; i < hostNames.size(); ++i) {
        const std::string upper = Upper(hostNames[i]);
        Insert(byName_, upper, static_cast<long>(i));
        Insert(byStem_, Stem(upper), static_cast<long>(i));
    }
    // The first of equal names wins: stable sort keeps the given order.
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Lookup's binary search needs both tables in key order.
    std::stable_sort(byName_.begin(), byName_.end(), byKey);
    std::stable_sort(byStem_.begin(), byStem_.end(), byKey);
}

long MacroFinder::Find(std::string_view commandName) const {
    // "C:\MACROS\NEXT" is cut to "NEXT"; a path that ends in a separator leaves nothing and finds
    // no macro.
    const size_t cut = commandName.find_last_of("\\/:");
    std::string_view name = cut == std::string_view::npos ? commandName : commandName.substr(cut + 1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (name.empty()) return -1;
    const std::string upper = Upper(name);
    if (const long found = Lookup(byName_, upper); found >= 0) return found;
    // An extension that was given must match: "NEXT.TXT" does not fall back to NEXT.WPM, but
    // "NEXT" does.
    if (upper.find('.') != std::string::npos) return -1;
    return Lookup(byStem_, upper);
}

}  // namespace quillery
