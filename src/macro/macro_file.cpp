// The macro file handle, the fixed prefix, index records and the version text.
#include "macro/macro_file.h"

#include <algorithm>
#include <array>

#include "dos/fatal.h"

namespace quillery {

dos::File MacroFile;
PrefixFields PrefixInfo;
IndexFields IndexRecord;
MacroImageBlock MacroImage;
std::string InputFileName;

namespace {

// What the last ReadPrefix delivered, for IsWordPerfectFile.
std::array<uint8_t, kPrefixSize> prefixBytes{};
size_t prefixGot = 0;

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
    PrefixInfo = ParsePrefix(prefixBytes.data(), prefixGot);
}

bool IsWordPerfectFile() { return IsWordPerfectPrefix(prefixBytes.data(), prefixGot); }

bool ReadIndexRecord(bool header) {
    std::array<uint8_t, kIndexRecordSize> record{};
    size_t got = 0;
    const uint16_t err = MacroFile.Read(record.data(), record.size(), got);
    if (err != dos::kOk) dos::FatalError("An error has occured while reading " + openedPath, err);
    return TakeIndexRecord(record.data(), got, header);
}

bool TakeIndexRecord(const uint8_t* bytes, size_t got, bool header) {
    return ParseIndexRecord(bytes, got, header, IndexRecord);
}

std::string VersionText() { return VersionText(PrefixInfo); }

}  // namespace quillery
