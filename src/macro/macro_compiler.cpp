// Compiling listing text into macro words.
#include "macro/macro_compiler.h"

#include <algorithm>
#include <array>

#include "macro/vocabulary.h"

namespace quillery {

namespace {

constexpr uint8_t kKeyClass = 128;
constexpr uint8_t kProductClass = 130;
constexpr uint8_t kCommandClass = 252;
constexpr uint8_t kKeyMacroClass = 253;
constexpr uint8_t kVariableClass = 255;
constexpr int16_t kTab = 9, kLineFeed = 10, kFormFeed = 12, kReturn = 13;
// A name is looked for up to this many characters after its opening brace.
constexpr size_t kLongestReportedName = kLongestNameCharacters - 1;

// The parameter words that take their code as one character.
struct CharacterParameter {
    std::string_view opening;
    uint8_t wordClass;
};
constexpr CharacterParameter kCharacterParameters[] = {
    {"{Alt-Ctrl-Shift-", 248}, {"{Alt-Ctrl-", 249}, {"{Alt-Shift-", 250}, {"{Ctrl-Shift-", 251}, {"{ALT ", 254},
};
constexpr CharacterParameter kNumberParameters[] = {{"{KEY MACRO ", kKeyMacroClass}, {"{VAR ", kVariableClass}};

// For each control byte, the WordPerfect character that lists as it: the
// first set, then the lowest code, whose map gives the byte; none (set 0)
// when no character gives it.
struct CharsetSource {
    uint8_t set = 0;
    uint8_t code = 0;
};
std::array<CharsetSource, 32> ControlByteSources() {
    std::array<CharsetSource, 32> sources{};
    for (size_t set = 1; set <= kCharsetCount; ++set) {
        for (const CharsetPair& pair : CharsetMaps[set - 1].pairs) {
            if (pair.byte < 32 && sources[pair.byte].set == 0) {
                sources[pair.byte] = {static_cast<uint8_t>(set), pair.code};
            }
        }
    }
    return sources;
}

std::string Hex(char32_t cp) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) out += digits[(cp >> shift) & 0xF];
    return "U+" + out;
}

class Compiler {
public:
    Compiler(std::span<const SourceCharacter> source, const CompileOptions& options, const NameTable& names)
        : source_(source), options_(options), names_(names), controls_(ControlByteSources()) {
        for (size_t i = 0; i + 1 < source_.size(); ++i) {
            if (source_[i].byte == kReturn && source_[i + 1].byte == kLineFeed) {
                crlf_ = true;
                break;
            }
        }
        end_ = source_.size();
        // A character is at most one word.
        out_.bytes.reserve(std::min(options.maxBodyBytes, 2 * end_ + 2));
        DropLineEndAtEnd();
        if (end_ > 0 && source_[end_ - 1].byte == kFormFeed) {
            --end_;
            // A form feed with nothing before it is the listing of a macro
            // without a single word: its body stays empty.
            noWords_ = end_ == 0;
            DropLineEndAtEnd();
        }
    }

    CompiledBody Run() {
        size_t i = 0;
        while (i < end_ && !stopped_) i = Step(i);
        if (!stopped_ && !noWords_) Emit({0, 0}, end_);
        return std::move(out_);
    }

private:
    size_t LineEndAt(size_t i) const {
        if (crlf_) return i + 1 < end_ && source_[i].byte == kReturn && source_[i + 1].byte == kLineFeed ? 2 : 0;
        return i < end_ && source_[i].byte == kLineFeed ? 1 : 0;
    }
    void DropLineEndAtEnd() {
        const size_t width = crlf_ ? 2 : 1;
        if (end_ >= width && LineEndAt(end_ - width) == width) end_ -= width;
    }
    bool Matches(size_t i, std::string_view text) const {
        if (i + text.size() > end_) return false;
        for (size_t k = 0; k < text.size(); ++k) {
            if (source_[i + k].byte != static_cast<uint8_t>(text[k])) return false;
        }
        return true;
    }
    // The text of source characters [from, to) that the code page holds.
    std::string Text(size_t from, size_t to) const {
        std::string text;
        for (size_t k = from; k < to; ++k) {
            if (source_[k].byte >= 0) text += static_cast<char>(source_[k].byte);
        }
        return text;
    }

    void Message(bool error, size_t at, std::string text) {
        if (stopped_) return;
        Place(at);
        error = error || options_.strict;
        if (error && options_.maxErrors != 0 && ++errors_ > options_.maxErrors) {
            text = "too many errors, compiling stopped";
            stopped_ = true;
        }
        out_.messages.push_back({error, line_, column_, std::move(text)});
    }
    // Moves the line and column count on to character at.
    void Place(size_t at) {
        for (; placed_ < at; ++placed_) {
            if (const size_t width = LineEndAt(placed_); width != 0) {
                ++line_;
                column_ = 1;
                placed_ += width - 1;
            } else {
                ++column_;
            }
        }
    }
    void Emit(BodyWord word, size_t at) {
        if (out_.bytes.size() + 2 + (word.code == 0 && word.wordClass == 0 ? 0 : 2) > options_.maxBodyBytes) {
            Message(true, at, "the macro would be longer than " + std::to_string(options_.maxBodyBytes) +
                                  " bytes of body, the most a macro can be listed with");
            stopped_ = true;
            return;
        }
        out_.bytes.push_back(word.code);
        out_.bytes.push_back(word.wordClass);
    }

