// Builds the bytes of WordPerfect 5.x macro files in memory for tests and
// sample directories: the prefix, the index chain, description packets and
// the body's word stream, plus the odd shapes real disks turn up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillery::test {

// One macro word: the code byte, then the class byte.
struct Word {
    uint8_t code = 0;
    uint8_t cls = 0;
    bool operator==(const Word&) const = default;
};

Word W(uint8_t code, uint8_t cls);
Word Ch(char c);                        // class 0: a character
Word CharsetW(uint8_t set, uint8_t code);  // classes 1-18: a character of a WordPerfect set
Word KeyW(uint8_t code);                // class 128: a key
Word ProductW(uint8_t code);            // class 130: a Shell or step command
Word Cmd(uint8_t code);                 // class 252: a macro command
Word KeyMacroW(uint8_t number);         // class 253: {KEY MACRO n}
Word AltW(char letter);                 // class 254: {ALT x}
Word Var(uint8_t number);               // class 255: {VAR n}
Word EndW();                            // the 00 00 word that ends every recorded body

// Character words for a text; '\n' becomes the line-feed character word.
std::vector<Word> Text(std::string_view text);
// {Enter} as WordPerfect records it: the key word followed by a line-feed word.
std::vector<Word> Enter();
// Words joined in order: Join({Text("a"), {Cmd(1)}, Text("b~")}).
std::vector<Word> Join(std::initializer_list<std::vector<Word>> parts);
// The bytes of words in file order.
std::string WordBytes(const std::vector<Word>& words);

// Commonly used codes, so tests read as names.
namespace code {
// Keys (class 128).
inline constexpr uint8_t kHomeKey = 8, kTabKey = 9, kEnterKey = 10, kUpKey = 23, kRightKey = 24,
                         kLeftKey = 25, kDownKey = 26, kCancelKey = 32, kSearchKey = 33,
                         kIndentKey = 35, kBoldKey = 37, kExitKey = 38, kUnderlineKey = 39,
                         kSaveKey = 41, kDateOutlineKey = 48, kCenterKey = 49, kPrintKey = 50,
                         kFormatKey = 51, kBlockKey = 59, kFlushRightKey = 61, kMoveKey = 71,
                         kEndKey = 85, kPageDownKey = 90;
// Macro commands (class 252).
inline constexpr uint8_t kAssign = 1, kBell = 2, kCall = 4, kCase = 7, kChain = 9, kChar = 10,
                         kComment = 11, kDisplayOff = 12, kDisplayOn = 13, kElse = 14,
                         kEndFor = 15, kEndIf = 16, kEndWhile = 17, kFor = 18, kGo = 20, kIf = 21,
                         kLabel = 22, kNest = 24, kPause = 30, kPrompt = 31, kQuit = 32,
                         kReturn = 34, kSpeed = 38, kText = 40, kState = 41, kWait = 42,
                         kWhile = 43, kVariable = 52, kSystem = 53, kOtherwise = 61;
}  // namespace code

// Offsets of prefix and index fields in the common layout that Build() writes,
// for tests that patch a field afterwards.
namespace layout {
inline constexpr size_t kBodyPointer = 4;
inline constexpr size_t kProductType = 8;
inline constexpr size_t kEncryptionKey = 12;
inline constexpr size_t kFirstBlock = 16;
inline constexpr size_t kRecordSize = 10;
inline constexpr size_t kFirstBlockEntryCount = kFirstBlock + 2;
inline constexpr size_t kFirstBlockNext = kFirstBlock + 6;
inline constexpr size_t kFirstEntry = kFirstBlock + kRecordSize;   // type of entry 1
inline constexpr size_t kFirstEntryLength = kFirstEntry + 2;
inline constexpr size_t kFirstEntryPosition = kFirstEntry + 6;
inline constexpr size_t kBlockRecords = 4;  // header + three entries
inline constexpr size_t kBlockSize = kBlockRecords * kRecordSize;
inline constexpr size_t kCommonPacket = kFirstBlock + kBlockSize;  // 56
}  // namespace layout

// A macro file described by fields. Build() lays it out as WordPerfect does:
// the 16-byte prefix; at 16 the index blocks, each a header record (type
// 0xFFFB, entryCount, size in bytes, nextBlock) and at least three entries;
// the description packets' data (text + NUL) right after the last block; the
// body right after the packets, ending with the 00 00 word.
struct MacroBuilder {
    uint8_t productType = 1;  // 1 WordPerfect, 2 Shell, 7 Program Editor, 9 PlanPerfect, 15 DR
    uint8_t fileType = 1;     // 1: macro file
    uint8_t majorVersion = 1; // 0 with minor 0 for 5.0; 1 with minor 1 for 5.1
    uint8_t minorVersion = 1;
    uint16_t encryptionKey = 0;

    // The type-1 packets in index order; empty means no description packet at
    // all. One empty text gives a packet holding only the NUL.
    std::vector<std::string> descriptions = {""};
    // Number of index blocks in the chain; the description records sit in the
    // last block, the others hold only unused entries.
    int indexBlocks = 1;
    // The last block's nextBlock points back to the first block.
    bool chainLoops = false;

    std::vector<Word> body;
    bool endWord = true;     // append EndW() after the body
    // When not 0, filler text words (lines of letters with line feeds) are put
    // before the end word until the file is exactly this long; an odd length
    // gets one extra 0 byte.
    size_t padToSize = 0;
    std::string tail;        // raw bytes after everything else

    // File offset of the body (the prefix's body pointer).
    uint32_t BodyPointer() const;
    std::string Build() const;
};

// Helpers for raw shapes.
std::string Bytes(std::initializer_list<int> bytes);
void PutU16(std::string& bytes, size_t at, uint16_t value);
void PutU32(std::string& bytes, size_t at, uint32_t value);
uint16_t GetU16(std::string_view bytes, size_t at);
uint32_t GetU32(std::string_view bytes, size_t at);
// The first n bytes (all of them when n is larger).
std::string Truncated(const std::string& bytes, size_t n);

// Writes bytes to a host file, replacing it; throws std::runtime_error on failure.
void WriteMacro(const std::string& hostPath, const std::string& bytes);

}  // namespace quillery::test
