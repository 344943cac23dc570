// The WordPerfect 5.x file prefix as bytes: the 16-byte fixed part and the
// 10-byte index records, parsed from blocks read by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillery {

// Offsets and values of the WordPerfect 5.x file prefix.
constexpr uint32_t kPrefixSize = 16;
constexpr uint32_t kPrefixBodyPointerAt = 4;
constexpr uint32_t kPrefixProductTypeAt = 8;
constexpr uint32_t kPrefixFileTypeAt = 9;
constexpr uint32_t kPrefixMajorVersionAt = 10;
constexpr uint32_t kPrefixMinorVersionAt = 11;
constexpr uint32_t kPrefixEncryptionKeyAt = 12;
constexpr uint32_t kIndexAreaStart = 16;
constexpr uint32_t kIndexRecordSize = 10;
constexpr uint16_t kDescriptionPacketType = 1;
// The longest description kept.
constexpr size_t kDescriptionCapacity = 40;

// The fields of a prefix.
struct PrefixFields {
    uint32_t bodyPointer = 0;
    uint8_t productType = 0;
    uint8_t fileType = 0;
    uint8_t majorVersion = 0;
    uint8_t minorVersion = 0;
    uint16_t encryptionKey = 0;
};

// One index record, as a block header (entryCount, blockSize, nextBlock) or
// as an entry (packetLength, packetPosition); recordType in both.
struct IndexFields {
    uint16_t recordType = 0;
    uint16_t entryCount = 0;
    uint16_t blockSize = 0;
    uint32_t nextBlock = 0;
    uint32_t packetLength = 0;
    uint32_t packetPosition = 0;
};

// The fields of the got bytes at the start of a file; a short prefix leaves
// the fields it does not reach at 0.
PrefixFields ParsePrefix(const uint8_t* bytes, size_t got);
// True when got is at least 16 and the bytes begin 0xFF 'W' 'P' 'C'.
bool IsWordPerfectPrefix(const uint8_t* bytes, size_t got);
// The record in the got bytes, as a block header or an entry; false when
// fewer than 10 arrived (the end of the file), record unchanged.
bool ParseIndexRecord(const uint8_t* bytes, size_t got, bool header, IndexFields& record);

// Product letters and version of a prefix ("WP5.1"), or "Unknown"; at most
// 10 characters.
std::string VersionText(const PrefixFields& prefix);
// True for the products whose macros this program knows (those VersionText names).
bool IsKnownProduct(uint8_t productType);

}  // namespace quillery
