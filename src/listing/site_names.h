// The names of a published site's files: a safe name for every macro, and
// the macro a command names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// A name that every file system and URL takes as it is: ASCII letters,
// digits, '.', '_' and '-', not starting with a dot, at most 100 bytes, never
// "index.html" (letter case aside). A
// host name that is one already stays itself; any other gets its other bytes
// as '_' and a number made from the whole name, so two names stay two.
std::string SafeFileName(std::string_view hostName);

// The folder of two hexadecimal digits that a safe name's folder goes into,
// the same for the same name (letter case aside) and spread evenly.
std::string SiteShard(std::string_view safeName);

// The safe names of hostNames (in that order), each once: a name that an
// earlier one has already (letter case aside) gets "-2", "-3", ...
std::vector<std::string> SiteFileNames(const std::vector<std::string>& hostNames);

// Finds the macro that a command names ("C:\MACROS\NEXT", "next.wpm"): by its
// file name, letter case aside, else by the name without its extension when
// the command gives none. The index in hostNames, or -1.
class MacroFinder {
public:
    explicit MacroFinder(const std::vector<std::string>& hostNames);
    long Find(std::string_view commandName) const;

private:
    std::vector<std::pair<std::string, long>> byName_;  // upper-case name, index; sorted
    std::vector<std::pair<std::string, long>> byStem_;  // upper-case name without extension
};

}  // namespace quillery
