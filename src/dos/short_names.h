// DOS 8.3 names for host directory entries: which host names are valid DOS
// names, the generated aliases for the others, and looking a DOS name up in a
// host directory.
#pragma once

#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <string_view>
#include <vector>

namespace quillery::dos::detail {

// A host directory and a name in it.
inline std::string JoinHost(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// ASCII upper case; other bytes unchanged.
std::string UpperAscii(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);

// True when the name is a DOS 8.3 name: 1-8 characters, optionally a full stop
// and 1-3 more, only characters DOS allows in names (letter case irrelevant).
bool IsValidShortName(std::string_view name);
// True when the name may be given to a new file or directory: not empty, not
// "." or "..", and free of wildcards, path separators, control characters and
// the other characters DOS refuses.
bool IsCreatableName(std::string_view name);

struct NameEntry {
    std::string host;  // the name on the host
    std::string dos;   // the 8.3 name DOS shows for it
};

// The entries of a host directory ("." and ".." left out), sorted by host
// name, each with its DOS name: the host name itself when it is a valid 8.3
// name that no earlier (sorted) entry already bears in another letter case,
// else an alias. Returns an errno value, 0 on success.
int ListDirectoryNames(const std::string& hostDir, std::vector<NameEntry>& entries);

// The entries of a directory's host names (in any order), sorted by host
// name, each with its DOS name, as ListDirectoryNames gives them; a name
// whose alias family has no alias left (tens of thousands of long names
// alike in their first letters and extension) has an empty DOS name, and
// ListDirectoryNames leaves it out, as DOS would.
std::vector<NameEntry> NamedEntries(std::vector<std::string> names);
// The host name among a directory's names (in any order) whose DOS name, as
// NamedEntries gives it, is the alias component (letter case aside); worked
// out for the names that could bear that alias only. False when none has it.
bool AliasOwner(const std::vector<std::string>& names, std::string_view component, std::string& hostName);

// The extensions a host name's DOS name may bear: its own, upper-cased, when
// it is a valid 8.3 name, and that of its aliases (both that one otherwise). Names
// whose extensions differ never share an alias family or take each other's
// alias.
struct DosExtensions {
    std::string plain;
    std::string alias;
};
DosExtensions DosExtensionsOf(std::string_view hostName);

// The alias a host name gets before collisions are settled: up to four
// characters of its name, "~", three characters from a hash of the whole
// host name, and up to three characters of its extension ("LONG~K3Z.WPM").
// probe selects the next candidate when an earlier one is taken.
std::string AliasCandidate(std::string_view hostName, uint32_t probe);

// True when a DOS name component can name a host entry: not empty, not "."
// or "..", without "/" or NUL.
bool IsHostComponent(std::string_view component);

// How a DOS name component was found in a host directory.
enum class NameMatch : uint8_t {
    None,    // no entry answers to it
    Exact,   // it is the host name itself
    Listed,  // a case-insensitive match or an alias, found in the directory's names
};

// Finds the host entry a DOS name component means in a host directory: an
// exact host name first, then the first case-insensitive match in sorted
// order, then a generated alias. For an exact match, exact receives the
// entry's lstat. dirStat, when given, is the stat of hostDir just taken.
NameMatch LookupHostName(const std::string& hostDir, const std::string& component, std::string& hostName,
                         struct stat& exact, const struct stat* dirStat = nullptr);
// The DOS name of an existing host entry; the host name itself when the
// directory cannot be read or the entry is not found.
std::string DosNameOf(const std::string& hostDir, const std::string& hostName);

}  // namespace quillery::dos::detail
