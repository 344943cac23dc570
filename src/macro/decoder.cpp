// The macro token decoder.
#include "macro/decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "macro/wp_codes.h"

namespace quillery {
namespace {

using wp::kAltCtrlClass, wp::kAltCtrlShiftClass, wp::kAltKeyClass, wp::kAltShiftClass, wp::kCharacterClass,
    wp::kCommandClass, wp::kCtrlShiftClass, wp::kKeyClass, wp::kKeyMacroClass, wp::kLastCharsetClass,
    wp::kLastMappedCharset, wp::kLastReservedClass, wp::kProductCommandClass, wp::kVariableClass;
using wp::kAttributeOff, wp::kAttributeOn, wp::kBoldAttribute, wp::kExtendedCharacter, wp::kTabFunction;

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

void AppendBytes(DecodeSink& sink, std::initializer_list<uint8_t> bytes) {
    for (const uint8_t b : bytes) sink.AppendByte(b);
}

}  // namespace

MacroDecoder::MacroDecoder(DecodeSink& sink, const DecodeOptions& options, uint8_t productType)
    : sink_(sink), options_(options), productType_(productType), keyNames_(productType) {
    plainBytes_.fill(-1);
    for (int code = kFirstPrintable; code < 256; ++code) plainBytes_[code] = static_cast<int16_t>(code);
    if (!options.dotForSpace)
        plainBytes_[kSpace] = kSpace;
    else if (!options.wordPerfectMode)
        plainBytes_[kSpace] = kMiddleDot;
    if (options.genuineTabs && !options.wordPerfectMode) plainBytes_[kTab] = kTab;
}

uint16_t MacroDecoder::LineForXref() const {
    return static_cast<uint16_t>(sink_.ListingLineNumber() & kLineNumberMask);
}

void MacroDecoder::AppendExtendedCharacter(uint8_t code, uint8_t set) {
    AppendBytes(sink_, {kExtendedCharacter, code, set, kExtendedCharacter});
}

// Key, product command and macro command names, already in TokenText.
void MacroDecoder::AppendNameWord() {
    if (lookMode_) {
        sink_.AppendByte(kHighlightMarker);
        sink_.AppendText(tokenText_);
        sink_.AppendByte(kHighlightMarker);
    } else if (BoldFraming()) {
        AppendBytes(sink_, {kAttributeOn, kBoldAttribute, kAttributeOn});
        sink_.AppendText(tokenText_);
        AppendBytes(sink_, {kAttributeOff, kBoldAttribute, kAttributeOff});
    } else {
        sink_.AppendText(tokenText_);
    }
}

void MacroDecoder::AppendCommandWord(uint8_t code) {
    tokenText_ = CommandName(code, productType_);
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
            sink_.AppendText(digits);
        else
            sink_.AppendByte(code);
    };

    if (lookMode_) {
        sink_.AppendByte(kHighlightMarker);
        sink_.AppendText(opening);
        appendArgument();
        sink_.AppendText("}");
        sink_.AppendByte(kHighlightMarker);
        return;
    }
    if (BoldFraming()) AppendBytes(sink_, {kAttributeOn, kBoldAttribute, kAttributeOn});
    sink_.AppendText(opening);
    appendArgument();
    // {VAR n} joins the entry of the variable named n.
    if (wordClass == kVariableClass && options_.crossReference) sink_.XrefAdd("V" + std::string(digits), 'V', LineForXref());
    sink_.AppendText("}");
    if (BoldFraming()) AppendBytes(sink_, {kAttributeOff, kBoldAttribute, kAttributeOff});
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
        sink_.AppendText("    ");
    } else if (!options_.wordPerfectMode) {
        sink_.AppendByte(kTab);
    } else {
        const uint16_t index = sink_.TabStopIndex();
        const size_t slot = std::clamp<size_t>(index, 1, kTabPositions.size()) - 1;
        AppendBytes(sink_, {kTabFunction, 0x02, 0x00, 0x00, 0x00, 0x00, kTabPositions[slot], 0x00, kTabFunction});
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
            sink_.AppendByte(kSpace);
        else if (options_.wordPerfectMode)
            AppendExtendedCharacter(kDotCharacter, kDotCharset);
        else
            sink_.AppendByte(kMiddleDot);
    } else if (code >= kFirstPrintable) {
        sink_.AppendByte(code);
        if (options_.crossReference && variableCapture_.captureActive) CaptureCharacter(code);
    }
    sink_.FlushIfLong();
}

void MacroDecoder::AppendViewerCharacter(uint8_t code) {
    if (code == kTab)
        sink_.AppendText("    ");
    else if (code == kLineFeed)
        sink_.ViewerLineEnd();
    else if (code == kSpace)
        sink_.AppendByte(options_.dotForSpace ? kMiddleDot : kSpace);
    else if (code >= kFirstPrintable)
        sink_.AppendByte(code);
}

void MacroDecoder::AppendCharsetCharacter(uint8_t set, uint8_t code) {
    if (options_.wordPerfectMode && !lookMode_) {
        AppendExtendedCharacter(code, set);
    } else {
        sink_.AppendByte(set <= kLastMappedCharset ? CharsetByte(set, code) : kUnmappedCharsetByte);
    }
    if (!lookMode_) sink_.FlushIfLong();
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
        tokenText_ = keyNames_.KeyName(code);
        AppendNameWord();
        return;
    case kProductCommandClass:
        tokenText_ = ProductCommandName(code, productType_);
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
        sink_.AppendText("{Reserved}");
}

void MacroDecoder::DecodeRun(MacroImage& image) {
    const uint8_t* word = image.bytes.data() + image.position;
    // Each plain character word appends its byte, then FlushIfLong: the sink
    // gives the room to write them in place with the same effect.
    const uint8_t* const first = word;
    const uint8_t* const end = image.bytes.data() + image.bytes.size();
    const auto plain = [&](const uint8_t* w) {
        return end - w >= 2 && w[1] == kCharacterClass ? plainBytes_[w[0]] : int16_t{-1};
    };
    const int16_t blank = plainBytes_[kSpace];
    while (plain(word) >= 0) {
        size_t room = 0;
        uint8_t* out = sink_.CharacterSpace(room);
        size_t n = 0;
        while (n < room) {
            if (n + 4 <= room && end - word >= 8 && FourPlainCharacters(word, blank, out + n)) {
                n += 4;
                word += 8;
                continue;
            }
            const int16_t byte = plain(word);
            if (byte < 0) break;
            out[n++] = static_cast<uint8_t>(byte);
            word += 2;
        }
        sink_.CharactersWritten(n);
    }
    image.position = static_cast<uint16_t>(image.position + (word - first));
}

void MacroDecoder::DecodeLines(MacroImage& image, uint16_t count) {
    DecodeImage(*this, image, false, [] { return true; }, [&] { return sink_.ListingLineNumber() > count; });
    sink_.SetListingLineNumber(1);
    sink_.ClearLine();
}

}  // namespace quillery
