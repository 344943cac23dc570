// Rewriting the description packet of a macro file.
#include "macro/description_rewrite.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dos/dos.h"
#include "dos/replacing_write.h"
#include "macro/little_endian.h"
#include "macro/prefix.h"

namespace quillery {
namespace {

using Outcome = DescriptionRewrite::Outcome;

// The rewritable layout: the prefix, one index block of a header and three
// entries, and the description packet's data right after it at 56.
constexpr uint32_t kHeaderBlockSize = kIndexAreaStart + 4 * kIndexRecordSize;  // 56
constexpr uint32_t kFirstEntryAt = kIndexAreaStart + kIndexRecordSize;          // 26
constexpr uint32_t kPacketLengthAt = kFirstEntryAt + 2;                         // 28
constexpr uint16_t kBlockRecords = 4;
// The body is carried in blocks of this many bytes, however long it is.
constexpr size_t kCopyBlock = 65521;

using HeaderBlock = std::array<uint8_t, kHeaderBlockSize>;

DescriptionRewrite Failure(Outcome outcome, const std::string& path, uint16_t error = 0) {
    DescriptionRewrite result;
    result.outcome = outcome;
    result.error = error;
    switch (outcome) {
        case Outcome::Done: break;
        case Outcome::OpenFailed: result.message = "Error opening " + path; break;
        case Outcome::NotWordPerfect: result.message = "This does not appear to be a WordPerfect File"; break;
        case Outcome::Encrypted: result.message = "Encrypted macro, description not changed: " + path; break;
        case Outcome::OtherLayout: result.message = "Unusual layout, description not changed: " + path; break;
        case Outcome::TooLong: result.message = "Description longer than 39 characters: " + path; break;
        case Outcome::ReadFailed: result.message = "An error has occured while reading " + path; break;
        case Outcome::WriteFailed: result.message = "An error has occured while writing " + path; break;
        case Outcome::CloseFailed: result.message = "An error has occured while closing " + path; break;
        case Outcome::AttributesLost:
            result.message = "Description written, but the attributes were not kept: " + path;
            break;
    }
    return result;
}

// The header block of an open file and the file's size; Done, or why not.
Outcome ReadHeaderBlock(dos::File& file, HeaderBlock& header, uint32_t& size, uint16_t& error) {
    size_t got = 0;
    if ((error = file.Size(size)) != dos::kOk) return Outcome::ReadFailed;
    if ((error = file.ReadAt(0, header.data(), header.size(), got)) != dos::kOk) return Outcome::ReadFailed;
    if (!IsWordPerfectPrefix(header.data(), got)) return Outcome::NotWordPerfect;
    if (ParsePrefix(header.data(), got).encryptionKey != 0) return Outcome::Encrypted;
    if (got < header.size()) return Outcome::OtherLayout;
    return Outcome::Done;
}

// True when the header block has the rewritable layout in a file of size bytes.
bool IsRewritableLayout(const HeaderBlock& h, uint32_t size) {
    const PrefixFields prefix = ParsePrefix(h.data(), h.size());
    IndexFields block, first;
    ParseIndexRecord(h.data() + kIndexAreaStart, kIndexRecordSize, true, block);
    ParseIndexRecord(h.data() + kFirstEntryAt, kIndexRecordSize, false, first);
    if (block.entryCount != kBlockRecords || block.nextBlock != 0) return false;
    if (first.recordType != kDescriptionPacketType || first.packetPosition != kHeaderBlockSize) return false;
    // Widened, so that no packet length wraps the sum around.
    const uint64_t bodyAt = uint64_t{kHeaderBlockSize} + first.packetLength;
    if (prefix.bodyPointer != bodyAt || bodyAt > size) return false;
    // Entries 2 and 3 point at nothing that the move of the body would leave behind.
    return std::all_of(h.begin() + kFirstEntryAt + kIndexRecordSize, h.end(), [](uint8_t b) { return b == 0; });
}

// The text of the packet: at most 40 bytes of it, a NUL inside the text kept
// (the editor shows all of it), the NULs that end it left off.
std::string PacketText(dos::File& file, const HeaderBlock& h, uint16_t& error) {
    uint32_t length = 0;
    GetU32(h.data(), h.size(), kPacketLengthAt, length);
    const size_t wanted = length <= 1 ? 0 : std::min<size_t>(length - 1, kDescriptionCapacity);
    std::string text(wanted, '\0');
    size_t got = 0;
    if (wanted > 0 && (error = file.ReadAt(kHeaderBlockSize, text.data(), wanted, got)) != dos::kOk) return {};
    text.resize(got);
    text.resize(std::min(text.size(), text.find_last_not_of('\0') + 1));
    return text;
}

// Opens and checks the macro; on Done the file is open and header and size are filled.
DescriptionRewrite OpenChecked(const std::string& path, dos::File& file, HeaderBlock& header, uint32_t& size) {
    if (const uint16_t error = file.Open(path, dos::OpenMode::Read); error != dos::kOk)
        return Failure(Outcome::OpenFailed, path, error);
    uint16_t error = 0;
    Outcome outcome = ReadHeaderBlock(file, header, size, error);
    if (outcome == Outcome::Done && !IsRewritableLayout(header, size)) outcome = Outcome::OtherLayout;
    if (outcome != Outcome::Done) {
        file.Close();
        return Failure(outcome, path, error);
    }
    return {};
}

void PutU32(HeaderBlock& h, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) h[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Writes the new header, the packet and the body to the replacing write.
DescriptionRewrite CopyWithNewPacket(const std::string& path, dos::File& file, HeaderBlock header,
                                     const std::string& text, dos::ReplacingWrite& out) {
    uint32_t oldBody = 0;
    GetU32(header.data(), header.size(), kPrefixBodyPointerAt, oldBody);
    const auto packetLength = static_cast<uint32_t>(text.size() + 1);
    PutU32(header, kPrefixBodyPointerAt, kHeaderBlockSize + packetLength);
    PutU32(header, kPacketLengthAt, packetLength);

    if (const uint16_t error = out.Begin(path, dos::LinkAtTarget::FollowAndKeep))
        return Failure(Outcome::WriteFailed, path, error);
    out.KeepAttributeBits();
    const std::string packet = text + '\0';
    if (const uint16_t error = out.Write(header.data(), header.size()))
        return Failure(Outcome::WriteFailed, path, error);
    if (const uint16_t error = out.Write(packet.data(), packet.size()))
        return Failure(Outcome::WriteFailed, path, error);

    std::vector<uint8_t> block(kCopyBlock);
    for (uint64_t at = oldBody;;) {
        size_t got = 0;
        if (const uint16_t error = file.ReadAt(at, block.data(), block.size(), got))
            return Failure(Outcome::ReadFailed, path, error);
        if (got == 0) break;
        if (const uint16_t error = out.Write(block.data(), got))
            return Failure(Outcome::WriteFailed, path, error);
        at += got;
    }
    return {};
}

// The new file at path is made normal by its writing: it is given the
// attribute bits the old one had, and the archive bit of a file written.
uint16_t KeepAttributes(const std::string& path, uint8_t old) {
    const auto wanted = static_cast<uint8_t>(old | dos::kAttrArchive);
    uint8_t now = 0;
    if (dos::GetAttributes(path, now) == dos::kOk && now == wanted) return dos::kOk;
    return dos::SetAttributes(path, wanted);
}

}  // namespace

DescriptionRewrite CheckDescriptionLayout(const std::string& path) {
    dos::File file;
    HeaderBlock header{};
    uint32_t size = 0;
    DescriptionRewrite result = OpenChecked(path, file, header, size);
    if (!result.Ok()) return result;
    uint16_t error = 0;
    result.oldText = PacketText(file, header, error);
    const uint16_t closed = file.Close();
    if (error != dos::kOk) return Failure(Outcome::ReadFailed, path, error);
    if (closed != dos::kOk) return Failure(Outcome::CloseFailed, path, closed);
    return result;
}

DescriptionRewrite RewriteDescriptionPacket(const std::string& path, const std::string& text) {
    if (text.size() > kRewrittenDescriptionMax) return Failure(Outcome::TooLong, path);
    dos::File file;
    HeaderBlock header{};
    uint32_t size = 0;
    DescriptionRewrite result = OpenChecked(path, file, header, size);
    if (!result.Ok()) return result;
    uint8_t attributes = 0;
    if (const uint16_t error = dos::GetAttributes(path, attributes)) {
        file.Close();
        return Failure(Outcome::OpenFailed, path, error);
    }

    dos::ReplacingWrite out;
    DescriptionRewrite copied = CopyWithNewPacket(path, file, header, text, out);
    // The old file is read to its end before the new one takes its place.
    const uint16_t closed = file.Close();
    if (copied.Ok() && closed != dos::kOk) copied = Failure(Outcome::CloseFailed, path, closed);
    if (!copied.Ok()) {
        out.Abandon();
        return copied;
    }
    if (const uint16_t error = out.Commit()) return Failure(Outcome::WriteFailed, path, error);
    if (const uint16_t error = KeepAttributes(path, attributes)) return Failure(Outcome::AttributesLost, path, error);
    return result;
}

}  // namespace quillery
