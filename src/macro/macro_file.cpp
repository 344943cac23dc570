// The macro file handle, the fixed prefix, index records and the version text.
#include "macro/macro_file.h"

#include <algorithm>
#include <array>

#include "dos/fatal.h"
#include "macro/little_endian.h"

namespace quillery {

dos::File MacroFile;
PrefixFields PrefixInfo;
IndexFields IndexRecord;
MacroImageBlock MacroImage;
std::string InputFileName;

namespace {

constexpr std::array<uint8_t, 4> kFileIdentifier = {0xFF, 0x57, 0x50, 0x43};

// What the last ReadPrefix delivered, for IsWordPerfectFile.
std::array<uint8_t, kPrefixSize> prefixBytes{};
size_t prefixGot = 0;

// Index record field offsets.
constexpr size_t kRecordTypeAt = 0;
constexpr size_t kHeaderEntryCountAt = 2;
constexpr size_t kHeaderBlockSizeAt = 4;
constexpr size_t kHeaderNextBlockAt = 6;
constexpr size_t kEntryPacketLengthAt = 2;
constexpr size_t kEntryPacketPositionAt = 6;

// The path MacroFile was opened on, for the reports of fatal read errors.
std::string openedPath;

}  // namespace

bool OpenMacroFile(const std::string& path) {
    if (MacroFile.IsOpen()) MacroFile.Close();
    openedPath = path;
    return MacroFile.Open(path, dos::OpenMode::Read) == dos::kOk;
}

bool CloseMacroFile() { return MacroFile.Close() == dos::kOk; }

void ReadPrefix() {
    std::array<uint8_t, kPrefixSize> bytes{};
    size_t got = 0;
    const uint16_t err = MacroFile.Read(bytes.data(), bytes.size(), got);
    if (err != dos::kOk) dos::FatalError("An error has occured while reading " + openedPath, err);
    TakePrefix(bytes.data(), got);
}

void TakePrefix(const uint8_t* bytes, size_t got) {
    prefixBytes.fill(0);
    prefixGot = std::min(got, prefixBytes.size());
    std::copy_n(bytes, prefixGot, prefixBytes.begin());

    const uint8_t* p = prefixBytes.data();
    const size_t n = prefixGot;
    PrefixInfo = PrefixFields{};
    // A short prefix leaves the fields it did not reach at 0.
    GetU32(p, n, kPrefixBodyPointerAt, PrefixInfo.bodyPointer);
    GetU8(p, n, kPrefixProductTypeAt, PrefixInfo.productType);
    GetU8(p, n, kPrefixFileTypeAt, PrefixInfo.fileType);
    GetU8(p, n, kPrefixMajorVersionAt, PrefixInfo.majorVersion);
    GetU8(p, n, kPrefixMinorVersionAt, PrefixInfo.minorVersion);
    GetU16(p, n, kPrefixEncryptionKeyAt, PrefixInfo.encryptionKey);
}

bool IsWordPerfectFile() {
    if (prefixGot < kPrefixSize) return false;
    for (size_t i = 0; i < kFileIdentifier.size(); ++i)
        if (prefixBytes[i] != kFileIdentifier[i]) return false;
    return true;
}

bool ReadIndexRecord(bool header) {
    std::array<uint8_t, kIndexRecordSize> record{};
    size_t got = 0;
    const uint16_t err = MacroFile.Read(record.data(), record.size(), got);
    if (err != dos::kOk) dos::FatalError("An error has occured while reading " + openedPath, err);
    return TakeIndexRecord(record.data(), got, header);
}

bool TakeIndexRecord(const uint8_t* bytes, size_t got, bool header) {
    if (got < kIndexRecordSize) return false;
    const size_t n = kIndexRecordSize;
    GetU16(bytes, n, kRecordTypeAt, IndexRecord.recordType);
    if (header) {
        GetU16(bytes, n, kHeaderEntryCountAt, IndexRecord.entryCount);
        GetU16(bytes, n, kHeaderBlockSizeAt, IndexRecord.blockSize);
        GetU32(bytes, n, kHeaderNextBlockAt, IndexRecord.nextBlock);
    } else {
        GetU32(bytes, n, kEntryPacketLengthAt, IndexRecord.packetLength);
        GetU32(bytes, n, kEntryPacketPositionAt, IndexRecord.packetPosition);
    }
    return true;
}

std::string VersionText() {
    struct Product {
        uint8_t type;
        const char* letters;
        const char* whenMajorZero;
        const char* otherwise;
    };
    static constexpr Product kProducts[] = {
        {1, "WP", "5.0", "5.1"}, {2, "SH", "5.0", "3.0"}, {7, "ED", "2.0", "3.0"},
        {9, "PL", "5.0", "5.1"}, {15, "DR", "1.1", "1.0"},
    };
    for (const Product& product : kProducts) {
        if (product.type != PrefixInfo.productType) continue;
        return std::string(product.letters) +
               (PrefixInfo.majorVersion == 0 ? product.whenMajorZero : product.otherwise);
    }
    return "Unknown";
}

}  // namespace quillery
