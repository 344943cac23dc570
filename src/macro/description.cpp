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

void SeekOrDie(uint32_t position, const std::string& path) {
    const uint16_t err = MacroFile.Seek(position);
    if (err != dos::kOk) dos::FatalError("An error has occured while seeking in " + path, err);
}

bool IsTrimmed(uint8_t c) { return c <= 32; }

// The description held by the packet the current IndexRecord points at. A
// packet read that delivers fewer bytes than asked takes what came. The
// packet is read where it lies, so the walk of the index goes on from the
// file position it had.
std::string ReadDescriptionPacket(const std::string& path) {
    const uint32_t length = IndexRecord.packetLength;
    const size_t wanted = length <= 1 ? 0 : std::min<size_t>(length - 1, kDescriptionCapacity);

    std::array<uint8_t, kDescriptionCapacity> bytes{};
    size_t got = 0;
    if (wanted > 0) {
        const uint16_t err = MacroFile.ReadAt(IndexRecord.packetPosition, bytes.data(), wanted, got);
        if (err != dos::kOk) dos::FatalError("An error has occured while reading " + path, err);
    }

    std::string text(kDescriptionCapacity, ' ');
    if (got > 0 && bytes[0] != 0) std::copy_n(bytes.begin(), got, text.begin());

    const auto trimmed = [](char c) { return IsTrimmed(static_cast<uint8_t>(c)); };
    const auto first = std::find_if_not(text.begin(), text.end(), trimmed);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), trimmed).base();
    return first < last ? std::string(first, last) : std::string();
}

// Walks the index chain from the current position (the first block) and
// returns the text of the last description packet listed, or empty.
std::string WalkIndexChain(const std::string& path) {
    std::string description;
    std::vector<uint32_t> visited{kIndexAreaStart};
    size_t records = 0;

    for (;;) {
        if (++records > kMaxIndexRecords || !ReadIndexRecord(true)) break;
        const uint16_t entryCount = IndexRecord.entryCount;
        const uint32_t nextBlock = IndexRecord.nextBlock;

        for (uint16_t entry = 1; entry < entryCount; ++entry) {
            if (++records > kMaxIndexRecords || !ReadIndexRecord(false)) return description;
            if (IndexRecord.recordType != kDescriptionPacketType) continue;
            description = ReadDescriptionPacket(path);
        }

        if (nextBlock == 0) break;
        if (visited.size() >= kMaxIndexBlocks ||
            std::find(visited.begin(), visited.end(), nextBlock) != visited.end())
            break;
        visited.push_back(nextBlock);
        SeekOrDie(nextBlock, path);
    }
    return description;
}

}  // namespace

std::string ReadDescription(const std::string& path) {
    if (!OpenMacroFile(path)) return "Unable to retrieve this description";

    ReadPrefix();
    std::string description;
    if (IsWordPerfectFile())
        description = PrefixInfo.encryptionKey != 0 ? "Macro is encrypted" : WalkIndexChain(path);

    if (!CloseMacroFile()) SoundMacroBell();
    return description;
}

}  // namespace quillery
