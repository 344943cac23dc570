// Fuzzes loading, decoding and listing a macro. The input is loaded once and
// decoded with every combination of the decoder's switches into a sink that
// only counts; one full listing run, in a mode and with switches taken from
// the input's last byte, goes through line assembly, the cross-reference and
// the document start, once word by word and once in runs, and both must give
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/fatal.h"
#include "fuzz_input_file.h"
#include "listing/destinations.h"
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

// Keeps every byte of a listing, whatever operation it comes through.
class KeepingDestination final : public ListingDestination {
public:
    void PrinterText(std::string_view text) override { bytes.append(text); }
    uint16_t FileWrite(const uint8_t* data, size_t count) override { return Keep(data, count); }
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override { return Keep(data, count); }
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override { return Keep(data, count); }

    std::string bytes;

private:
    uint16_t Keep(const uint8_t* data, size_t count) {
        bytes.append(reinterpret_cast<const char*>(data), count);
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
        const LoadedMacro loaded = LoadMacroImage(path);
        if (!loaded.image) return 0;
        // The 32 combinations of the switches in a listing, then the viewer.
        for (unsigned variant = 0; variant <= 32; ++variant) {
            DecodeOptions options;
            options.wordPerfectMode = (variant & 1) != 0;
            options.boldCommands = (variant & 2) != 0;
            options.dotForSpace = (variant & 4) != 0;
            options.genuineTabs = (variant & 8) != 0;
            options.crossReference = (variant & 16) != 0;
            MacroImage image = *loaded.image;
            CountingSink sink;
            MacroDecoder decoder(sink, options, image.prefixInfo.productType);
            decoder.SetLookMode(variant == 32);
            DecodeImage(decoder, image, true, [] { return true; }, [] { return false; });
        }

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
        KeepingDestination inRuns, wordByWord;
        ListRunUi headless;
        WatchingUi watching;
        job.redirect = &inRuns;
        ListRun(job, headless);
        job.redirect = &wordByWord;
        ListRun(job, watching);
        if (inRuns.bytes != wordByWord.bytes) __builtin_trap();
    } catch (const dos::FatalErrorThrown&) {
    }
    return 0;
}
