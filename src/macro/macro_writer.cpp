// Laying out a new macro file.
#include "macro/macro_writer.h"

namespace quillery {

namespace {

// Builds a whole macro file in one string: a zero-filled area up to kNewMacroPacketAt, patched in
// place with the prefix and one index block, then the description, its closing zero and the body,
// appended in that order.
constexpr uint16_t kIndexBlockType = 0xFFFB;
constexpr uint16_t kIndexBlockRecords = 4;  // the header and three entries

// Overwrites bytes already in out, low byte first, so 0xFFFB is stored as FB FF.
void Put16(std::string& out, size_t at, uint16_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}
void Put32(std::string& out, size_t at, uint32_t value) {
    Put16(out, at, static_cast<uint16_t>(value & 0xFFFF));
    Put16(out, at + 2, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::string NewMacroFile(const PrefixFields& prefix, std::string_view description, std::span<const uint8_t> body) {
    std::string out(kNewMacroPacketAt, '\0');
    out[0] = '\xFF';
    out[1] = 'W';
    out[2] = 'P';
    out[3] = 'C';
    // Must equal the offset where the body lands below: kNewMacroPacketAt + description.size() +
    // 1.
    Put32(out, kPrefixBodyPointerAt, static_cast<uint32_t>(NewMacroBodyAt(description.size())));
    out[kPrefixProductTypeAt] = static_cast<char>(prefix.productType);
    out[kPrefixFileTypeAt] = static_cast<char>(prefix.fileType);
    out[kPrefixMajorVersionAt] = static_cast<char>(prefix.majorVersion);
    out[kPrefixMinorVersionAt] = static_cast<char>(prefix.minorVersion);
    const size_t block = kIndexAreaStart;
    Put16(out, block, kIndexBlockType);
    Put16(out, block + 2, kIndexBlockRecords);
    // Header and entries together, in bytes: 4 x 10 = 40.
    Put16(out, block + 4, static_cast<uint16_t>(kIndexBlockRecords * kIndexRecordSize));
    // Only the first entry is filled; the other two keep the zeros out was created with.
    const size_t entry = block + kIndexRecordSize;
    Put16(out, entry, kDescriptionPacketType);
    Put32(out, entry + 2, static_cast<uint32_t>(description.size() + 1));
    Put32(out, entry + 6, static_cast<uint32_t>(kNewMacroPacketAt));
    out.append(description);
    out.push_back('\0');
    out.append(reinterpret_cast<const char*>(body.data()), body.size());
    return out;
}

}  // namespace quillery
