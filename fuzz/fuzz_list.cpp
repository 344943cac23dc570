// Fuzzes loading, decoding and listing a macro: the listing run, in a mode
// and with switches taken from the input's last byte, through line assembly,
// the cross-reference and the document start, once word by word and once in
// runs of characters, into destinations that only hash what they get (both
// must get the same bytes); and the viewer's decoding of the loaded image
// into a sink that only counts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/fatal.h"
#include "fuzz_input_file.h"
#include "listing/list_run.h"
#include "macro/decoder.h"
#include "macro/macro_image.h"

namespace {

using namespace quillery;

// A DecodeSink that keeps only counts, with the listing line's capacity.
class CountingSink final : public DecodeSink {
public:
    void AppendText(std::string_view text) override { Add(text.size()); }
    void AppendByte(uint8_t) override { Add(1); }
    void FlushIfLong() override {
        if (length_ > 200) length_ = 0;
    }
    void EndListingLine() override {
        length_ = 0;
        tabStopIndex_ = 1;
        ++lineNumber_;
    }
    void ViewerLineEnd() override { EndListingLine(); }
    void ClearLine() override { length_ = 0; }
    uint16_t TabStopIndex() const override { return tabStopIndex_; }
    void SetTabStopIndex(uint16_t index) override { tabStopIndex_ = index; }
    int32_t ListingLineNumber() const override { return lineNumber_; }
    void SetListingLineNumber(int32_t line) override { lineNumber_ = line; }
    void XrefAdd(std::string_view name, char, uint16_t) override { bytes_ += name.size(); }

private:
    void Add(size_t n) {
        bytes_ += n;
        length_ = length_ + n > 255 ? n : length_ + n;
    }

    size_t bytes_ = 0;
    size_t length_ = 0;
    uint16_t tabStopIndex_ = 1;
    int32_t lineNumber_ = 1;
};

// Hashes every byte of a listing, whatever operation it comes through.
class HashingDestination final : public ListingDestination {
public:
    void PrinterText(std::string_view text) override { Hash(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
    uint16_t FileWrite(const uint8_t* data, size_t count) override { return Hash(data, count); }
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override { return Hash(data, count); }
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override { return Hash(data, count); }

    uint64_t hash = 1469598103934665603u;  // FNV-1a
    size_t bytes = 0;

private:
    uint16_t Hash(const uint8_t* data, size_t count) {
        for (size_t i = 0; i < count; ++i) hash = (hash ^ data[i]) * 1099511628211u;
        bytes += count;
        return 0;
    }
};

// A run whose ui watches the keyboard, so that it decodes word by word.
class WatchingUi final : public ListRunUi {
public:
    bool WatchesKeyboard() const override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteInput(data, size);
    try {
        const uint8_t choice = size > 0 ? data[size - 1] : 0;
        ListJob job;
        job.InputFileName = path;
        job.OutputFileName = fuzz::SiblingPath("OUTPUT.LST");
        job.runDate = "Sunday, December  5, 1993  9:05 am";
        job.settings.outputMode = static_cast<OutputMode>(choice % 6);
        job.settings.lineNumbers = (choice & 0x08) != 0;
        job.settings.boldCommands = (choice & 0x10) != 0;
        job.settings.dotForSpace = (choice & 0x20) != 0;
        job.settings.genuineTabs = (choice & 0x40) != 0;
        job.settings.crossReference = (choice & 0x80) != 0;
        job.settings.tabSet = static_cast<uint8_t>((choice & 0x08) != 0 ? 1 : 2);
        HashingDestination inRuns, wordByWord;
        ListRunUi headless;
        WatchingUi watching;
        job.redirect = &inRuns;
        if (ListRun(job, headless).result == ListRunResult::LoadFailed) return 0;
        job.redirect = &wordByWord;
        ListRun(job, watching);
        if (inRuns.hash != wordByWord.hash || inRuns.bytes != wordByWord.bytes) __builtin_trap();

        LoadedMacro loaded = LoadMacroImage(path);
        if (!loaded.image) return 0;
        MacroImage& image = *loaded.image;
        CountingSink sink;
        DecodeOptions options;
        options.dotForSpace = job.settings.dotForSpace;
        MacroDecoder viewer(sink, options, image.prefixInfo.productType);
        viewer.SetLookMode(true);
        while (image.WordRemains()) viewer.DecodeLines(image, 24);
    } catch (const dos::FatalErrorThrown&) {
    }
    return 0;
}
