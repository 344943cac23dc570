// Building a published site: where each macro goes (a folder of its own,
// with a safe name), which macros start which, and writing a macro's folder
// and the index rows. The macros are values made beforehand; writing one
// macro's folder touches nothing of another's, so many can be written at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listing/published_macro.h"
#include "listing/site_index.h"
#include "listing/site_names.h"

namespace quillery {

// The published macros and their places in the site.
struct Site {
    std::string folder;  // DOS path
    std::string title;
    std::vector<MacroSource> sources;
    std::vector<PublishedMacro> macros;
    std::vector<size_t> members;          // indexes of the macros in the site (readable or not)
    std::vector<std::string> safeNames;   // by member
    std::vector<std::string> shards;      // by member: the folder in macros/ that holds its folder
    std::vector<long> memberOf;           // by macro: its member number, or -1
    std::vector<std::vector<size_t>> startedBy;  // by member: the members that start it
    std::vector<size_t> pageMembers;      // the members with a page (readable), in order
    std::optional<MacroFinder> finder;    // finds a started macro among pageMembers
};

// Why a macro cannot be published, in words.
std::string ProblemOf(const PublishedMacro& macro, const MacroSource& source);
bool Readable(const PublishedMacro& macro);

// Writes a file of the site whole (beside its name, then put in place); 0 or the DOS error.
uint16_t WriteSiteFile(const std::string& dosPath, std::string_view bytes);
// The site's folder and the folder of the macros, made where missing. 0 or
// the DOS error, with where it failed.
uint16_t MakeSiteFolders(const std::string& site, std::string& where);

// Fills in the members of the site from its macros: their safe names and
// shards, the pages, and who starts whom.
void PlanSite(Site& site);
// Writes one member's folder: its page and its three files; the first
// failure in words, or empty.
std::string PublishMember(const Site& site, size_t member);
// The rows of the index, one per member.
std::vector<IndexRow> IndexRows(const Site& site);

}  // namespace quillery
