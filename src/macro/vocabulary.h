// The keystroke vocabulary: key names, macro command names, the commands of the
// other products, capture kinds, and the WordPerfect character-set maps.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillery {

// Copies BaseKeyNames into ActiveKeyNames and applies the product's overrides.
void BuildActiveKeyNames(uint8_t productType);
// ActiveKeyNames entry for 0-110; "{Unknown}" for 111-255.
std::string_view KeyName(uint8_t code);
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
