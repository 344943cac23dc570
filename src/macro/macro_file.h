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
#include "macro/prefix.h"

namespace quillery {

// The largest image loaded (the largest single heap block DOS hands out).
constexpr uint16_t kMaxMacroImageSize = 0xFFF1;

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

// Loads the macro named by InputFileName into MacroImage (at most 65521
// bytes, the last word replaced by a line feed), sets MacroImage.position to
// the body and builds the key names of its product. On failure reports the
// message through the macro message handler, holds no memory and returns
// false.
bool LoadMacroImage();
// Frees MacroImage (its caller does so when the listing or view ends).
void ReleaseMacroImage();

// VersionText of the last prefix read.
std::string VersionText();

}  // namespace quillery
