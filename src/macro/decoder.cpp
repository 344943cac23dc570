// The macro token decoder.
#include "macro/decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace quillery {
namespace {

// Word classes.
constexpr uint8_t kCharacterClass = 0;
constexpr uint8_t kLastCharsetClass = 18;
constexpr uint8_t kLastMappedCharset = 12;
constexpr uint8_t kLastReservedClass = 127;
constexpr uint8_t kKeyClass = 128;
constexpr uint8_t kProductCommandClass = 130;
constexpr uint8_t kAltCtrlShiftClass = 248;
constexpr uint8_t kAltCtrlClass = 249;
constexpr uint8_t kAltShiftClass = 250;
constexpr uint8_t kCtrlShiftClass = 251;
constexpr uint8_t kCommandClass = 252;
constexpr uint8_t kKeyMacroClass = 253;
constexpr uint8_t kAltKeyClass = 254;
constexpr uint8_t kVariableClass = 255;

// Character codes with a meaning of their own.
constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kSpace = 32;
constexpr uint8_t kTilde = 126;
constexpr uint8_t kFirstPrintable = 33;

constexpr uint8_t kHighlightMarker = 1;
constexpr uint8_t kMiddleDot = 250;  // code page 437
// WordPerfect's set 6 holds the same dot as character 31.
constexpr uint8_t kDotCharset = 6;
constexpr uint8_t kDotCharacter = 31;
// Sets 13 to 18 have no code page 437 map; they show as the block that the
// mapped sets use for characters beyond their tables.
constexpr uint8_t kUnmappedCharsetByte = 254;

// WordPerfect 5.1 function codes.
constexpr uint8_t kExtendedCharacter = 0xC0;
constexpr uint8_t kTabFunction = 0xC1;
constexpr uint8_t kAttributeOn = 0xC3;
constexpr uint8_t kAttributeOff = 0xC4;
constexpr uint8_t kBoldAttribute = 0x0C;

// Positions of the genuine tabs of one line, in order. A line with more tabs
// than this keeps using the last position.
constexpr std::array<uint8_t, 13> kTabPositions = {16, 22, 28, 33, 39, 45, 50, 56, 62, 67, 73, 79, 84};

constexpr size_t kCapturedNameCapacity = 255;
constexpr int32_t kLineNumberMask = 0xFFFF;

// Four words at once, for the runs of plain characters: true, with their
// bytes in out, when all four are character words of printable codes (which
// stand for themselves) or blanks (which stand for blank, when it is not -1).
// Each word is one 16-bit lane of a 64-bit number: code, then class 0.
bool FourPlainCharacters(const uint8_t* words, int16_t blank, uint8_t* out) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    } else {
        constexpr uint64_t kLanes = 0x0001000100010001;
        constexpr uint64_t kHigh = 0x8000800080008000;
        uint64_t lanes;
        std::memcpy(&lanes, words, sizeof lanes);
        if ((lanes & 0xFF00FF00FF00FF00) != 0) return false;  // a class other than 0
        // A lane of 33 or more carries into its top bit (codes are below 256).
        const uint64_t printable = (lanes + kLanes * (0x8000 - kFirstPrintable)) & kHigh;
        uint64_t blanks = 0;
        if (printable != kHigh) {
            if (blank < 0) return false;
            // Zero in a blank's lane; a lane's low 15 bits carry into its top
            // bit unless they are all zero, exactly per lane.
            const uint64_t other = lanes ^ (kLanes * kSpace);
            const uint64_t low = kLanes * 0x7FFF;
            blanks = ~(((other & low) + low) | other) & kHigh;
            if ((printable | blanks) != kHigh) return false;
            // Blank lanes take the blank's byte.
            lanes ^= (blanks >> 15) * (static_cast<uint64_t>(kSpace) ^ static_cast<uint64_t>(blank));
        }
        // The four low bytes of the lanes, packed.
        uint64_t packed = lanes & 0x00FF00FF00FF00FF;
        packed = (packed | (packed >> 8)) & 0x0000FFFF0000FFFF;
        packed = (packed | (packed >> 16)) & 0x00000000FFFFFFFF;
        const auto bytes = static_cast<uint32_t>(packed);
        std::memcpy(out, &bytes, sizeof bytes);
        return true;
    }
}

}  // namespace

