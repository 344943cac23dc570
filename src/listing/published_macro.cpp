// One macro made ready for a web site.
#include "listing/published_macro.h"

#include "dos/dos.h"
#include "listing/list_run.h"
#include "listing/memory_destination.h"
#include "macro/description.h"
#include "macro/macro_image.h"
#include "macro/prefix.h"

namespace quillery {
namespace {

// Reads one macro file into memory, checks its prefix, collects its facts and decodes it to HTML,
// then, when downloads are wanted, runs the listing twice more with memory as its destination. One
// open file serves every stage. The first stage that fails ends the work: a DOS failure is left in
// error, an unsuitable or unloadable macro is described in problem, and what was filled before
// stays in the result.
constexpr uint8_t kMacroFileType = 1;

// No screen: nothing is shown or asked.
class QuietRunUi final : public ListRunUi {};

// The listing of the open macro in mode, or false.
bool ListTo(dos::File& file, size_t size, const MacroSource& source, const PublishSettings& publish, OutputMode mode,
            std::string& out) {
    MemoryDestination memory;
    QuietRunUi ui;
    ListJob job;
    job.InputFileName = source.dosPath;
    job.inputFile = &file;
    job.inputFileSize = static_cast<uint32_t>(size);
    job.settings = publish.settings;
    job.settings.outputMode = mode;
    job.runDate = publish.runDate;
    // With redirect set the run writes no output file and no clipboard, so OutputFileName and
    // clipboard can stay unset.
    job.redirect = &memory;
    job.utf8Text = mode == OutputMode::DosText;
    // out is assigned only after a complete listing, so a failed run leaves it as it was.
    if (ListRun(job, ui).result != ListRunResult::Listed) return false;
    out = std::move(memory.bytes);
    return true;
}

}  // namespace

PublishedMacro PrepareMacro(const MacroSource& source, const PublishSettings& publish) {
    PublishedMacro macro;
    macro.facts.name = source.hostName;
    macro.facts.dosTime = source.dosTime;
    dos::File file;
    uint32_t size = 0;
    size_t got = 0;
    macro.error = file.Open(source.dosPath, dos::OpenMode::Read);
    if (macro.error == dos::kOk) macro.error = file.Size(size);
    if (macro.error == dos::kOk) {
        macro.original.resize(size);
        macro.error = file.ReadAt(0, macro.original.data(), macro.original.size(), got);
    }
    if (macro.error != dos::kOk) return macro;
    // Cuts the buffer to the bytes really read: if Size gave 1000 and the read 900, the 100 zero
    // bytes added by resize would otherwise be published. From here on got is the size.
    macro.original.resize(got);
    macro.facts.size = static_cast<uint32_t>(got);
    const auto* bytes = reinterpret_cast<const uint8_t*>(macro.original.data());
    if (!IsWordPerfectPrefix(bytes, got)) {
        // Only a file that was not named is marked notAMacro; problem is set either way.
        macro.notAMacro = !source.named;
        macro.problem = "not a WordPerfect file";
        return macro;
    }
    const PrefixFields prefix = ParsePrefix(bytes, got);
    if (prefix.fileType != kMacroFileType) {
        macro.notAMacro = !source.named;
        macro.problem = "a WordPerfect file of type " + std::to_string(prefix.fileType) + ", not a macro";
        return macro;
    }
    SplitVersionText(VersionText(prefix), macro.facts);
    const MacroDescription description = ReadDescriptionOf(file, source.dosPath);
    macro.facts.description = description.text;

    LoadedMacro loaded = LoadMacroImageOf(file, static_cast<uint32_t>(got), source.dosPath);
    if (!loaded.image) {
        macro.problem = loaded.failure.empty() ? std::string("it cannot be loaded") : loaded.failure;
        return macro;
    }
    macro.listing = DecodeHtmlListing(*loaded.image, {publish.settings.dotForSpace, publish.settings.genuineTabs});
    // The || stops at the first failure, so no document is tried after a failed text listing; the
    // HTML listing is kept in both cases.
    if (publish.downloads && (!ListTo(file, got, source, publish, OutputMode::DosText, macro.textListing) ||
                              !ListTo(file, got, source, publish, OutputMode::WPDoc, macro.documentListing))) {
        macro.problem = "it cannot be listed";
    }
    return macro;
}

}  // namespace quillery
