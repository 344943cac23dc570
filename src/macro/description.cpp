// Reading a macro's description: the walk of the prefix's index chain and
// the description packet.
#include <algorithm>
#include <array>
#include <vector>

#include "dos/fatal.h"
#include "macro/macro_file.h"

namespace quillery {
namespace {

// The walk trusts the file's counts and pointers only this far. A short read
// ends the walk (the index ran off the end of the file); a nextBlock already
// visited ends it (a looping chain); and however the counts and pointers are
// set, no more than these many blocks and records are read, so a hostile
// file costs at most about 65,000 small reads.
constexpr size_t kMaxIndexBlocks = 1024;
constexpr size_t kMaxIndexRecords = 65535;

// The open macro file as the walk reads it: each field with one positioned
// read of just its own bytes (16 for the prefix, 10 for an index record, at
// most 40 of a packet), so a directory of many macros costs little to read.
class MacroBytes {
public:
    explicit MacroBytes(const std::string& path) : path_(path) {}

    // Up to count bytes at position into out; fewer at the end of the file.
    size_t ReadAt(uint64_t position, uint8_t* out, size_t count) const {
        size_t got = 0;
        const uint16_t err = MacroFile.ReadAt(position, out, count, got);
        if (err != dos::kOk) dos::FatalError("An error has occured while reading " + path_, err);
        return got;
    }

private:
    const std::string& path_;
};

bool IsTrimmed(uint8_t c) { return c <= 32; }

// The description held by the packet the current IndexRecord points at. A
// packet read that delivers fewer bytes than asked takes what came.
std::string ReadDescriptionPacket(const MacroBytes& file) {
    const uint32_t length = IndexRecord.packetLength;
    const size_t wanted = length <= 1 ? 0 : std::min<size_t>(length - 1, kDescriptionCapacity);

    std::array<uint8_t, kDescriptionCapacity> bytes{};
    const size_t got = wanted > 0 ? file.ReadAt(IndexRecord.packetPosition, bytes.data(), wanted) : 0;

    std::string text(kDescriptionCapacity, ' ');
    if (got > 0 && bytes[0] != 0) std::copy_n(bytes.begin(), got, text.begin());

    const auto trimmed = [](char c) { return IsTrimmed(static_cast<uint8_t>(c)); };
    const auto first = std::find_if_not(text.begin(), text.end(), trimmed);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), trimmed).base();
    return first < last ? std::string(first, last) : std::string();
}

// The next index record at position into IndexRecord; false on a short read
// (the end of the file).
bool NextIndexRecord(const MacroBytes& file, uint64_t& position, bool header) {
    std::array<uint8_t, kIndexRecordSize> record{};
    const size_t got = file.ReadAt(position, record.data(), record.size());
    position += got;
    return TakeIndexRecord(record.data(), got, header);
}

// Walks the index chain from its first block, just after the prefix, and
// returns the text of the last description packet listed, or empty.
std::string WalkIndexChain(const MacroBytes& file) {
    std::string description;
    std::vector<uint32_t> visited{kIndexAreaStart};
    uint64_t position = kIndexAreaStart;
    size_t records = 0;

    for (;;) {
        if (++records > kMaxIndexRecords || !NextIndexRecord(file, position, true)) break;
        const uint16_t entryCount = IndexRecord.entryCount;
        const uint32_t nextBlock = IndexRecord.nextBlock;

        for (uint16_t entry = 1; entry < entryCount; ++entry) {
            if (++records > kMaxIndexRecords || !NextIndexRecord(file, position, false)) return description;
            if (IndexRecord.recordType != kDescriptionPacketType) continue;
            description = ReadDescriptionPacket(file);
        }

        if (nextBlock == 0) break;
        if (visited.size() >= kMaxIndexBlocks ||
            std::find(visited.begin(), visited.end(), nextBlock) != visited.end())
            break;
        visited.push_back(nextBlock);
        position = nextBlock;
    }
    return description;
}

}  // namespace

std::string ReadDescription(const std::string& path) {
    if (!OpenMacroFile(path)) return "Unable to retrieve this description";

    const MacroBytes file(path);
    std::array<uint8_t, kPrefixSize> prefix{};
    TakePrefix(prefix.data(), file.ReadAt(0, prefix.data(), prefix.size()));
    std::string description;
    if (IsWordPerfectFile())
        description = PrefixInfo.encryptionKey != 0 ? "Macro is encrypted" : WalkIndexChain(file);

    if (!CloseMacroFile()) SoundMacroBell();
    return description;
}

}  // namespace quillery
