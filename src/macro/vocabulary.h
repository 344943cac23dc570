// The keystroke vocabulary: key names, macro command names, the commands of the
// other products, capture kinds, and the WordPerfect character-set maps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quillery {

// One row of a product's key-name overrides.
struct KeyNameRow {
    uint8_t code;
    std::string_view name;
};

// A macro command (class 252) and the kind of name it captures for the
// cross-reference: 'V' variable, 'L' label, 'F' file, 0 none.
struct MacroCommand {
    std::string_view name;
    char capture;
};

// One character of a WordPerfect set that has a code page 437 byte other than 254.
struct CharsetPair {
    uint8_t code;
    uint8_t byte;
};

// A WordPerfect character set's map: its number of codes and the codes whose
// byte is not 254.
struct CharsetMap {
    uint16_t entries;
    std::span<const CharsetPair> pairs;
};

inline constexpr size_t kKeyNameCount = 111;  // key codes 0-110
inline constexpr size_t kNameCapacity = 20;   // every name fits a 20-character slot
inline constexpr size_t kCharsetCount = 12;   // sets 1-12 have maps

// The constant tables; index 0 of the command tables is unused (codes start at 1).
extern const std::array<std::string_view, kKeyNameCount> BaseKeyNames;
extern const std::array<MacroCommand, 64> MacroCommandNames;
extern const std::array<std::string_view, 22> ShellCommandNames;
extern const std::array<std::string_view, 4> StepCommandNames;
// The override rows of product types 2, 7, 9 and 15; empty for every other type.
std::span<const KeyNameRow> KeyNameOverrides(uint8_t productType);
// Index 0 is set 1.
extern const std::array<CharsetMap, kCharsetCount> CharsetMaps;

// The key names of one product: BaseKeyNames with the product's overrides.
class ActiveKeyNames {
public:
    explicit ActiveKeyNames(uint8_t productType);
    // The name of key code 0-110; "{Unknown}" for 111-255.
    std::string_view KeyName(uint8_t code) const;

private:
    std::array<std::string_view, kKeyNameCount> names_;
};
// "{PROG SYSTEM}" for 53 in a Shell macro; the macro command names for 1-63;
// "{Unknown}" for 0 and 64-255.
std::string_view CommandName(uint8_t code, uint8_t productType);
// Shell commands 1-21 (product 2), step commands 1-3 (product 15), else "{Unknown}".
std::string_view ProductCommandName(uint8_t code, uint8_t productType);
// The capture letter of a macro command ('V', 'L' or 'F'), or 0 when none.
char CaptureKind(uint8_t code);
// The code page 437 byte of a character of WordPerfect set 1-12; 254 beyond a
// set's table or for sets without a map.
uint8_t CharsetByte(uint8_t set, uint8_t code);

}  // namespace quillery