MacroDecoder::MacroDecoder(DecodeSink& sink, const DecodeOptions& options, uint8_t productType)
    : sink_(sink), options_(options), productType_(productType), line_(sink.InPlaceLine()) {
    const ActiveKeyNames keys(productType);
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<uint8_t>(code);
        keyNames_[c] = keys.KeyName(c);
        productNames_[c] = ProductCommandName(c, productType);
        commandNames_[c] = CommandName(c, productType);
    }
    // Printable characters stand for themselves, the other control codes
    // append nothing; a blank, a tab and a line end depend on the settings.
    for (int code = 0; code < 256; ++code) {
        characters_[code] = code >= kFirstPrintable ? CharacterText{{static_cast<uint8_t>(code)}, 1} : CharacterText{{}, 0};
    }
    if (!options.dotForSpace)
        characters_[kSpace] = {{kSpace}, 1};
    else if (!options.wordPerfectMode)
        characters_[kSpace] = {{kMiddleDot}, 1};
    else
        characters_[kSpace] = {{kExtendedCharacter, kDotCharacter, kDotCharset, kExtendedCharacter}, 4};
    if (!options.genuineTabs)
        characters_[kTab] = {{kSpace, kSpace, kSpace, kSpace}, 4};
    else if (!options.wordPerfectMode)
        characters_[kTab] = {{kTab}, 1};
    else
        characters_[kTab] = {};  // the tab's stop counts on
    characters_[kLineFeed] = {};
}

uint16_t MacroDecoder::LineForXref() const {
    return static_cast<uint16_t>(sink_.ListingLineNumber() & kLineNumberMask);
}

void MacroDecoder::AppendExtendedCharacter(uint8_t code, uint8_t set) {
    Put({kExtendedCharacter, code, set, kExtendedCharacter});
}

// Key, product command and macro command names, already in TokenText.
void MacroDecoder::AppendNameWord() {
    if (lookMode_) {
        Put(kHighlightMarker);
        Put(tokenText_);
        Put(kHighlightMarker);
    } else if (BoldFraming()) {
        Put({kAttributeOn, kBoldAttribute, kAttributeOn});
        Put(tokenText_);
        Put({kAttributeOff, kBoldAttribute, kAttributeOff});
    } else {
        Put(tokenText_);
    }
}

void MacroDecoder::AppendCommandWord(uint8_t code) {
    tokenText_ = commandNames_[code];
    if (options_.crossReference && code >= 1 && code <= 63) {
        if (const char kind = CaptureKind(code); kind != 0) {
            variableCapture_.captureActive = true;
            variableCapture_.captureKind = kind;
        }
    }
    AppendNameWord();
}

// "{ALT x}", "{VAR n}" and the like: the opening text, the argument, "}".
void MacroDecoder::AppendParameterWord(std::string_view opening, uint8_t code, uint8_t wordClass) {
    const bool asNumber = wordClass == kKeyMacroClass || wordClass == kVariableClass;
    char number[4];
    const std::string_view digits(number, asNumber ? static_cast<size_t>(std::to_chars(number, number + 4, code).ptr - number) : 0);
    const auto appendArgument = [&] {
        if (asNumber)
            Put(digits);
        else
            Put(code);
    };

    if (lookMode_) {
        Put(kHighlightMarker);
        Put(opening);
        appendArgument();
        Put("}");
        Put(kHighlightMarker);
        return;
    }
    if (BoldFraming()) Put({kAttributeOn, kBoldAttribute, kAttributeOn});
    Put(opening);
    appendArgument();
    // {VAR n} joins the entry of the variable named n.
    if (wordClass == kVariableClass && options_.crossReference) sink_.XrefAdd("V" + std::string(digits), 'V', LineForXref());
    Put("}");
    if (BoldFraming()) Put({kAttributeOff, kBoldAttribute, kAttributeOff});
}

