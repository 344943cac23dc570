// The vocabulary lookups the decoder uses, and the key names of a product.
#include "macro/vocabulary.h"

#include "macro/wp_codes.h"

namespace quillery {

namespace {

constexpr std::string_view kUnknown = "{Unknown}";
constexpr uint8_t kNoMapByte = 254;  // the small filled square
using wp::kShellProduct;
// The DrawPerfect macros are the ones with the step commands.
constexpr uint8_t kStepProduct = wp::kDrawPerfectProduct;
constexpr uint8_t kSystemCommand = 53;

// Every set's map expanded to all 256 codes; codes beyond a set's table give 254.
// The maps are constant-initialised, so they are ready before this runs.
const auto kCharsetBytes = [] {
    std::array<std::array<uint8_t, 256>, kCharsetCount> bytes{};
    for (size_t set = 0; set < kCharsetCount; ++set) {
        bytes[set].fill(kNoMapByte);
        for (const CharsetPair& pair : CharsetMaps[set].pairs) bytes[set][pair.code] = pair.byte;
    }
    return bytes;
}();

}  // namespace

ActiveKeyNames::ActiveKeyNames(uint8_t productType) : names_(BaseKeyNames) {
    for (const KeyNameRow& row : KeyNameOverrides(productType)) names_[row.code] = row.name;
}

std::string_view ActiveKeyNames::KeyName(uint8_t code) const {
    return code < names_.size() ? names_[code] : kUnknown;
}

std::string_view CommandName(uint8_t code, uint8_t productType) {
    if (code == kSystemCommand && productType == kShellProduct) return "{PROG SYSTEM}";
    if (code == 0 || code >= MacroCommandNames.size()) return kUnknown;
    return MacroCommandNames[code].name;
}

std::string_view ProductCommandName(uint8_t code, uint8_t productType) {
    if (code == 0) return kUnknown;
    if (productType == kShellProduct && code < ShellCommandNames.size()) return ShellCommandNames[code];
    if (productType == kStepProduct && code < StepCommandNames.size()) return StepCommandNames[code];
    return kUnknown;
}

char CaptureKind(uint8_t code) {
    return code != 0 && code < MacroCommandNames.size() ? MacroCommandNames[code].capture : 0;
}

uint8_t CharsetByte(uint8_t set, uint8_t code) {
    if (set == 0 || set > CharsetMaps.size()) return kNoMapByte;
    return kCharsetBytes[set - 1][code];
}

}  // namespace quillery