    // Compiles what starts at i; returns where the next thing starts.
    size_t Step(size_t i) {
        if (const size_t width = LineEndAt(i); width != 0) {
            Emit({static_cast<uint8_t>(kLineFeed), 0}, i);
            return i + width;
        }
        const SourceCharacter c = source_[i];
        if (c.byte == '{') {
            if (const size_t next = Name(i); next != 0) return next;
        }
        if (c.byte == -2) {
            Message(true, i, "the source is not valid UTF-8 here");
        } else if (c.byte < 0) {
            Message(true, i, "the character " + Hex(c.codePoint) + " is not in code page 437");
        } else if (c.byte >= 32 || c.byte == kTab) {
            Emit({static_cast<uint8_t>(c.byte), 0}, i);
        } else if (const CharsetSource s = c.byte == 0 ? CharsetSource{} : controls_[c.byte]; s.set != 0) {
            Emit({s.code, s.set}, i);
        } else {
            Message(true, i, "the character " + Hex(c.codePoint) + " is one no macro word lists as");
        }
        return i + 1;
    }

    // A name at i (which holds "{"): compiles it and returns where the next
    // thing starts, or 0 when the brace is a typed character.
    size_t Name(size_t i) {
        for (const CharacterParameter& p : kCharacterParameters) {
            const size_t at = i + p.opening.size();
            if (Matches(i, p.opening) && at + 1 < end_ && source_[at].byte >= 0 && source_[at + 1].byte == '}') {
                Emit({static_cast<uint8_t>(source_[at].byte), p.wordClass}, i);
                return at + 2;
            }
        }
        size_t close = i + 1;
        while (close < end_ && close - i < kLongestReportedName && source_[close].byte != '}' &&
               source_[close].byte != '{' && LineEndAt(close) == 0) {
            ++close;
        }
        if (close >= end_ || source_[close].byte != '}') return 0;
        const std::string name = Text(i, close + 1);
        if (name.size() != close + 1 - i) return 0;  // a character outside the code page: no name
        for (const CharacterParameter& p : kNumberParameters) {
            if (const size_t next = Number(i, close, name, p); next != 0) return next;
        }
        if (const std::optional<BodyWord> word = names_.Find(name)) {
            Emit(*word, i);
            return close + 1;
        }
        Message(false, i, "unknown name " + name + ", taken as text");
        return 0;
    }

    // "{VAR n}" and "{KEY MACRO n}" with n written as a listing writes it.
    size_t Number(size_t i, size_t close, const std::string& name, const CharacterParameter& p) {
        if (name.compare(0, p.opening.size(), p.opening) != 0) return 0;
        const std::string digits = name.substr(p.opening.size(), name.size() - p.opening.size() - 1);
        if (digits.empty() || digits.size() > 6 || (digits.size() > 1 && digits[0] == '0')) return 0;
        unsigned value = 0;
        for (const char d : digits) {
            if (d < '0' || d > '9') return 0;
            value = value * 10 + static_cast<unsigned>(d - '0');
        }
        if (value > 255) {
            Message(true, i, name + " is out of range: the number is 0 to 255");
        } else {
            Emit({static_cast<uint8_t>(value), p.wordClass}, i);
        }
        return close + 1;
    }

    std::span<const SourceCharacter> source_;
    const CompileOptions& options_;
    const NameTable& names_;
    std::array<CharsetSource, 32> controls_;
    bool crlf_ = false;
    size_t end_ = 0;
    bool stopped_ = false;  // the body is full, or there were too many errors
    size_t errors_ = 0;
    bool noWords_ = false;  // the source is the listing of a macro without words
    size_t placed_ = 0;
    uint32_t line_ = 1;
    uint32_t column_ = 1;
    CompiledBody out_;
};

}  // namespace

NameTable::NameTable(uint8_t productType) {
    const ActiveKeyNames keys(productType);
    words_.reserve(3 * 256);
    for (unsigned code = 0; code <= 255; ++code) {
        words_.push_back({keys.KeyName(static_cast<uint8_t>(code)), {static_cast<uint8_t>(code), kKeyClass}});
    }
    for (unsigned code = 0; code <= 255; ++code) {
        words_.push_back(
            {ProductCommandName(static_cast<uint8_t>(code), productType), {static_cast<uint8_t>(code), kProductClass}});
    }
    for (unsigned code = 0; code <= 255; ++code) {
        words_.push_back({CommandName(static_cast<uint8_t>(code), productType), {static_cast<uint8_t>(code), kCommandClass}});
    }
    // The entries are in the order of preference: a stable sort keeps the
    // preferred word of a name first, and only that one is kept.
    std::stable_sort(words_.begin(), words_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    words_.erase(std::unique(words_.begin(), words_.end(), [](const Entry& a, const Entry& b) { return a.name == b.name; }),
                 words_.end());
}

std::optional<BodyWord> NameTable::Find(std::string_view name) const {
    const auto found = std::lower_bound(words_.begin(), words_.end(), name,
                                        [](const Entry& entry, std::string_view n) { return entry.name < n; });
    if (found == words_.end() || found->name != name) return std::nullopt;
    return found->word;
}

bool CompiledBody::Failed() const {
    for (const CompileMessage& m : messages) {
        if (m.error) return true;
    }
    return false;
}

CompiledBody CompileSource(std::span<const SourceCharacter> source, const CompileOptions& options) {
    return CompileSource(source, options, NameTable(options.productType));
}

CompiledBody CompileSource(std::span<const SourceCharacter> source, const CompileOptions& options,
                           const NameTable& names) {
    return Compiler(source, options, names).Run();
}

}  // namespace quillery
