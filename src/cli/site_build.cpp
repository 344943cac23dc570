// Building a published site: the place of every macro in it, and writing
// a macro's folder.
#include "cli/site_build.h"

#include <algorithm>

#include "cli/error_reason.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/replacing_write.h"
#include "listing/html_page.h"
#include "listing/site_names.h"

namespace quillery {
namespace {

// Each macro has a folder of its own, macros/SHARD/NAME: its page
// (index.html), the macro under its safe name and its two listings beside it.
// The shards keep every folder small, so the name lookups of the writes stay
// short however large the collection.
constexpr const char* kMacrosFolder = "macros";
constexpr const char* kPageName = "index.html";

// Makes the folder unless it is one already; 0 or the DOS error.
uint16_t MakeFolder(const std::string& folder) {
    const uint16_t error = dos::MakeDirectory(folder);
    return error == dos::kOk || dos::IsDirectory(folder) ? uint16_t{dos::kOk} : error;
}

// The page of a member seen from another member's page.
std::string SiblingPage(const Site& site, size_t member) {
    return "../../" + site.shards[member] + "/" + site.safeNames[member] + "/" + kPageName;
}

// The page of the macro a command names, seen from another page; or empty.
std::string PageOf(const Site& site, std::string_view name) {
    const long found = site.finder->Find(name);
    return found < 0 ? std::string() : SiblingPage(site, site.pageMembers[static_cast<size_t>(found)]);
}

}  // namespace

std::string ProblemOf(const PublishedMacro& macro, const MacroSource& source) {
    return macro.error != dos::kOk ? FileErrorReason(macro.error, source.dosPath) : macro.problem;
}

uint16_t WriteSiteFile(const std::string& dosPath, std::string_view bytes) {
    dos::ReplacingWrite write;
    if (const uint16_t error = write.Begin(dosPath, dos::LinkAtTarget::Replace)) return error;
    if (const uint16_t error = write.Write(bytes.data(), bytes.size())) return error;
    return write.Commit();
}

// The site's folder and the folder of the macros, made where missing. 0 or
// the DOS error, with where it failed.
uint16_t MakeSiteFolders(const std::string& site, std::string& where) {
    for (const std::string& folder : {site, site + "\\" + kMacrosFolder}) {
        where = folder;
        if (const uint16_t error = MakeFolder(folder)) return error;
    }
    return dos::kOk;
}


bool Readable(const PublishedMacro& macro) { return macro.error == dos::kOk && macro.problem.empty(); }

void PlanSite(Site& site) {
    site.memberOf.assign(site.macros.size(), -1);
    std::vector<std::string> names;
    for (size_t i = 0; i < site.macros.size(); ++i) {
        if (site.macros[i].notAMacro) continue;
        site.memberOf[i] = static_cast<long>(site.members.size());
        site.members.push_back(i);
        names.push_back(site.sources[i].hostName);
    }
    site.safeNames = SiteFileNames(names);
    for (const std::string& safe : site.safeNames) site.shards.push_back(SiteShard(safe));
    std::vector<std::string> pageNames;
    for (size_t m = 0; m < site.members.size(); ++m) {
        if (!Readable(site.macros[site.members[m]])) continue;
        pageNames.push_back(names[m]);
        site.pageMembers.push_back(m);
    }
    site.finder.emplace(pageNames);
    site.startedBy.assign(site.members.size(), {});
    for (const size_t m : site.pageMembers) {
        for (const std::string& started : site.macros[site.members[m]].listing.startedMacros) {
            const long found = site.finder->Find(started);
            if (found < 0) continue;
            std::vector<size_t>& by = site.startedBy[site.pageMembers[static_cast<size_t>(found)]];
            // Members come in order, so each appears once, in order.
            if (by.empty() || by.back() != m) by.push_back(m);
        }
    }
}

// Writes one member's page and its three files; the first failure in words, or empty.
std::string PublishMember(const Site& site, size_t member) {
    const PublishedMacro& macro = site.macros[site.members[member]];
    const std::string& safe = site.safeNames[member];
    PageLinks links;
    links.inSite = true;
    links.siteTitle = site.title;
    links.assets = "../../../";
    links.indexHref = "../../../index.html";
    links.originalHref = safe;
    links.textHref = safe + ".txt";
    links.documentHref = safe + ".wpd";
    links.pageOf = [&](std::string_view name) { return PageOf(site, name); };
    for (const size_t by : site.startedBy[member])
        links.startedBy.push_back(SiteLink{site.sources[site.members[by]].hostName, SiblingPage(site, by)});

    const std::string shard = site.folder + "\\" + kMacrosFolder + "\\" + site.shards[member];
    const std::string folder = shard + "\\" + safe;
    for (const std::string& made : {shard, folder}) {
        if (const uint16_t error = MakeFolder(made)) return "cannot make " + made + ": " + FileErrorReason(error, made);
    }
    const std::string page = RenderMacroPage(macro.facts, macro.listing, links);
    const struct {
        std::string path;
        std::string_view bytes;
    } files[] = {
        {folder + "\\" + safe, macro.original},
        {folder + "\\" + safe + ".txt", macro.textListing},
        {folder + "\\" + safe + ".wpd", macro.documentListing},
        {folder + "\\" + kPageName, page},
    };
    for (const auto& file : files) {
        if (const uint16_t error = WriteSiteFile(file.path, file.bytes))
            return "cannot write " + file.path + ": " + FileErrorReason(error, file.path);
    }
    return {};
}

std::vector<IndexRow> IndexRows(const Site& site) {
    std::vector<IndexRow> rows;
    for (size_t m = 0; m < site.members.size(); ++m) {
        const size_t i = site.members[m];
        IndexRow row;
        row.facts = site.macros[i].facts;
        if (Readable(site.macros[i]))
            row.pageHref = std::string(kMacrosFolder) + "/" + site.shards[m] + "/" + site.safeNames[m] + "/" + kPageName;
        else
            row.problem = ProblemOf(site.macros[i], site.sources[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace quillery