void MacroDecoder::CaptureCharacter(uint8_t code) {
    if (code == kTilde) {
        variableCapture_.captureActive = false;
        const char kind = variableCapture_.captureKind;
        sink_.XrefAdd(std::string(1, kind) + variableCapture_.capturedName, kind, LineForXref());
        variableCapture_.capturedName.clear();
    } else if (variableCapture_.capturedName.size() < kCapturedNameCapacity) {
        variableCapture_.capturedName.push_back(static_cast<char>(code));
    }
}

void MacroDecoder::AppendTab() {
    if (!options_.genuineTabs) {
        Put("    ");
    } else if (!options_.wordPerfectMode) {
        Put(kTab);
    } else {
        const uint16_t index = sink_.TabStopIndex();
        const size_t slot = std::clamp<size_t>(index, 1, kTabPositions.size()) - 1;
        Put({kTabFunction, 0x02, 0x00, 0x00, 0x00, 0x00, kTabPositions[slot], 0x00, kTabFunction});
        if (index < UINT16_MAX) sink_.SetTabStopIndex(static_cast<uint16_t>(index + 1));
    }
}

void MacroDecoder::AppendListingCharacter(uint8_t code) {
    if (code == kTab) {
        AppendTab();
    } else if (code == kLineFeed) {
        sink_.EndListingLine();
    } else if (code == kSpace) {
        if (!options_.dotForSpace)
            Put(kSpace);
        else if (options_.wordPerfectMode)
            AppendExtendedCharacter(kDotCharacter, kDotCharset);
        else
            Put(kMiddleDot);
    } else if (code >= kFirstPrintable) {
        Put(code);
        if (options_.crossReference && variableCapture_.captureActive) CaptureCharacter(code);
    }
    EndCharacter();
}

void MacroDecoder::AppendViewerCharacter(uint8_t code) {
    if (code == kTab)
        Put("    ");
    else if (code == kLineFeed)
        sink_.ViewerLineEnd();
    else if (code == kSpace)
        Put(options_.dotForSpace ? kMiddleDot : kSpace);
    else if (code >= kFirstPrintable)
        Put(code);
}

void MacroDecoder::AppendCharsetCharacter(uint8_t set, uint8_t code) {
    if (options_.wordPerfectMode && !lookMode_) {
        AppendExtendedCharacter(code, set);
    } else {
        Put(set <= kLastMappedCharset ? CharsetByte(set, code) : kUnmappedCharsetByte);
    }
    if (!lookMode_) EndCharacter();
}

void MacroDecoder::DecodeWord(uint8_t code, uint8_t wordClass) {
    switch (wordClass) {
    case kCharacterClass:
        if (lookMode_)
            AppendViewerCharacter(code);
        else
            AppendListingCharacter(code);
        return;
    case kKeyClass:
        tokenText_ = keyNames_[code];
        AppendNameWord();
        return;
    case kProductCommandClass:
        tokenText_ = productNames_[code];
        AppendNameWord();
        return;
    case kCommandClass:
        AppendCommandWord(code);
        return;
    case kAltCtrlShiftClass:
        AppendParameterWord("{Alt-Ctrl-Shift-", code, wordClass);
        return;
    case kAltCtrlClass:
        AppendParameterWord("{Alt-Ctrl-", code, wordClass);
        return;
    case kAltShiftClass:
        AppendParameterWord("{Alt-Shift-", code, wordClass);
        return;
    case kCtrlShiftClass:
        AppendParameterWord("{Ctrl-Shift-", code, wordClass);
        return;
    case kKeyMacroClass:
        AppendParameterWord("{KEY MACRO ", code, wordClass);
        return;
    case kAltKeyClass:
        AppendParameterWord("{ALT ", code, wordClass);
        return;
    case kVariableClass:
        AppendParameterWord("{VAR ", code, wordClass);
        return;
    default:
        break;
    }
    if (wordClass <= kLastCharsetClass)
        AppendCharsetCharacter(wordClass, code);
    else if (wordClass <= kLastReservedClass && lookMode_)
        Put("{Reserved}");
}

