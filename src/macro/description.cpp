// Reading a macro's description: the walk of the prefix's index chain and
// the description packet, over the file's first block read at once.
#include "macro/description.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dos/fatal.h"
#include "macro/prefix.h"

namespace quillery {
namespace {

// The walk trusts the file's counts and pointers only this far. A short read
// ends the walk (the index ran off the end of the file); a nextBlock already
// visited ends it (a looping chain); and however the counts and pointers are
// set, no more than these many blocks and records are read.
constexpr size_t kMaxIndexBlocks = 1024;
constexpr size_t kMaxIndexRecords = 65535;

// The prefix, the index and the packet of almost every macro lie in its first
// block; one read brings them all.
constexpr size_t kBlockSize = 512;

// The open macro file as the walk reads it: through a window of one block,
// first the file's first block and then, for a field lying beyond, the block
// that begins at that field. A window that came back short ends at the end of
// the file, so a field running past it is short as a direct read would be.
class MacroBytes {
public:
    MacroBytes(const dos::File& file, const std::string& path) : file_(file), path_(path) {}

    // Up to count bytes at position into out; fewer at the end of the file.
    size_t ReadAt(uint64_t position, uint8_t* out, size_t count) {
        if (!Holds(position, count)) Fill(position);
        const uint64_t end = start_ + got_;
        if (position >= end) return 0;
        const size_t take = static_cast<size_t>(std::min<uint64_t>(count, end - position));
        std::copy_n(window_.begin() + static_cast<ptrdiff_t>(position - start_), take, out);
        return take;
    }

private:
    bool Holds(uint64_t position, size_t count) const {
        if (!filled_ || position < start_) return false;
        const uint64_t end = start_ + got_;
        return position + count <= end || got_ < window_.size();
    }

    void Fill(uint64_t position) {
        size_t got = 0;
        const uint16_t err = file_.ReadAt(position, window_.data(), window_.size(), got);
        if (err != dos::kOk) dos::FatalError("An error has occured while reading " + path_, err);
        start_ = position;
        got_ = got;
        filled_ = true;
    }

    const dos::File& file_;
    const std::string& path_;
    std::array<uint8_t, kBlockSize> window_{};
    uint64_t start_ = 0;
    size_t got_ = 0;
    bool filled_ = false;
};

bool IsTrimmed(uint8_t c) { return c <= 32; }

// The description held by the packet an entry points at. A packet read that
// delivers fewer bytes than asked takes what came.
std::string ReadDescriptionPacket(MacroBytes& file, const IndexFields& entry) {
    const uint32_t length = entry.packetLength;
    const size_t wanted = length <= 1 ? 0 : std::min<size_t>(length - 1, kDescriptionCapacity);

    std::array<uint8_t, kDescriptionCapacity> bytes{};
    const size_t got = wanted > 0 ? file.ReadAt(entry.packetPosition, bytes.data(), wanted) : 0;

    std::string text(kDescriptionCapacity, ' ');
    if (got > 0 && bytes[0] != 0) std::copy_n(bytes.begin(), got, text.begin());

    const auto trimmed = [](char c) { return IsTrimmed(static_cast<uint8_t>(c)); };
    const auto first = std::find_if_not(text.begin(), text.end(), trimmed);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), trimmed).base();
    return first < last ? std::string(first, last) : std::string();
}

// The next index record at position; false on a short read (the end of the
// file).
bool NextIndexRecord(MacroBytes& file, uint64_t& position, bool header, IndexFields& record) {
    std::array<uint8_t, kIndexRecordSize> bytes{};
    const size_t got = file.ReadAt(position, bytes.data(), bytes.size());
    position += got;
    return ParseIndexRecord(bytes.data(), got, header, record);
}

// Walks the index chain from its first block, just after the prefix, and
// returns the text of the last description packet listed, or empty.
std::string WalkIndexChain(MacroBytes& file) {
    std::string description;
    std::vector<uint32_t> visited{kIndexAreaStart};
    uint64_t position = kIndexAreaStart;
    size_t records = 0;
    IndexFields record;

    for (;;) {
        if (++records > kMaxIndexRecords || !NextIndexRecord(file, position, true, record)) break;
        const uint16_t entryCount = record.entryCount;
        const uint32_t nextBlock = record.nextBlock;

        for (uint16_t entry = 1; entry < entryCount; ++entry) {
            if (++records > kMaxIndexRecords || !NextIndexRecord(file, position, false, record))
                return description;
            if (record.recordType != kDescriptionPacketType) continue;
            description = ReadDescriptionPacket(file, record);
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

MacroDescription ReadDescriptionOf(const dos::File& file, const std::string& path) {
    using Kind = MacroDescription::Kind;
    MacroBytes bytes(file, path);
    std::array<uint8_t, kPrefixSize> prefix{};
    const size_t got = bytes.ReadAt(0, prefix.data(), prefix.size());
    if (!IsWordPerfectPrefix(prefix.data(), got)) return {Kind::NotWordPerfect, {}};
    if (ParsePrefix(prefix.data(), got).encryptionKey != 0) return {Kind::Encrypted, "Macro is encrypted"};
    std::string text = WalkIndexChain(bytes);
    const Kind kind = text.empty() ? Kind::None : Kind::Described;
    return {kind, std::move(text)};
}

MacroDescription ReadDescription(const std::string& path) {
    dos::File file;
    if (file.Open(path, dos::OpenMode::Read) != dos::kOk)
        return {MacroDescription::Kind::Unreadable, "Unable to retrieve this description"};
    MacroDescription description = ReadDescriptionOf(file, path);
    description.closeFailed = file.Close() != dos::kOk;
    return description;
}

}  // namespace quillery
