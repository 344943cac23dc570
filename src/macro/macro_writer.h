// The bytes of a new macro file in the layout WordPerfect writes: the prefix,
// one index block of a header and three entries whose first describes the
// description packet, the packet's text and NUL at 56, then the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "macro/prefix.h"

namespace quillery {

// Where the description packet starts in this layout.
constexpr size_t kNewMacroPacketAt = 56;

// The body pointer of a new macro whose description has length bytes.
constexpr size_t NewMacroBodyAt(size_t descriptionLength) { return kNewMacroPacketAt + descriptionLength + 1; }

// The whole file: prefix.productType, fileType, majorVersion and minorVersion
// are written (the body pointer follows from the layout, the key is 0);
// description is code page 437 text without NUL; body holds the words.
std::string NewMacroFile(const PrefixFields& prefix, std::string_view description, std::span<const uint8_t> body);

}  // namespace quillery
