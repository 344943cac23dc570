// The headless "quillery publish" command.
#include "cli/publish_command.h"

#include <unistd.h>

#include <charconv>
#include <functional>

#include "cli/archive_argument.h"
#include "cli/error_reason.h"
#include "cli/list_command.h"
#include "cli/parallel_work.h"
#include "cli/publish_sources.h"
#include "cli/site_build.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "app/config_location.h"
#include "frame/run_date.h"
#include "listing/html_page.h"
#include "listing/html_text.h"
#include "listing/published_macro.h"
#include "listing/site_assets.h"

namespace quillery {
namespace {

// Two commands share one way from macro files to HTML: CollectMacroSources finds the macros,
// PrepareMacro readies each with the configuration's settings, and pages are made from the
// results. Publishing checks the target folder, prepares the macros in parallel, runs PlanSite on
// the complete set, writes the pages in parallel, and writes the stylesheet, script and index
// last. Each work item stores its result in its own slot of a vector sized beforehand. Once the
// folders exist, failures raise the exit status to 1 while the rest goes on; the single-page
// command stops at the first.
constexpr unsigned kMaxJobs = 256;

struct PublishOptions {
    std::vector<std::string> sources;
    std::string site;
    std::string title = "Macros";
    bool force = false;
    unsigned jobs = 0;  // 0: one per core
};

std::string PublishUsage() {
    return "Usage: quillery publish SOURCE... -o SITE [--title=TEXT] [--force] [--jobs=N]\n"
           "       (-o SITE and --output=SITE are one option)\n"
           "  SOURCE  a folder (its macros) or a macro file; SITE  the site's folder\n";
}

// Fills o from the parsed arguments, or returns false with error set. The tests for missing
// sources and a missing site come after the loop, since options and operands may be given in any
// order.
bool ParsePublishOptions(const ParsedArguments& parsed, PublishOptions& o, std::string& error) {
    for (const GivenOption& option : parsed.options) {
        if (option.name == "--output") {
            if (option.value.empty()) {
                error = "-o needs the site's folder";
                return false;
            }
            o.site = option.value;
        } else if (option.name == "--force") {
            o.force = true;
        } else if (option.name == "--title") {
            o.title = option.value;
        } else if (option.name == "--jobs") {
            const std::string_view value = option.value;
            unsigned jobs = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), jobs);
            // The end test refuses trailing text: "8x" parses as 8 but stops before the x. Zero is
            // refused too, because jobs == 0 in the options means that no number was given. A
            // value too large for unsigned comes back as an error in ec.
            if (ec != std::errc() || end != value.data() + value.size() || jobs == 0 || jobs > kMaxJobs) {
                error = "--jobs takes a number from 1 to " + std::to_string(kMaxJobs);
                return false;
            }
            o.jobs = jobs;
        }
    }
    o.sources = parsed.operands;
    if (o.sources.empty()) {
        error = "no macro or folder given";
        return false;
    }
    if (o.site.empty()) {
        error = "no site folder given (-o SITE)";
        return false;
    }
    return true;
}

// The listing settings of the configuration, for this run.
PublishSettings SettingsOfConfiguration(bool downloads) {
    PublishSettings publish;
    publish.settings = LoadProgramConfig();
    publish.runDate = BuildRunDateText(ProgramNow());
    publish.downloads = downloads;
    return publish;
}

// A progress line on a terminal, rewritten in place.
std::function<void(size_t)> ProgressLine(std::FILE* progress, const char* what, size_t total) {
    // Captures by value because the returned function outlives this call; what is kept as a bare
    // pointer, so it must stay valid, as a string literal does. A null progress makes every call
    // do nothing.
    return [=](size_t done) {
        if (!progress) return;
        std::fprintf(progress, "\r%s %s of %s", what, GroupedNumber(done).c_str(), GroupedNumber(total).c_str());
        // ParallelWork ends with a call for the full count, so the line is erased before messages
        // are printed on the same terminal.
        if (done == total) std::fputs("\r\033[K", progress);
        std::fflush(progress);
    };
}

}  // namespace

int RunPublishCommand(const std::vector<std::string>& args) {
    return RunPublishCommand(args, stdout, stderr, ::isatty(STDERR_FILENO) ? stderr : nullptr);
}

int RunPublishCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err, std::FILE* progress) {
    const ParsedArguments parsed = ParseArguments(
        args, {{"--output", "-o", true}, {"--force"}, {"--title", {}, true}, {"--jobs", {}, true}});
    if (parsed.help) return AnswerHelp(out, PublishUsage());
    if (!parsed.Ok()) return BadUsage(err, "quillery publish", parsed.problem);
    PublishOptions options;
    std::string error;
    if (!ParsePublishOptions(parsed, options, error)) return BadUsage(err, "quillery publish", error);
    Site site;
    site.title = options.title;
    if (const uint16_t pathError = CommandLinePath(options.site, site.folder); pathError != dos::kOk) {
        std::fprintf(err, "quillery publish: %s: %s\n", options.site.c_str(), ErrorReason(pathError).c_str());
        return 1;
    }
    // An existing file is refused even with --force; an existing folder is accepted only with it.
    // Both tests run before sources are collected or anything is written.
    if (dos::FileExists(site.folder) || dos::IsDirectory(site.folder)) {
        if (!dos::IsDirectory(site.folder)) {
            std::fprintf(err, "quillery publish: %s exists and is not a folder\n", options.site.c_str());
            return 1;
        }
        if (!options.force) {
            std::fprintf(err, "quillery publish: %s exists; --force publishes into it\n", options.site.c_str());
            return 1;
        }
    }
    int status = 0;
    std::vector<std::string> problems;
    site.sources = CollectMacroSources(options.sources, problems);
    // A source that cannot be collected does not stop the run: the others are still published, and
    // the exit status becomes 1.
    for (const std::string& problem : problems) std::fprintf(err, "quillery: %s\n", problem.c_str());
    if (!problems.empty()) status = 1;

    std::string where;
    // On failure where names the folder that could not be made, which need not be the site folder
    // itself.
    if (const uint16_t folderError = MakeSiteFolders(site.folder, where)) {
        std::fprintf(err, "quillery publish: cannot make %s: %s\n", where.c_str(), FileErrorReason(folderError, where).c_str());
        return 1;
    }
    // Ends the folder without a backslash whether or not one was typed, since the file paths below
    // add their own: C:\SITE and "index.html" give C:\SITE\index.html.
    site.folder = dos::AddBackslash(site.folder);
    site.folder.pop_back();

    const PublishSettings publish = SettingsOfConfiguration(true);
    const unsigned jobs = options.jobs != 0 ? options.jobs : CoreCount();
    // Sized before the threads start: each worker assigns only element i, and growing the vector
    // meanwhile would move the elements under the others.
    site.macros.resize(site.sources.size());
    ParallelWork(
        site.sources.size(), jobs, [&](size_t i) { site.macros[i] = PrepareMacro(site.sources[i], publish); },
        ProgressLine(progress, "read", site.sources.size()));
    // Needs every macro prepared, which holds because ParallelWork returns only after its threads
    // are joined. It must also come before pageMembers is read for the second pass.
    PlanSite(site);

    const std::vector<size_t>& pages = site.pageMembers;
    // One slot for each page, indexed by its place p in pages and not by the macro's own index. An
    // empty string means the page was published.
    std::vector<std::string> failures(pages.size());
    ParallelWork(
        pages.size(), jobs, [&](size_t p) { failures[p] = PublishMember(site, pages[p]); },
        ProgressLine(progress, "published", pages.size()));

    // Reported after both passes, so messages do not mix with the progress line and their order
    // does not depend on how the threads ran. The members are indexes that serve both macros and
    // sources.
    for (size_t m = 0; m < site.members.size(); ++m) {
        const size_t i = site.members[m];
        if (Readable(site.macros[i])) continue;
        std::fprintf(err, "quillery: %s: %s\n", site.sources[i].hostName.c_str(),
                     ProblemOf(site.macros[i], site.sources[i]).c_str());
        status = 1;
    }
    for (const std::string& failure : failures) {
        if (failure.empty()) continue;
        std::fprintf(err, "quillery publish: %s\n", failure.c_str());
        status = 1;
    }
    const struct {
        std::string name;
        std::string bytes;
    } shared[] = {
        {std::string(kSiteStylesheetName), std::string(SiteStylesheet())},
        {std::string(kSiteScriptName), std::string(SiteScript())},
        {"index.html", RenderSiteIndex(site.title, IndexRows(site))},
    };
    // A file that cannot be written does not keep the remaining ones from being tried.
    for (const auto& file : shared) {
        const std::string path = site.folder + "\\" + file.name;
        if (const uint16_t writeError = WriteSiteFile(path, file.bytes)) {
            std::fprintf(err, "quillery publish: cannot write %s: %s\n", path.c_str(),
                         FileErrorReason(writeError, path).c_str());
            status = 1;
        }
    }
    if (ReportArchiveProblems(err, "quillery publish")) status = 1;
    return status;
}

// Returns 2 for bad usage or an operand that is not a macro file, and 1 when collecting, reading
// or writing fails.
int RunHtmlPageCommand(const ParsedArguments& parsed, std::FILE* out, std::FILE* err) {
    for (const GivenOption& option : parsed.options) {
        if (option.name != "--mode")
            return BadUsage(err, "quillery list", "--mode=html takes no other option (" + option.name + ")");
    }
    const std::vector<std::string>& macros = parsed.operands;
    if (macros.size() != 1) return BadUsage(err, "quillery list", "--mode=html writes the page of one macro");
    std::vector<std::string> problems;
    const std::vector<MacroSource> sources = CollectMacroSources(macros, problems);
    // A folder is refused even when it holds exactly one macro, because its entries are not marked
    // named. That case and an empty folder leave problems empty, hence the text of its own and
    // status 2.
    if (!problems.empty() || sources.size() != 1 || !sources[0].named) {
        std::fprintf(err, "quillery: %s: %s\n", macros[0].c_str(),
                     problems.empty() ? "not a macro file" : problems[0].c_str());
        return problems.empty() ? 2 : 1;
    }
    const PublishedMacro macro = PrepareMacro(sources[0], SettingsOfConfiguration(false));
    if (!Readable(macro)) {
        std::fprintf(err, "quillery: %s: %s\n", macros[0].c_str(), ProblemOf(macro, sources[0]).c_str());
        return 1;
    }
    const std::string page = RenderMacroPage(macro.facts, macro.listing, PageLinks{});
    // The flush brings out a write error still hidden by buffering, such as a full disk, before
    // success is returned.
    if (std::fwrite(page.data(), 1, page.size(), out) != page.size() || std::fflush(out) != 0) {
        std::fprintf(err, "quillery list: writing to standard output failed\n");
        return 1;
    }
    return 0;
}

}  // namespace quillery