void MacroDecoder::PutPastTheLine(std::string_view text) {
    if (line_ == nullptr) {
        sink_.AppendText(text);
        return;
    }
    // A text that does not fit delivers the line first.
    sink_.DeliverLine();
    const size_t n = std::min(text.size(), kLineCapacity - line_->length);
    std::memcpy(line_->bytes + line_->length, text.data(), n);
    line_->length = static_cast<uint8_t>(line_->length + n);
}

void MacroDecoder::PutPastTheLine(uint8_t b) {
    if (line_ == nullptr) {
        sink_.AppendByte(b);
        return;
    }
    sink_.DeliverLine();
    line_->bytes[line_->length++] = b;
}

void MacroDecoder::EndCharacter() {
    if (line_ == nullptr)
        sink_.FlushIfLong();
    else if (line_->length > kLongLine)
        sink_.DeliverLine();
}

void MacroDecoder::DecodeInPlace(MacroImage& image) {
    const uint8_t* const first = image.bytes.data() + image.position;
    const uint8_t* const end = image.bytes.data() + image.bytes.size();
    const uint8_t* word = first;
    while (end - word >= 2) {
        if (word[1] == kCharacterClass && StartsCharacters(word[0])) {
            word = PutCharacters(word, end);
            continue;
        }
        const uint8_t code = word[0];
        const uint8_t wordClass = word[1];
        word += 2;
        DecodeWord(code, wordClass);
        if ((wordClass == kCharacterClass && code == kLineFeed) || !RunsAllowed()) break;
    }
    image.position = static_cast<uint16_t>(image.position + (word - first));
}

const uint8_t* MacroDecoder::PutCharacters(const uint8_t* word, const uint8_t* end) {
    // Each character word appends its bytes (a full line is delivered before
    // a byte), then FlushIfLong: so a stretch runs until the line passes 200
    // bytes; the first word may be taken past that.
    const int16_t blank = characters_[kSpace].size == 1 ? int16_t{characters_[kSpace].bytes[0]} : int16_t{-1};
    LineWindow& line = *line_;
    while (true) {
        if (line.length == kLineCapacity) sink_.DeliverLine();
        uint8_t* const out = line.bytes + line.length;
        const size_t room = kLineCapacity - line.length;
        size_t n = 0;
        do {
            if (line.length + n + 4 <= kLongLine + 1 && end - word >= 8 && FourPlainCharacters(word, blank, out + n)) {
                n += 4;
                word += 8;
                continue;
            }
            if (end - word < 2 || word[1] != kCharacterClass) break;
            const CharacterText& text = characters_[word[0]];
            if (text.size < 0 || n + static_cast<size_t>(text.size) > room) break;
            for (int8_t i = 0; i < text.size; ++i) out[n + i] = text.bytes[i];
            n += static_cast<size_t>(text.size);
            word += 2;
        } while (line.length + n <= kLongLine);
        line.length = static_cast<uint8_t>(line.length + n);
        if (line.length <= kLongLine) return word;
        sink_.DeliverLine();
    }
}

void MacroDecoder::DecodeLines(MacroImage& image, uint16_t count) {
    DecodeImage(*this, image, false, [] { return true; }, [&] { return sink_.ListingLineNumber() > count; });
    sink_.SetListingLineNumber(1);
    sink_.ClearLine();
}

}  // namespace quillery
