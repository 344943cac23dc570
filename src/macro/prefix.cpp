// Parsing the fixed prefix and index records, and the version text.
#include "macro/prefix.h"

#include <array>

#include "macro/little_endian.h"
#include "macro/wp_codes.h"

namespace quillery {
namespace {

// Turns raw bytes from the start of a file into PrefixFields and IndexFields, and a product number
// with its major version into a short text. ParsePrefix fills its fields without looking at the
// identifier, so the caller has to ask IsWordPerfectPrefix separately. VersionText and
// IsKnownProduct both search kProducts through FindProduct, so a row added there changes both
// answers. Nothing is kept between calls.
constexpr std::array<uint8_t, 4> kFileIdentifier = {0xFF, 0x57, 0x50, 0x43};

// Index record field offsets.
constexpr size_t kRecordTypeAt = 0;
constexpr size_t kHeaderEntryCountAt = 2;
constexpr size_t kHeaderBlockSizeAt = 4;
constexpr size_t kHeaderNextBlockAt = 6;
constexpr size_t kEntryPacketLengthAt = 2;
constexpr size_t kEntryPacketPositionAt = 6;

}  // namespace

PrefixFields ParsePrefix(const uint8_t* bytes, size_t got) {
    // The limit handed to each read below. With got at 10, the types at 8 and 9 are inside it,
    // while the versions at 10 and 11 stay 0.
    const size_t n = got < kPrefixSize ? got : kPrefixSize;
    PrefixFields prefix;
    GetU32(bytes, n, kPrefixBodyPointerAt, prefix.bodyPointer);
    GetU8(bytes, n, kPrefixProductTypeAt, prefix.productType);
    GetU8(bytes, n, kPrefixFileTypeAt, prefix.fileType);
    GetU8(bytes, n, kPrefixMajorVersionAt, prefix.majorVersion);
    GetU8(bytes, n, kPrefixMinorVersionAt, prefix.minorVersion);
    GetU16(bytes, n, kPrefixEncryptionKeyAt, prefix.encryptionKey);
    return prefix;
}

bool IsWordPerfectPrefix(const uint8_t* bytes, size_t got) {
    // Must come before the loop, which indexes bytes without a check of its own.
    if (got < kPrefixSize) return false;
    for (size_t i = 0; i < kFileIdentifier.size(); ++i)
        if (bytes[i] != kFileIdentifier[i]) return false;
    return true;
}

bool ParseIndexRecord(const uint8_t* bytes, size_t got, bool header, IndexFields& record) {
    // Tested before the first store, so a short read leaves record as it was.
    if (got < kIndexRecordSize) return false;
    const size_t n = kIndexRecordSize;
    GetU16(bytes, n, kRecordTypeAt, record.recordType);
    // The same ten bytes have two layouts: bytes 2 to 5 are two 16-bit values in a header but one
    // 32-bit length in an entry. Fields of the other layout keep what the caller's record held.
    if (header) {
        GetU16(bytes, n, kHeaderEntryCountAt, record.entryCount);
        GetU16(bytes, n, kHeaderBlockSizeAt, record.blockSize);
        GetU32(bytes, n, kHeaderNextBlockAt, record.nextBlock);
    } else {
        GetU32(bytes, n, kEntryPacketLengthAt, record.packetLength);
        GetU32(bytes, n, kEntryPacketPositionAt, record.packetPosition);
    }
    return true;
}

namespace {

struct Product {
    uint8_t type;
    const char* letters;
    const char* whenMajorZero;
    const char* otherwise;
};
constexpr Product kProducts[] = {
    {wp::kWordPerfectProduct, "WP", "5.0", "5.1"}, {wp::kShellProduct, "SH", "5.0", "3.0"},
    {wp::kEditorProduct, "ED", "2.0", "3.0"},      {wp::kPlanPerfectProduct, "PL", "5.0", "5.1"},
    {wp::kDrawPerfectProduct, "DR", "1.1", "1.0"},
};

const Product* FindProduct(uint8_t productType) {
    for (const Product& product : kProducts) {
        if (product.type == productType) return &product;
    }
    return nullptr;
}

}  // namespace

std::string VersionText(const PrefixFields& prefix) {
    const Product* product = FindProduct(prefix.productType);
    if (!product) return "Unknown";
    // Only zero or nonzero counts: product 1 gives "WP5.0" for major version 0 and "WP5.1" for 1
    // or 7. The minor version plays no part.
    return std::string(product->letters) + (prefix.majorVersion == 0 ? product->whenMajorZero : product->otherwise);
}

bool IsKnownProduct(uint8_t productType) { return FindProduct(productType) != nullptr; }

}  // namespace quillery
