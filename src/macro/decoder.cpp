// The macro token decoder.
#include "macro/decoder.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "macro/macro_file.h"
#include "macro/vocabulary.h"

namespace quillery {

bool LookMode = false;
std::string TokenText;
VariableCaptureState VariableCapture;

namespace {

DecodeSink* target = nullptr;
DecodeOptions options;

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

void AppendBytes(std::initializer_list<uint8_t> bytes) {
    for (const uint8_t b : bytes) target->AppendByte(b);
}

bool BoldFraming() { return options.boldCommands && options.wordPerfectMode; }

uint16_t LineForXref() { return static_cast<uint16_t>(target->ListingLineNumber() & kLineNumberMask); }

void AppendExtendedCharacter(uint8_t code, uint8_t set) {
    AppendBytes({kExtendedCharacter, code, set, kExtendedCharacter});
}

// Key, product command and macro command names, already in TokenText.
void AppendNameWord() {
    if (LookMode) {
        target->AppendByte(kHighlightMarker);
        target->AppendText(TokenText);
        target->AppendByte(kHighlightMarker);
    } else if (BoldFraming()) {
        AppendBytes({kAttributeOn, kBoldAttribute, kAttributeOn});
        target->AppendText(TokenText);
        AppendBytes({kAttributeOff, kBoldAttribute, kAttributeOff});
    } else {
        target->AppendText(TokenText);
    }
}

void AppendCommandWord(uint8_t code) {
    TokenText = CommandName(code, PrefixInfo.productType);
    if (options.crossReference && code >= 1 && code <= 63) {
        if (const char kind = CaptureKind(code); kind != 0) {
            VariableCapture.captureActive = true;
            VariableCapture.captureKind = kind;
        }
    }
    AppendNameWord();
}

// "{ALT x}", "{VAR n}" and the like: the opening text, the argument, "}".
void AppendParameterWord(std::string_view opening, uint8_t code, uint8_t wordClass) {
    const bool asNumber = wordClass == kKeyMacroClass || wordClass == kVariableClass;
    const std::string digits = asNumber ? std::to_string(code) : std::string();
    const auto appendArgument = [&] {
        if (asNumber)
            target->AppendText(digits);
        else
            target->AppendByte(code);
    };

    if (LookMode) {
        target->AppendByte(kHighlightMarker);
        target->AppendText(opening);
        appendArgument();
        target->AppendText("}");
        target->AppendByte(kHighlightMarker);
        return;
    }
    if (BoldFraming()) AppendBytes({kAttributeOn, kBoldAttribute, kAttributeOn});
    target->AppendText(opening);
    appendArgument();
    // {VAR n} joins the entry of the variable named n.
    if (wordClass == kVariableClass && options.crossReference) target->XrefAdd("V" + digits, 'V', LineForXref());
    target->AppendText("}");
    if (BoldFraming()) AppendBytes({kAttributeOff, kBoldAttribute, kAttributeOff});
}

void CaptureCharacter(uint8_t code) {
    if (code == kTilde) {
        VariableCapture.captureActive = false;
        const char kind = VariableCapture.captureKind;
        target->XrefAdd(std::string(1, kind) + VariableCapture.capturedName, kind, LineForXref());
        VariableCapture.capturedName.clear();
    } else if (VariableCapture.capturedName.size() < kCapturedNameCapacity) {
        VariableCapture.capturedName.push_back(static_cast<char>(code));
    }
}

void AppendTab() {
    if (!options.genuineTabs) {
        target->AppendText("    ");
    } else if (!options.wordPerfectMode) {
        target->AppendByte(kTab);
    } else {
        const uint16_t index = target->TabStopIndex();
        const size_t slot = std::clamp<size_t>(index, 1, kTabPositions.size()) - 1;
        AppendBytes({kTabFunction, 0x02, 0x00, 0x00, 0x00, 0x00, kTabPositions[slot], 0x00, kTabFunction});
        if (index < UINT16_MAX) target->SetTabStopIndex(static_cast<uint16_t>(index + 1));
    }
}

void AppendListingCharacter(uint8_t code) {
    if (code == kTab) {
        AppendTab();
    } else if (code == kLineFeed) {
        target->EndListingLine();
    } else if (code == kSpace) {
        if (!options.dotForSpace)
            target->AppendByte(kSpace);
        else if (options.wordPerfectMode)
            AppendExtendedCharacter(kDotCharacter, kDotCharset);
        else
            target->AppendByte(kMiddleDot);
    } else if (code >= kFirstPrintable) {
        target->AppendByte(code);
        if (options.crossReference && VariableCapture.captureActive) CaptureCharacter(code);
    }
    target->FlushIfLong();
}

void AppendViewerCharacter(uint8_t code) {
    if (code == kTab)
        target->AppendText("    ");
    else if (code == kLineFeed)
        target->ViewerLineEnd();
    else if (code == kSpace)
        target->AppendByte(options.dotForSpace ? kMiddleDot : kSpace);
    else if (code >= kFirstPrintable)
        target->AppendByte(code);
}

void AppendCharsetCharacter(uint8_t set, uint8_t code) {
    if (options.wordPerfectMode && !LookMode) {
        AppendExtendedCharacter(code, set);
    } else {
        target->AppendByte(set <= kLastMappedCharset ? CharsetByte(set, code) : kUnmappedCharsetByte);
    }
    if (!LookMode) target->FlushIfLong();
}

}  // namespace

void SetDecodeTarget(DecodeSink* sink, const DecodeOptions& decodeOptions) {
    target = sink;
    options = decodeOptions;
}

void ResetVariableCapture() { VariableCapture = VariableCaptureState{}; }

void DecodeWord(uint8_t code, uint8_t wordClass) {
    if (target == nullptr) return;
    switch (wordClass) {
    case kCharacterClass:
        if (LookMode)
            AppendViewerCharacter(code);
        else
            AppendListingCharacter(code);
        return;
    case kKeyClass:
        TokenText = KeyName(code);
        AppendNameWord();
        return;
    case kProductCommandClass:
        TokenText = ProductCommandName(code, PrefixInfo.productType);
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
    else if (wordClass <= kLastReservedClass && LookMode)
        target->AppendText("{Reserved}");
}

void DecodeLines(uint16_t count) {
    if (target == nullptr) return;
    const size_t end = std::min<size_t>(MacroImage.size, MacroImage.bytes.size());
    while (static_cast<size_t>(MacroImage.position) + 2 <= end) {
        const uint8_t code = MacroImage.bytes[MacroImage.position];
        const uint8_t wordClass = MacroImage.bytes[MacroImage.position + 1u];
        MacroImage.position = static_cast<uint16_t>(MacroImage.position + 2);
        DecodeWord(code, wordClass);
        if (target->ListingLineNumber() > count) break;
    }
    target->SetListingLineNumber(1);
    target->ClearLine();
}

}  // namespace quillery
