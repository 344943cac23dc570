// The WordPerfect prefix of a macro file: the one macro file handle, the
// 16-byte fixed part, index records, the description packet, the whole macro
// loaded into memory, and the product and version text.
//
// Calling order: OpenMacroFile, ReadPrefix, IsWordPerfectFile, then either a
// walk of index records or a read of the whole file, then CloseMacroFile.
// Every operation that opens MacroFile closes it again before it returns.
// Reads, seeks and size queries that fail on an open file are fatal
// (dos::FatalError); the expected failures are stated per operation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "macro/macro_messages.h"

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
// The longest description kept, and the largest image loaded (the largest
// single heap block DOS hands out).
constexpr size_t kDescriptionCapacity = 40;
constexpr uint16_t kMaxMacroImageSize = 0xFFF1;

// The fields of the last prefix read.
struct PrefixFields {
    uint32_t bodyPointer = 0;
    uint8_t productType = 0;
    uint8_t fileType = 0;
    uint8_t majorVersion = 0;
    uint8_t minorVersion = 0;
    uint16_t encryptionKey = 0;
};

// The last index record read, as a block header (entryCount, blockSize,
// nextBlock) or as an entry (packetLength, packetPosition); recordType in both.
struct IndexFields {
    uint16_t recordType = 0;
    uint16_t entryCount = 0;
    uint16_t blockSize = 0;
    uint32_t nextBlock = 0;
    uint32_t packetLength = 0;
    uint32_t packetPosition = 0;
};

// A macro file read whole: its first `size` bytes, the prefix included, so
// image offsets equal file offsets; `position` is the next word to decode.
struct MacroImageBlock {
    std::vector<uint8_t> bytes;
    uint16_t size = 0;
    uint16_t position = 0;
};

extern dos::File MacroFile;
extern PrefixFields PrefixInfo;
extern IndexFields IndexRecord;
extern MacroImageBlock MacroImage;
// Full DOS path of the macro being listed, viewed or described.
extern std::string InputFileName;

// Opens path on MacroFile for reading only (a handle left open by an aborted
// operation is closed first). False when it cannot be opened, a directory
// included; nothing is reported.
bool OpenMacroFile(const std::string& path);
// Closes MacroFile; false when DOS reports an error.
bool CloseMacroFile();
// One read of 16 bytes at the current position into PrefixInfo; a file
// shorter than that leaves IsWordPerfectFile false.
void ReadPrefix();
// True when the last ReadPrefix delivered 16 bytes beginning 0xFF 'W' 'P' 'C'.
bool IsWordPerfectFile();
// One read of the next 10 bytes into IndexRecord, as a block header or an
// entry. False on a short read (the end of the file), IndexRecord unchanged.
bool ReadIndexRecord(bool header);

// ReadPrefix and ReadIndexRecord over bytes read by other means: got is how
// many arrived, fewer than 16 or 10 counting as a short read does.
void TakePrefix(const uint8_t* bytes, size_t got);
bool TakeIndexRecord(const uint8_t* bytes, size_t got, bool header);

// The description of the macro at path, at most 40 characters, without the
// blanks and control characters at its ends. "Unable to retrieve this
// description" when the file cannot be opened, empty when it is not a
// WordPerfect file or has no description, "Macro is encrypted" when its
// encryption key is set. A failed close sounds the bell only.
std::string ReadDescription(const std::string& path);

// Loads the macro named by InputFileName into MacroImage (at most 65521
// bytes, the last word replaced by a line feed), sets MacroImage.position to
// the body and builds the key names of its product. On failure reports the
// message through the macro message handler, holds no memory and returns
// false.
bool LoadMacroImage();
// Frees MacroImage (its caller does so when the listing or view ends).
void ReleaseMacroImage();

// Product letters and version of the last prefix read ("WP5.1"), or
// "Unknown"; at most 10 characters.
std::string VersionText();

}  // namespace quillery
