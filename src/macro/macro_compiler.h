// The way back from a listing to a macro: the text of a DOS Text listing (line
// numbers, dots, bold and the cross-reference off, genuine tabs on) read as
// source and turned into the words of a macro body that lists as that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// One character of the source: its code page 437 byte, -1 when the code page
// has none for it, -2 for a byte that is no UTF-8; the code point names it in
// messages.
struct SourceCharacter {
    int16_t byte = 0;
    char32_t codePoint = 0;
};

// One word of a macro body.
struct BodyWord {
    uint8_t code = 0;
    uint8_t wordClass = 0;
    bool operator==(const BodyWord&) const = default;
};

// The fixed names of one product, each with the one word compiled for it.
// Where a name stands for several words the key with the lowest code is
// taken, else the product command with the lowest code, else the macro
// command with the lowest code ("{Unknown}" in a WordPerfect macro is key 111).
class NameTable {
public:
    explicit NameTable(uint8_t productType);
    std::optional<BodyWord> Find(std::string_view name) const;

private:
    struct Entry {
        std::string_view name;  // the vocabulary's constant text
        BodyWord word;
    };
    std::vector<Entry> words_;  // sorted by name, one entry a name
};

// A message about a place in the source; line and column count from 1, the
// column in characters.
struct CompileMessage {
    bool error = false;
    uint32_t line = 1;
    uint32_t column = 1;
    std::string text;  // code page 437, as the source showed it
};

struct CompileOptions {
    uint8_t productType = 1;
    bool strict = false;  // warnings are errors
    // The most bytes the body (its final word included) may take.
    size_t maxBodyBytes = 0xFFF1;
    // After this many errors the next one is "too many errors" and compiling
    // stops; 0: no limit.
    size_t maxErrors = 20;
};

// The most characters one word of the body is compiled from: a name of up to
// 39 characters in its braces ("{KEY MACRO 255}", "{Alt-Ctrl-Shift-x}" and
// every fixed name are shorter). Longer brace pairs are text, one word a
// character.
inline constexpr size_t kLongestNameCharacters = 41;

// The longest UTF-8 source that can compile into a body of at most
// maxBodyBytes. Every character of a source that compiles goes into a word:
// a character or a line end is one word, a name is one word of at most 41
// characters; only the final word comes from no character, and only the
// listing's end (a line end, the form feed, a line end: 5 bytes at most) from
// no word. A character of code page 437 takes at most 3 bytes of UTF-8 (all
// of them lie in the Basic Multilingual Plane). So a body of 65,521 bytes,
// 32,760 words, comes from at most 32,760 x 41 x 3 + 5 = 4,029,485 bytes; a
// longer source cannot compile, and is refused before it is read.
constexpr size_t MaxSourceBytes(size_t maxBodyBytes) { return maxBodyBytes / 2 * kLongestNameCharacters * 3 + 5; }

struct CompiledBody {
    std::vector<uint8_t> bytes;  // the words in file order, the final 00 00 word included
    std::vector<CompileMessage> messages;
    bool Failed() const;
};

// Compiles the source. A line end is CR LF when the source holds one
// anywhere (a lone LF is then the character byte 10), else LF. The final
// form feed of a listing and the line end before it (and one after it, as
// editors add) end the text: the last line end is the one the macro's final
// word gives.
CompiledBody CompileSource(std::span<const SourceCharacter> source, const CompileOptions& options);
// The same with the names of options.productType made once for many sources.
CompiledBody CompileSource(std::span<const SourceCharacter> source, const CompileOptions& options,
                           const NameTable& names);

}  // namespace quillery
