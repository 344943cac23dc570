/*
 * Turns a description of a macro file into its bytes. Small helpers make two-byte words, which
 * tests join into a body; Build() then writes the prefix, index blocks, description packets and
 * body in file order. The prefix and index hold offsets of parts written later, so these are
 * computed first from the same size functions that the layout follows. A change to the size of a
 * block or packet must therefore be made in both places. The Put and Get helpers let a test alter
 * or read fields of the finished bytes.
 */
#include "support/macro_builder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace quillery::test {

Word W(uint8_t code, uint8_t cls) { return Word{code, cls}; }
Word Ch(char c) { return Word{static_cast<uint8_t>(c), 0}; }
// The set goes into the class byte, so the arguments come in the opposite order to those of W.
Word CharsetW(uint8_t set, uint8_t code) { return Word{code, set}; }
Word KeyW(uint8_t code) { return Word{code, 128}; }
Word ProductW(uint8_t code) { return Word{code, 130}; }
Word Cmd(uint8_t code) { return Word{code, 252}; }
Word KeyMacroW(uint8_t number) { return Word{number, 253}; }
// The letter is stored as given, with no change of case.
Word AltW(char letter) { return Word{static_cast<uint8_t>(letter), 254}; }
Word Var(uint8_t number) { return Word{number, 255}; }
Word EndW() { return Word{0, 0}; }

std::vector<Word> Text(std::string_view text) {
    std::vector<Word> words;
    words.reserve(text.size());
    for (char c : text) words.push_back(Ch(c));
    return words;
}

std::vector<Word> Enter() { return {KeyW(code::kEnterKey), Ch('\n')}; }

std::vector<Word> Join(std::initializer_list<std::vector<Word>> parts) {
    std::vector<Word> words;
    for (const auto& part : parts) words.insert(words.end(), part.begin(), part.end());
    return words;
}

std::string WordBytes(const std::vector<Word>& words) {
    std::string bytes;
    bytes.reserve(words.size() * 2);
    for (const Word& w : words) {
        bytes.push_back(static_cast<char>(w.code));
        bytes.push_back(static_cast<char>(w.cls));
    }
    return bytes;
}

std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(static_cast<uint8_t>(b)));
    return out;
}

