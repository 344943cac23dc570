// The web page listing: a decode sink that keeps the kind of each run.
#include "listing/html_listing.h"

#include <string_view>

#include "listing/xref.h"
#include "macro/decode_sink.h"
#include "macro/decoder.h"
#include "macro/wp_codes.h"

namespace quillery {
namespace {

using wp::kCommandClass, wp::kLastCharsetClass, wp::kVariableClass;
constexpr uint8_t kTilde = '~';

// The kind of what the word at word appends: its class tells, and a name that
// a command captures (what stands between the command and its ~) takes the
// capture's kind.
RunKind KindOf(const uint8_t* word, const VariableCaptureState& capture) {
    // A word's first byte is its code and its second its class.
    const uint8_t code = word[0];
    const uint8_t wordClass = word[1];
    if (wordClass <= kLastCharsetClass) {
        // The ~ that ends a captured name is plain text, so the name's run stops before it. While
        // a 'V' capture is active, the letter A gives Variable and the closing ~ gives Text.
        if (!capture.captureActive || (wordClass == 0 && code == kTilde)) return RunKind::Text;
        switch (capture.captureKind) {
            case 'V': return RunKind::Variable;
            case 'L': return RunKind::Label;
            default: return RunKind::MacroName;
        }
    }
    if (wordClass == kCommandClass) return RunKind::Command;
    if (wordClass == kVariableClass) return RunKind::Variable;
    return RunKind::Key;
}

// Gathers the decoder's output into lines of runs. The decode loop sets the kind before each word,
// and every text or byte appended until the next word joins a run of that kind. Cross-reference
// entries collect in a tree alongside and are copied out by Finish, which must be called once
// after the last word.
class HtmlListingSink final : public DecodeSink {
public:
    explicit HtmlListingSink(HtmlListing& out) : out_(out) {}

    void SetKind(RunKind kind) { kind_ = kind; }
    void Finish() {
        // A last line without a line end of its own is still listed.
        if (!line_.runs.empty()) EndListingLine();
        xref_.ForEachInOrder([&](const XrefEntry& entry) {
            HtmlXrefRow row;
            row.kind = static_cast<char>(entry.kind);
            row.name = entry.key.substr(1);
            // The walk ends at the last reference itself and does not rely on a null next pointer.
            for (const LineRef* ref = entry.lines.First(); ref; ref = ref == entry.lines.Last() ? nullptr : ref->next.get())
                row.lines.push_back(ref->line);
            out_.xref.push_back(std::move(row));
        });
    }

    void AppendText(std::string_view text) override {
        // An empty text must not open a run, or Finish would take the line for one with content.
        if (text.empty()) return;
        Run().text.append(text);
    }
    void AppendByte(uint8_t b) override { Run().text.push_back(static_cast<char>(b)); }
    // Lines are held whole in memory until they end, so a long one needs no early flush.
    void FlushIfLong() override {}
    void EndListingLine() override {
        out_.lines.push_back(std::move(line_));
        line_ = HtmlLine{};
        ++lineNumber_;
        tabStop_ = 1;
    }
    void ViewerLineEnd() override { EndListingLine(); }
    // Drops the line's runs without counting a line.
    void ClearLine() override { line_ = HtmlLine{}; }
    uint16_t TabStopIndex() const override { return tabStop_; }
    void SetTabStopIndex(uint16_t index) override { tabStop_ = index; }
    int32_t ListingLineNumber() const override { return lineNumber_; }
    void SetListingLineNumber(int32_t line) override { lineNumber_ = line; }
    void XrefAdd(std::string_view name, char kind, uint16_t line) override {
        xref_.Add(name, static_cast<uint8_t>(kind), line);
        if (kind != 'F') return;
        // The name's first character is not part of the macro's file name, so name must hold at
        // least one character.
        const std::string target(name.substr(1));
        out_.startedMacros.push_back(target);
        // The name's run is the last macro-name run written.
        for (auto run = line_.runs.rbegin(); run != line_.runs.rend(); ++run) {
            if (run->kind == RunKind::MacroName) {
                run->target = target;
                return;
            }
        }
    }

private:
    ListingRun& Run() {
        // A run that already has a target is closed: further macro-name text gets its own run, so
        // two names on one line do not share a link.
        if (line_.runs.empty() || line_.runs.back().kind != kind_ || !line_.runs.back().target.empty())
            line_.runs.push_back(ListingRun{kind_, {}, {}});
        return line_.runs.back();
    }

    HtmlListing& out_;
    HtmlLine line_;
    XrefTree xref_;
    RunKind kind_ = RunKind::Text;
    int32_t lineNumber_ = 1;
    uint16_t tabStop_ = 1;
};

}  // namespace

HtmlListing DecodeHtmlListing(MacroImage& image, const HtmlListingOptions& options) {
    HtmlListing listing;
    HtmlListingSink sink(listing);
    DecodeOptions decodeOptions;
    decodeOptions.dotForSpace = options.dotForSpace;
    decodeOptions.genuineTabs = options.genuineTabs;
    // On whatever the caller's options are, since the page's table and the targets of its macro
    // names come from the cross-reference.
    decodeOptions.crossReference = true;
    MacroDecoder decoder(sink, decodeOptions, image.prefixInfo.productType);
    while (image.WordRemains()) {
        // The kind is read before the word is decoded, because decoding it can change the capture
        // state and moves the position on. WordRemains has made sure that both bytes of the word
        // are there.
        sink.SetKind(KindOf(image.bytes.data() + image.position, decoder.VariableCapture()));
        decoder.DecodeNext(image, false);
    }
    sink.Finish();
    return listing;
}

}  // namespace quillery
