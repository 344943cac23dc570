// Compiling listing text into macro words: every name of every product comes
// back as a word that lists as that name, the characters and line ends of a
// listing, its end, and the messages with their places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro/macro_compiler.h"
#include "macro/vocabulary.h"
#include "support/macro_builder.h"

namespace quillery {
namespace {

using test::Word;

// Code page 437 text as source characters (each byte one character).
std::vector<SourceCharacter> Source(std::string_view text) {
    std::vector<SourceCharacter> out;
    for (const char c : text) out.push_back({static_cast<int16_t>(static_cast<uint8_t>(c)), static_cast<uint8_t>(c)});
    return out;
}

std::vector<Word> Words(const CompiledBody& body) {
    std::vector<Word> words;
    for (size_t i = 0; i + 1 < body.bytes.size(); i += 2) words.push_back({body.bytes[i], body.bytes[i + 1]});
    return words;
}

CompiledBody Compile(std::string_view text, uint8_t productType = 1, bool strict = false) {
    CompileOptions options;
    options.productType = productType;
    options.strict = strict;
    return CompileSource(Source(text), options);
}

std::string NameOf(BodyWord w, uint8_t productType) {
    switch (w.wordClass) {
        case 128: return std::string(ActiveKeyNames(productType).KeyName(w.code));
        case 130: return std::string(ProductCommandName(w.code, productType));
        case 252: return std::string(CommandName(w.code, productType));
        default: return "(class " + std::to_string(w.wordClass) + ")";
    }
}

TEST(NameTableTest, EveryNameOfEveryProductGivesAWordWithThatName) {
    for (const uint8_t product : {uint8_t{1}, uint8_t{2}, uint8_t{7}, uint8_t{9}, uint8_t{15}, uint8_t{4}}) {
        const NameTable table(product);
        const ActiveKeyNames keys(product);
        for (unsigned code = 0; code <= 255; ++code) {
            const uint8_t c = static_cast<uint8_t>(code);
            for (const std::string_view name :
                 {keys.KeyName(c), ProductCommandName(c, product), CommandName(c, product)}) {
                const std::optional<BodyWord> word = table.Find(name);
                ASSERT_TRUE(word.has_value()) << name;
                EXPECT_EQ(NameOf(*word, product), name) << "product " << int{product};
            }
        }
    }
}

TEST(NameTableTest, ANameOfSeveralCodesTakesTheLowestKeyThenProductThenCommand) {
    struct Case {
        uint8_t product;
        std::string_view name;
        BodyWord word;
    };
    const Case cases[] = {
        {1, "{Unknown}", {111, 128}},       // no key 0-110 has it: the first code beyond the table
        {9, "{Unknown}", {104, 128}},       // PlanPerfect's keys 104-110
        {7, "{Null}", {0, 128}},            // keys 0 and 56
        {7, "{Block}", {40, 128}},          // keys 40 and 59
        {15, "{ReDraw}", {40, 128}},        // keys 40 and 70
        {15, "{UNASSIGNED}", {33, 128}},
        {2, "{UNKNOWN-KEY}", {105, 128}},
        {2, "{PROG SYSTEM}", {53, 252}},
        {1, "{SYSTEM}", {53, 252}},
    };
    for (const Case& c : cases) {
        const std::optional<BodyWord> word = NameTable(c.product).Find(c.name);
        ASSERT_TRUE(word.has_value()) << c.name;
        EXPECT_EQ(*word, c.word) << c.name << " product " << int{c.product};
    }
    EXPECT_FALSE(NameTable(2).Find("{SYSTEM}").has_value());  // a Shell macro's code 53 lists as {PROG SYSTEM}
    EXPECT_FALSE(NameTable(1).Find("{EXEC ADD}").has_value());
}

TEST(MacroCompilerTest, TextNamesAndParametersBecomeTheirWords) {
    using namespace test;
    struct Case {
        std::string_view source;
        std::vector<Word> words;  // without the final word
    };
    const Case cases[] = {
        {"Hi\r\n{ASSIGN}A~\r\n\f", Join({Text("Hi\n"), {Cmd(code::kAssign)}, Text("A~")})},
        {"a\tb {Bold}", {Ch('a'), W(9, 0), Ch('b'), Ch(' '), KeyW(code::kBoldKey)}},
        {"{VAR 0}{VAR 255}{KEY MACRO 12}", {Var(0), Var(255), KeyMacroW(12)}},
        {"{ALT x}{ALT }}{Alt-Shift-A}{Alt-Ctrl-Shift-{}{Alt-Ctrl-S}{Ctrl-Shift-\x82}",
         {AltW('x'), AltW('}'), W('A', 250), W('{', 248), W('S', 249), W(0x82, 251)}},
        {"{ }{-}{;}{~}{^\\}{Del Word (Row)}", {KeyW(98), KeyW(97), Cmd(11), Cmd(58), KeyW(28), KeyW(106)}},
        // Braces that make no name are typed characters.
        {"{{Bold}}", {Ch('{'), KeyW(code::kBoldKey), Ch('}')}},
        {"{VAR 007}", Text("{VAR 007}")},
        {"{ open", Text("{ open")},
        // Bytes from 128 up are character words; control bytes are the
        // WordPerfect characters that list as them; a lone CR or (in a CR LF
        // source) a lone LF too.
        {"\x82\xFE\x7F", {Ch('\x82'), Ch('\xFE'), Ch('\x7F')}},
        {"\x01\x07\x0C\r\n\f", {CharsetW(5, 7), CharsetW(4, 0), CharsetW(5, 5)}},
        {"a\rb\nc\r\n", {Ch('a'), CharsetW(5, 9), Ch('b'), CharsetW(5, 19), Ch('c')}},
        // Without any CR LF, LF ends lines and CR is a character.
        {"a\nb\n", Text("a\nb")},
        {"a\nb\rc\n", {Ch('a'), W(10, 0), Ch('b'), CharsetW(5, 9), Ch('c')}},
        // The final form feed, the line end before it and one an editor added after it.
        {"x\r\n\f\r\n", {Ch('x')}},
        {"x\f\r\n\f", {Ch('x'), CharsetW(5, 5)}},
        {"", {}},
        {"\r\n\f", {}},
        {"\r\n\r\n\f", {W(10, 0)}},
    };
    for (const Case& c : cases) {
        const CompiledBody body = Compile(c.source);
        SCOPED_TRACE(std::string(c.source));
        EXPECT_TRUE(body.messages.empty() || !body.Failed());
        std::vector<Word> expected = c.words;
        expected.push_back(EndW());
        EXPECT_EQ(Words(body), expected);
    }
}

// A macro without a single word (its body pointer at or past its end) lists
// as a lone form feed; that listing compiles to an empty body, not to one
// line feed, so it lists the same again.
TEST(MacroCompilerTest, ALoneFormFeedIsAMacroWithoutWords) {
    EXPECT_TRUE(Compile("\f").bytes.empty());
    EXPECT_TRUE(Compile("\f\r\n").bytes.empty());
    EXPECT_EQ(Words(Compile("\r\n\f")), std::vector<Word>{test::EndW()});
}

TEST(MacroCompilerTest, MessagesNameTheLineAndColumn) {
    struct Case {
        std::string_view source;
        bool strict;
        bool error;
        uint32_t line, column;
        std::string_view text;
    };
    const Case cases[] = {
        {"ab\r\n  {ASIGN} x\r\n", false, false, 2, 3, "unknown name {ASIGN}, taken as text"},
        {"ab\n{ASIGN}", true, true, 2, 1, "unknown name {ASIGN}, taken as text"},
        {"x\r\n\r\nab{VAR 256}", false, true, 3, 3, "{VAR 256} is out of range: the number is 0 to 255"},
        {"{KEY MACRO 999}", false, true, 1, 1, "{KEY MACRO 999} is out of range: the number is 0 to 255"},
        {"a\x1A", false, true, 1, 2, "the character U+001A is one no macro word lists as"},
        {std::string_view("\tz\0", 3), false, true, 1, 3, "the character U+0000 is one no macro word lists as"},
    };
    for (const Case& c : cases) {
        CompileOptions options;
        options.strict = c.strict;
        const CompiledBody body = CompileSource(Source(c.source), options);
        SCOPED_TRACE(std::string(c.source));
        ASSERT_EQ(body.messages.size(), 1u);
        EXPECT_EQ(body.Failed(), c.error);
        EXPECT_EQ(body.messages[0].error, c.error);
        EXPECT_EQ(body.messages[0].line, c.line);
        EXPECT_EQ(body.messages[0].column, c.column);
        EXPECT_EQ(body.messages[0].text, c.text);
    }
    // A warning leaves the text compiled; the typo is typed as it stands.
    EXPECT_EQ(Words(Compile("{ASIGN}")), test::Join({test::Text("{ASIGN}"), {test::EndW()}}));
}

TEST(MacroCompilerTest, CharactersOutsideTheCodePageAndBadUtf8AreErrors) {
    std::vector<SourceCharacter> source = Source("ab\r\nc");
    source.push_back({-1, 0x20AC});
    source.push_back({-2, 0xC3});
    const CompiledBody body = CompileSource(source, CompileOptions{});
    ASSERT_EQ(body.messages.size(), 2u);
    EXPECT_EQ(body.messages[0].text, "the character U+20AC is not in code page 437");
    EXPECT_EQ(body.messages[0].column, 2u);
    EXPECT_EQ(body.messages[1].text, "the source is not valid UTF-8 here");
    EXPECT_EQ(body.messages[1].line, 2u);
    EXPECT_EQ(body.messages[1].column, 3u);
    EXPECT_TRUE(body.Failed());
}

TEST(MacroCompilerTest, ABodyPastItsLimitIsAnErrorAtTheCharacterThatPassesIt) {
    CompileOptions options;
    options.maxBodyBytes = 10;  // four words and the final word
    EXPECT_FALSE(CompileSource(Source("abcd"), options).Failed());
    const CompiledBody body = CompileSource(Source("ab\r\ncde"), options);
    ASSERT_EQ(body.messages.size(), 1u);
    EXPECT_TRUE(body.Failed());
    EXPECT_EQ(body.messages[0].line, 2u);
    EXPECT_EQ(body.messages[0].column, 2u);
}

// Compiling stops at the error after the last one allowed, which says so;
// strict warnings count as errors, plain warnings do not.
TEST(MacroCompilerTest, TooManyErrorsStopCompiling) {
    struct Case {
        std::string source;
        bool strict;
        size_t maxErrors;
        size_t messages;  // the last is "too many errors" when fewer than the source has
    };
    const std::string bad(30, '\x1A'), typos = [] {
        std::string t;
        for (int i = 0; i < 30; ++i) t += "{ASIGN}";
        return t;
    }();
    const Case cases[] = {
        {bad, false, CompileOptions{}.maxErrors, 21}, {bad, false, 3, 4},  {bad, false, 0, 30},
        {bad, false, 30, 30},                         {typos, true, 20, 21}, {typos, false, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.substr(0, 7) << " strict " << c.strict << " max " << c.maxErrors);
        CompileOptions options;
        options.strict = c.strict;
        options.maxErrors = c.maxErrors;
        const CompiledBody body = CompileSource(Source(c.source), options);
        ASSERT_EQ(body.messages.size(), c.messages);
        EXPECT_EQ(body.Failed(), c.strict || c.source == bad);
        const bool stopped = c.messages < 30;
        EXPECT_EQ(body.messages.back().text == "too many errors, compiling stopped", stopped);
        if (stopped) {
            EXPECT_TRUE(body.messages.back().error);
            EXPECT_EQ(body.messages.back().column, c.source == bad ? c.messages : 7 * (c.messages - 1) + 1);
        }
    }
}

}  // namespace
}  // namespace quillery