void PutU16(std::string& bytes, size_t at, uint16_t value) {
    // Writing past the end first fills the gap with zeros. Build() relies on this to append fields
    // by offset; inside the string the bytes are overwritten in place.
    if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, size_t at, uint32_t value) {
    PutU16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    PutU16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

uint16_t GetU16(std::string_view bytes, size_t at) {
    // Testing at first keeps the unsigned subtraction from wrapping when at lies beyond the end.
    if (at > bytes.size() || bytes.size() - at < 2) throw std::out_of_range("GetU16");
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

uint32_t GetU32(std::string_view bytes, size_t at) {
    return static_cast<uint32_t>(GetU16(bytes, at)) |
           (static_cast<uint32_t>(GetU16(bytes, at + 2)) << 16);
}

std::string Truncated(const std::string& bytes, size_t n) { return bytes.substr(0, n); }

namespace {

// Entries in a block: at least three, as WordPerfect writes them.
size_t EntriesInBlock(const MacroBuilder& m, int block) {
    const bool last = block == m.indexBlocks - 1;
    // The last block grows to hold all descriptions. With two blocks and five descriptions the
    // first has 3 entries and the last 5.
    return last ? std::max<size_t>(3, m.descriptions.size()) : 3;
}

size_t IndexEnd(const MacroBuilder& m) {
    size_t at = layout::kFirstBlock;
    // Each block takes one header record plus its entries. One block with up to three descriptions
    // ends at 16 + 4 * 10 = 56, the value of layout::kCommonPacket.
    for (int b = 0; b < std::max(1, m.indexBlocks); ++b)
        at += (1 + EntriesInBlock(m, b)) * layout::kRecordSize;
    return at;
}

// Filler lines of letters, each ended by a line feed, of exactly n words.
std::vector<Word> Filler(size_t n) {
    std::vector<Word> words;
    words.reserve(n);
    // A line is 63 equal letters and a line feed: words 0 to 62 are 'a', word 63 ends the line,
    // word 64 starts the 'b' line. After 'z' the letters begin again.
    for (size_t i = 0; i < n; ++i)
        words.push_back(i % 64 == 63 ? Ch('\n') : Ch(static_cast<char>('a' + (i / 64) % 26)));
    return words;
}

}  // namespace

uint32_t MacroBuilder::BodyPointer() const {
    size_t at = IndexEnd(*this);
    // Each packet has one byte more than its text, for the NUL. The default single empty
    // description puts the body at 57.
    for (const auto& d : descriptions) at += d.size() + 1;
    return static_cast<uint32_t>(at);
}

std::string MacroBuilder::Build() const {
    std::string out = Bytes({0xFF, 'W', 'P', 'C'});
    const uint32_t bodyPointer = BodyPointer();
    // This extends the output to 8 bytes, so the four bytes appended next land at offsets 8 to 11.
    // The two fields after them bring it to 16, where the first index block must begin.
    PutU32(out, layout::kBodyPointer, bodyPointer);
    out.push_back(static_cast<char>(productType));
    out.push_back(static_cast<char>(fileType));
    out.push_back(static_cast<char>(majorVersion));
    out.push_back(static_cast<char>(minorVersion));
    PutU16(out, layout::kEncryptionKey, encryptionKey);
    PutU16(out, 14, 0);

    const int blocks = std::max(1, indexBlocks);
    // File offset of the next description packet. It advances as the records are written, so the
    // packets must later be appended in the same order.
    size_t packetAt = IndexEnd(*this);
    for (int b = 0; b < blocks; ++b) {
        const size_t blockAt = out.size();
        const size_t entries = EntriesInBlock(*this, b);
        const size_t records = 1 + entries;
        const bool last = b == blocks - 1;
        // A next offset of 0 ends the chain. Otherwise it is the offset just behind this block,
        // for example 56 after a first block of four records at 16.
        const size_t next = last ? (chainLoops ? layout::kFirstBlock : 0)
                                 : blockAt + records * layout::kRecordSize;
        // The fields of the header record take 2 + 2 + 2 + 4 bytes, exactly one record, so the
        // first entry follows without a gap.
        PutU16(out, blockAt, 0xFFFB);
        PutU16(out, blockAt + 2, static_cast<uint16_t>(records));
        PutU16(out, blockAt + 4, static_cast<uint16_t>(records * layout::kRecordSize));
        PutU32(out, blockAt + 6, static_cast<uint32_t>(next));
        for (size_t e = 0; e < entries; ++e) {
            const size_t at = blockAt + (1 + e) * layout::kRecordSize;
            if (last && e < descriptions.size()) {
                const size_t length = descriptions[e].size() + 1;
                PutU16(out, at, 1);
                PutU32(out, at + 2, static_cast<uint32_t>(length));
                PutU32(out, at + 6, static_cast<uint32_t>(packetAt));
                packetAt += length;
            } else {
                // An unused entry is a record of zeros.
                out.resize(at + layout::kRecordSize, '\0');
            }
        }
    }
    for (const auto& d : descriptions) {
        out += d;
        out.push_back('\0');
    }

    out += WordBytes(body);
    const size_t fixedAfter = (endWord ? 2 : 0) + tail.size();
    // The comparison also keeps the subtraction below from wrapping. A file that is already long
    // enough is not cut.
    if (padToSize > out.size() + fixedAfter) {
        // With 60 bytes written, padToSize 101, an end word and no tail, room is 39: 19 filler
        // words, the end word, then one 0 byte.
        const size_t room = padToSize - out.size() - fixedAfter;
        out += WordBytes(Filler(room / 2));
        if (endWord) out += WordBytes({EndW()});
        if (room % 2) out.push_back('\0');
    } else if (endWord) {
        out += WordBytes({EndW()});
    }
    out += tail;
    return out;
}

void WriteMacro(const std::string& hostPath, const std::string& bytes) {
    std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot create " + hostPath);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here reports a failed write, which the destructor would swallow.
    if (!file.flush()) throw std::runtime_error("cannot write " + hostPath);
}

}  // namespace quillery::test
