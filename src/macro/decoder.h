// The macro token decoder: turns each word of a macro body (code, class) into
// listing text, key and command names and WordPerfect function codes, written
// into a DecodeSink; captures variable, label and file names for the
// cross-reference; and, for the viewer, decodes screen lines. Each decoder
// holds its own state, so any number of macros can be decoded side by side.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "macro/decode_sink.h"
#include "macro/macro_image.h"
#include "macro/vocabulary.h"

namespace quillery {

// The settings the decoder reads, filled by its caller from the configuration.
struct DecodeOptions {
    // The output is WordPerfect document text (WP Doc, Presentation, the
    // Clipboard modes); false for DOS Text and Printer.
    bool wordPerfectMode = false;
    bool boldCommands = false;
    bool dotForSpace = false;
    bool genuineTabs = false;
    bool crossReference = false;
};

// Name capture for the cross-reference.
struct VariableCaptureState {
    bool captureActive = false;
    char captureKind = 0;       // 'V', 'L' or 'F'
    std::string capturedName;   // at most 255 characters
};

class MacroDecoder {
public:
    // Decodes the words of a macro of productType into sink, which must
    // outlive the decoder.
    MacroDecoder(DecodeSink& sink, const DecodeOptions& options, uint8_t productType);

    // The viewer's decoding: names are framed by the highlight marker byte 1
    // instead of being made bold, and line feeds show screen lines.
    void SetLookMode(bool on) { lookMode_ = on; }
    bool LookMode() const { return lookMode_; }
    // The name of the last key or command word decoded (the vocabulary's
    // constant text).
    std::string_view TokenText() const { return tokenText_; }
    const VariableCaptureState& VariableCapture() const { return variableCapture_; }
    // Empties the capture (name empty, capture off).
    void ResetVariableCapture() { variableCapture_ = VariableCaptureState{}; }

    // Appends the output of one word to the line. Cannot fail: codes outside
    // a table give "{Unknown}", classes without a meaning give nothing (or
    // "{Reserved}" in the viewer for classes 19-127).
    void DecodeWord(uint8_t code, uint8_t wordClass);
    // Decodes the word at image.position and moves past it. With wholeRuns,
    // a listing whose sink gives its line in place takes every word up to
    // and including the next line end in one step (fewer when a capture
    // starts), with the same bytes as word by word. Needs a whole word at
    // position.
    void DecodeNext(MacroImage& image, bool wholeRuns) {
        if (wholeRuns && line_ != nullptr && RunsAllowed()) {
            DecodeInPlace(image);
            return;
        }
        const uint8_t* word = image.bytes.data() + image.position;
        image.position = static_cast<uint16_t>(image.position + 2);
        DecodeWord(word[0], word[1]);
    }
    // The viewer's decoding: from image.position while a whole word remains,
    // until the sink's ListingLineNumber exceeds count; then sets
    // ListingLineNumber to 1 and empties the line.
    void DecodeLines(MacroImage& image, uint16_t count);

private:
    void AppendNameWord();
    void AppendCommandWord(uint8_t code);
    void AppendParameterWord(std::string_view opening, uint8_t code, uint8_t wordClass);
    void CaptureCharacter(uint8_t code);
    void AppendTab();
    void AppendListingCharacter(uint8_t code);
    void AppendViewerCharacter(uint8_t code);
    void AppendCharsetCharacter(uint8_t set, uint8_t code);
    void AppendExtendedCharacter(uint8_t code, uint8_t set);
    bool BoldFraming() const { return options_.boldCommands && options_.wordPerfectMode; }
    // A capture takes its characters one by one, and the viewer has its own
    // character forms; an in-place step ends where a capture starts.
    bool RunsAllowed() const { return !lookMode_ && !(options_.crossReference && variableCapture_.captureActive); }
    // The words from image.position to the next line end, in place.
    void DecodeInPlace(MacroImage& image);
    // The bytes a listing character word appends before FlushIfLong, when
    // they are the same every time (size -1: the word does more).
    struct CharacterText {
        std::array<uint8_t, 4> bytes{};
        int8_t size = -1;
    };
    // True when the character word of code can start PutCharacters.
    bool StartsCharacters(uint8_t code) const {
        const int8_t size = characters_[code].size;
        return size >= 0 && (line_->length == kLineCapacity || static_cast<size_t>(size) <= kLineCapacity - line_->length);
    }
    // The stretch of character words of constant text at word (the first
    // one StartsCharacters), before end; returns the word after it.
    const uint8_t* PutCharacters(const uint8_t* word, const uint8_t* end);
    // The appends of every word: in the sink's line in place when it gives
    // one, else through its calls, with the same effect.
    void Put(std::string_view text) {
        if (line_ != nullptr && text.size() <= kLineCapacity - line_->length) {
            std::memcpy(line_->bytes + line_->length, text.data(), text.size());
            line_->length = static_cast<uint8_t>(line_->length + text.size());
        } else {
            PutPastTheLine(text);
        }
    }
    void Put(uint8_t b) {
        if (line_ != nullptr && line_->length < kLineCapacity)
            line_->bytes[line_->length++] = b;
        else
            PutPastTheLine(b);
    }
    // Put where the line has no room (or is not given).
    void PutPastTheLine(std::string_view text);
    void PutPastTheLine(uint8_t b);
    void Put(std::initializer_list<uint8_t> bytes) {
        for (const uint8_t b : bytes) Put(b);
    }
    // After a listing character: FlushIfLong.
    void EndCharacter();
    uint16_t LineForXref() const;

    DecodeSink& sink_;
    DecodeOptions options_;
    uint8_t productType_;
    // The name of each code of the key, product command and macro command
    // classes, for this product.
    std::array<std::string_view, 256> keyNames_;
    std::array<std::string_view, 256> productNames_;
    std::array<std::string_view, 256> commandNames_;
    // The sink's line when the decoder may write it in place, else none.
    LineWindow* line_;
    bool lookMode_ = false;
    std::string_view tokenText_;
    VariableCaptureState variableCapture_;
    // The text of each code of a listing character word.
    std::array<CharacterText, 256> characters_;
};

// The one decode loop of listings, the viewer and the tests: from
// image.position while a whole word remains, one word per step (or, with
// wholeRuns, one run of plain characters); before each step proceed() may
// end it (nothing more is taken), after each step enough() may.
template <typename Proceed, typename Enough>
void DecodeImage(MacroDecoder& decoder, MacroImage& image, bool wholeRuns, Proceed&& proceed, Enough&& enough) {
    while (image.WordRemains()) {
        if (!proceed()) return;
        decoder.DecodeNext(image, wholeRuns);
        if (enough()) return;
    }
}

}  // namespace quillery
