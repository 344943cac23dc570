// "quillery compile": every macro's listing compiles into a macro that lists
// the same, word for word the same body when the listing shows every word;
// the command's files, messages and refusals.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_command_fixture.h"
#include "cli/compile_command.h"
#include "macro/macro_compiler.h"
#include "macro/macro_image.h"
#include "macro/macro_writer.h"
#include "macro/prefix.h"
#include "macro/vocabulary.h"
#include "ui/cp437.h"

namespace quillery::test {
namespace {

// Checks that macro files and their source listings convert into each other, and that the compile
// command reports, refuses and writes as expected. The round trip lists a macro, compiles the
// listing, writes the result as ROUND.WPM and lists it again; both listings must match. Where
// EveryWordShown accepts the original body, the compiled bytes must equal it too. The command
// tests put sources in the fixture's box, run the command, and check exit status, messages and
// files left behind. Runs within one test share the err stream, so its text adds up until a test
// truncates it.
class CompileCommandTest : public CliCommandTest {
protected:
    int Compile(const std::vector<std::string>& args) { return RunCompileCommand(args, err.get()); }
    // A failed conversion or listing is recorded as a test failure but does not stop the test; the
    // caller then gets whatever text was produced, so a later mismatch may just be a consequence
    // of the first failure.
    std::string Listing(const std::string& hostPath) {
        std::string dosPath, text, why;
        EXPECT_EQ(dos::FromHostPath(hostPath, dosPath), dos::kOk);
        EXPECT_TRUE(ListAsSource(dosPath, text, why)) << hostPath << ": " << why;
        return text;
    }
    // True when the listing shows every word of the body as that word: the
    // characters a listing keeps, names that the compiler reads back as the
    // same code, parameters; the final 00 00 word; no typed brace.
    static bool EveryWordShown(const std::string& body, uint8_t productType) {
        const NameTable names(productType);
        const ActiveKeyNames keys(productType);
        // A word is two bytes, code first and class second, so an odd length cannot be a whole
        // body. The size test has to come first, because the substr call would throw on a body
        // shorter than two bytes.
        if (body.size() < 2 || body.size() % 2 != 0 || body.substr(body.size() - 2) != std::string(2, '\0')) return false;
        // The bound leaves out the terminating word checked above: in an 8-byte body the loop
        // looks at offsets 0, 2 and 4 and stops before 6.
        for (size_t i = 0; i + 2 < body.size(); i += 2) {
            const uint8_t code = static_cast<uint8_t>(body[i]), cls = static_cast<uint8_t>(body[i + 1]);
            std::string_view name;
            if (cls == 0) {
                // Class 0 is a typed character. Tab (9) and line feed (10) are the control codes
                // accepted here; a typed 13 makes the whole body unfit for the exact comparison.
                if (code == '{' || (code < 32 && code != 9 && code != 10)) return false;
                continue;
            }
            // Classes 248 to 251 and 253 to 255 are parameters, accepted with any nonzero code;
            // 252 is left out because it holds commands and is checked by name below.
            if (cls >= 248 && cls != 252) {
                if (code == 0) return false;  // the listing's text shows a NUL as a blank
                continue;
            }
            if (cls == 128) name = keys.KeyName(code);
            else if (cls == 130) name = ProductCommandName(code, productType);
            else if (cls == 252) name = CommandName(code, productType);
            else return false;
            // Having a name is not enough. If the lookup yields another word for the same name,
            // compiling gives a body that lists alike but differs in its bytes, so the exact
            // comparison must not be asked for.
            if (names.Find(name) != BodyWord{code, cls}) return false;
        }
        return true;
    }
    // Compiles the listing of the macro at hostPath and checks the property;
    // true when the body came back word for word.
    bool CheckRoundTrip(const std::string& hostPath) {
        SCOPED_TRACE(hostPath);
        std::string bytes;
        {
            // Binary mode keeps the bytes as stored, and the block closes the stream before the
            // macro is opened again for listing.
            std::ifstream in(hostPath, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const PrefixFields prefix = ParsePrefix(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const std::string listing = Listing(hostPath);
        CompileOptions options;
        // Names depend on the product, so the listing has to be compiled for the product the macro
        // was made for. The same name can be a command in one product and plain text in another.
        options.productType = prefix.productType;
        const CompiledBody body = CompileSource(SourceCharacters(listing), options);
        EXPECT_FALSE(body.Failed());
        test::WriteMacro(box.Host("ROUND.WPM"), NewMacroFile(prefix, "", body.bytes));
        // This weaker check applies to every macro, including those whose listing drops or alters
        // words.
        EXPECT_EQ(Listing(box.Host("ROUND.WPM")), listing);
        // The guard is needed because substr throws when the start lies beyond the end. A body
        // pointer past the end gives an empty body, which EveryWordShown turns down.
        const std::string original = prefix.bodyPointer <= bytes.size() ? bytes.substr(prefix.bodyPointer) : "";
        const std::string compiled(body.bytes.begin(), body.bytes.end());
        // Files above 65,521 bytes (0xFFF1) are held to the equal listings alone. A false result
        // therefore means either that the exact comparison did not apply or that it failed; in the
        // second case the expectation has already recorded the failure.
        if (bytes.size() <= 0xFFF1 && EveryWordShown(original, prefix.productType)) {
            EXPECT_EQ(compiled, original);
            return compiled == original;
        }
        return false;
    }
    void WriteBuilt(const std::string& name, uint8_t productType, const std::vector<Word>& body) {
        MacroBuilder macro;
        macro.productType = productType;
        macro.body = body;
        test::WriteMacro(box.Host(name), macro.Build());
    }
};

// ASCII and characters seen before take a short way through the reading of
// a source; on text of every kind (ASCII, code page characters, others,
// broken sequences) it gives what decoding each character and mapping it gives.
TEST(SourceCharactersTest, TheAsciiWayMatchesDecodingEveryCharacter) {
    // The fixed seed gives the same texts on each run, so the round number in a failure message is
    // enough to find the text again.
    std::mt19937 random(4);
    // The NUL piece needs the counted constructor, since a literal would end at the NUL and give
    // an empty string. Joining pieces at random also creates new sequences: "\xc3" followed by
    // "\x80" becomes one valid character.
    const std::string pieces[] = {"a", "{", "}", "~", "\t", "\r\n", "\n", std::string(1, '\0'), "\x7f", "\x1b",
                                  "\xc3\xa9", "\xc2\xb7", "\xe2\x98\xba", "\xe2\x8c\x82", "\xe2\x94\x80", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc3", "\xff", "\x80"};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int n = static_cast<int>(random() % 300); n > 0; --n) text += pieces[random() % std::size(pieces)];
        for (int n = static_cast<int>(random() % 20); n > 0; --n) text += static_cast<char>(random());
        std::vector<SourceCharacter> expected;
        // Builds the expected result the slow way. A byte that does not decode is taken alone as
        // -2 with its value, so "\xff" gives {-2, 0xFF}; a character outside the code page gets -1
        // and keeps its code point, so the euro sign gives {-1, 0x20AC}.
        for (size_t pos = 0; pos < text.size();) {
            char32_t cp = 0;
            uint8_t byte = 0;
            if (!ui::DecodeUtf8(text, pos, cp))
                expected.push_back({-2, static_cast<unsigned char>(text[pos++])});
            else
                expected.push_back({ui::UnicodeToCp437(cp, byte) ? static_cast<int16_t>(byte) : int16_t{-1}, cp});
        }
        const std::vector<SourceCharacter> got = SourceCharacters(text);
        // Must stop the test on a mismatch, because the loop below indexes both vectors with the
        // size of one.
        ASSERT_EQ(got.size(), expected.size()) << round;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].byte, expected[i].byte) << round << " at " << i;
            EXPECT_EQ(got[i].codePoint, expected[i].codePoint) << round << " at " << i;
        }
    }
}

TEST_F(CompileCommandTest, EveryRealMacroCompilesBackToItsListing) {
    const std::string dir = RealDataDir();
    if (dir.empty()) GTEST_SKIP() << "no real data";
    int wordForWord = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/macros")) {
        wordForWord += CheckRoundTrip(entry.path().string()) ? 1 : 0;
    }
    // Without this the test could pass with the exact comparison never having applied to any
    // macro, or with an empty directory.
    EXPECT_GT(wordForWord, 0);
}

// Every word of every class, in every product: what the listing drops stays
// dropped, what it shows comes back as words that list the same.
TEST_F(CompileCommandTest, EveryWordOfEveryClassListsTheSameAfterCompiling) {
    for (const uint8_t product : {uint8_t{1}, uint8_t{2}, uint8_t{7}, uint8_t{9}, uint8_t{15}, uint8_t{4}}) {
        std::vector<Word> body;
        // The counters are wider than a byte on purpose: a uint8_t would wrap from 255 to 0 and
        // the loop would not end.
        for (unsigned cls = 0; cls <= 255; ++cls) {
            for (unsigned code = 0; code <= 255; ++code) {
                body.push_back(W(static_cast<uint8_t>(code), static_cast<uint8_t>(cls)));
                // A line feed follows codes 15, 31 and so on up to 255, which makes 256 + 16 = 272
                // words per class.
                if (code % 16 == 15) body.push_back(W(10, 0));
            }
        }
        // The whole table does not fit one listed image: one macro per 16 classes.
        for (size_t part = 0; part < 16; ++part) {
            // The division is exact: 256 classes of 272 words are 69,632 words, so each part has
            // 4,352 words and starts at a class boundary.
            const std::vector<Word> slice(body.begin() + static_cast<long>(part * body.size() / 16),
                                          body.begin() + static_cast<long>((part + 1) * body.size() / 16));
            WriteBuilt("ALL.WPM", product, slice);
            // The result is ignored because each part holds words that EveryWordShown rejects, so
            // false is the normal answer; the expectations inside do the checking.
            CheckRoundTrip(box.Host("ALL.WPM"));
        }
    }
}

TEST_F(CompileCommandTest, AMacroOfShownWordsComesBackWordForWord) {
    // Includes the cases near the limits of EveryWordShown: a brace and a 13 that are parameters
    // and not typed characters, and typed codes from the upper half of the code page.
    const std::vector<Word> body =
        Join({Text("Dear\tsir,\n"), {KeyW(code::kBoldKey), Cmd(code::kAssign)}, Text("n~5~"), Enter(),
              {Var(3), KeyMacroW(200), AltW('q'), W('}', 250), W('x', 248), W(13, 251)},
              Text("\x80\xFF line\n\n"), {KeyW(98), KeyW(111), ProductW(5), Cmd(53)}});
    WriteBuilt("SHOWN.WPM", 2, body);
    EXPECT_TRUE(CheckRoundTrip(box.Host("SHOWN.WPM")));
    WriteBuilt("EMPTY.WPM", 1, {});
    // An empty word list still counts as word for word, since the body in the file is the final 00
    // 00 word, the shortest that EveryWordShown accepts.
    EXPECT_TRUE(CheckRoundTrip(box.Host("EMPTY.WPM")));
}

TEST_F(CompileCommandTest, ASourceBecomesAMacroThatListsAsIt) {
    box.WriteFile("hello.txt", "Hi \xE2\x94\x80 there\n{ASSIGN}n~1~{Enter}\n{EXEC DOS}\n");
    EXPECT_EQ(Compile({"hello.txt", "--product=shell", "--description=Gr\xC3\xBC\xC3\x9F" "e"}), 0) << err.Text();
    EXPECT_EQ(err.Text(), "");
    const std::string macro = box.ReadFile("hello.WPM");
    EXPECT_EQ(macro[8], 2);  // Shell
    // The description is stored from offset 56 in code page 437, one byte per character: the two
    // UTF-8 pairs become 81 and E1, and a NUL follows the five bytes. The literal is split before
    // "e" because a hex escape would take that letter as another digit.
    EXPECT_EQ(macro.substr(56, 6), std::string("Gr\x81\xE1" "e", 5) + '\0');
    EXPECT_EQ(Listing(box.Host("hello.WPM")),
              "Hi \xE2\x94\x80 there\r\n{ASSIGN}n~1~{Enter}\r\n{EXEC DOS}\r\n\f");
    // In a WordPerfect macro the Shell command is no name.
    EXPECT_EQ(Compile({"hello.txt", "-o", "WP.WPM"}), 0);
    // An unknown name is a warning, so the status stays 0 and the macro is written. The exact
    // match works because the first run left err empty.
    EXPECT_EQ(err.Text(), "hello.txt:3:1: warning: unknown name {EXEC DOS}, taken as text\n");
}

TEST_F(CompileCommandTest, AnErrorWritesNothingAndKeepsTheOldMacro) {
    box.WriteFile("BAD.TXT", "ok\n{VAR 300} \xE2\x82\xAC\n");
    EXPECT_EQ(Compile({"BAD.TXT"}), 1);
    // Compiling goes on after the first error, so both are reported. Columns count from 1: {VAR
    // 300} takes 1 to 9, the blank is 10 and the euro sign is 11.
    EXPECT_EQ(err.Text(),
              "BAD.TXT:2:1: error: {VAR 300} is out of range: the number is 0 to 255\n"
              "BAD.TXT:2:11: error: the character U+20AC is not in code page 437\n");
    EXPECT_FALSE(Exists("BAD.WPM"));
    box.WriteFile("OLD.WPM", "old bytes");
    // Permission to replace the old macro must not cost the user that macro when the source does
    // not compile.
    EXPECT_EQ(Compile({"BAD.TXT", "-o", "OLD.WPM", "--force"}), 1);
    EXPECT_EQ(box.ReadFile("OLD.WPM"), "old bytes");
    for (const auto& entry : std::filesystem::directory_iterator(box.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".qtmp"), std::string::npos);
    }
}

TEST_F(CompileCommandTest, StrictMakesWarningsErrors) {
    box.WriteFile("TYPO.TXT", "{ASIGN}x~\n");
    EXPECT_EQ(Compile({"--strict", "TYPO.TXT"}), 1);
    EXPECT_EQ(err.Text(), "TYPO.TXT:1:1: error: unknown name {ASIGN}, taken as text\n");
    EXPECT_FALSE(Exists("TYPO.WPM"));
}

TEST_F(CompileCommandTest, AnExistingMacroIsReplacedOnlyWithForce) {
    box.WriteFile("A.TXT", "a\n");
    box.WriteFile("B.TXT", "b\n");
    box.WriteFile("A.WPM", "keep");
    // A refused file does not stop the run: B.TXT is still compiled, and the status is 1 because
    // one file failed.
    EXPECT_EQ(Compile({"A.TXT", "B.TXT"}), 1);
    EXPECT_EQ(err.Text(), "quillery compile: A.TXT: A.WPM exists; not replaced (--force replaces it)\n");
    EXPECT_EQ(box.ReadFile("A.WPM"), "keep");
    EXPECT_TRUE(Exists("B.WPM"));
    EXPECT_EQ(Compile({"A.TXT", "--force"}), 0);
    EXPECT_EQ(Listing(box.Host("A.WPM")), "a\r\n\f");
}

TEST_F(CompileCommandTest, BadUsageWritesNothing) {
    box.WriteFile("A.TXT", "a\n");
    // In order: no source, -o without a name, two sources for one output, an unknown product, an
    // unknown option, and a description of 40 characters. Status 2 marks bad usage, while a source
    // that fails gives 1.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"A.TXT", "-o"}, {"A.TXT", "A.TXT", "-o", "X.WPM"},
                                               {"--product=ms", "A.TXT"}, {"--bogus", "A.TXT"},
                                               {"--description=" + std::string(40, 'x'), "A.TXT"}}) {
        EXPECT_EQ(Compile(args), 2);
    }
    EXPECT_FALSE(Exists("A.WPM"));
    EXPECT_FALSE(Exists("X.WPM"));
    // Even --force must not let the output overwrite its own source.
    EXPECT_EQ(Compile({"A.TXT", "-o", "A.TXT", "--force"}), 1);
    EXPECT_EQ(box.ReadFile("A.TXT"), "a\n");
    EXPECT_EQ(Compile({"MISSING.TXT"}), 1);
}

// A source too long to make a macro is refused before it is read: a 3 GB
// file (sparse) costs no memory and no time.
TEST_F(CompileCommandTest, ASourceTooLongForAMacroIsRefusedUnread) {
    // The room for a body is the largest image less the offset where a new macro's body begins;
    // the limit is the longest source that could still fit into that room.
    const size_t limit = MaxSourceBytes(kMaxMacroImageSize - NewMacroBodyAt(0));
    const auto sized = [&](const std::string& name, uint64_t size) {
        box.WriteFile(name, "");
        std::filesystem::resize_file(box.path() / name, size);
    };
    sized("HUGE.TXT", uint64_t{3} << 30);
    EXPECT_EQ(Compile({"HUGE.TXT"}), 1);
    EXPECT_EQ(err.Text(), "quillery compile: HUGE.TXT: too long to compile: 3221225472 bytes (a source of more than " +
                              std::to_string(limit) + " bytes cannot make a macro)\n");
    // 5 << 30 is 5,368,709,120, more than 32 bits can hold, so the message gives 4,294,967,295 as
    // a lower bound. The 3 GB size above still fits and is printed exactly.
    sized("HUGER.TXT", uint64_t{5} << 30);
    ::ftruncate(::fileno(err.get()), 0);
    EXPECT_EQ(Compile({"HUGER.TXT"}), 1);
    EXPECT_NE(err.Text().find("HUGER.TXT: too long to compile: 4294967295 or more bytes"), std::string::npos)
        << err.Text();
    // One byte past the limit is the smallest size that has to be refused.
    sized("OVER.TXT", limit + 1);
    ::ftruncate(::fileno(err.get()), 0);
    EXPECT_EQ(Compile({"OVER.TXT"}), 1);
    EXPECT_NE(err.Text().find("OVER.TXT: too long to compile"), std::string::npos) << err.Text();
    EXPECT_FALSE(Exists("HUGE.WPM"));
    EXPECT_FALSE(Exists("OVER.WPM"));
}

TEST_F(CompileCommandTest, TwentyErrorsAreShownThenTooManyErrors) {
    box.WriteFile("FF.TXT", std::string(1000, '\xFF'));
    // Counts the messages and also empties err, so each count covers one run. Text needed
    // afterwards has to be copied before the call.
    const auto lines = [&] {
        const std::string text = err.Text();
        ::ftruncate(::fileno(err.get()), 0);
        return std::count(text.begin(), text.end(), '\n');
    };
    // Each FF byte is an error of its own, so 1000 are available. The default shows 20 and a
    // closing line at the position of the 21st, 21 lines in all; a maximum of 2 gives 3 lines in
    // the same way.
    EXPECT_EQ(Compile({"FF.TXT"}), 1);
    const std::string text = err.Text();
    EXPECT_EQ(lines(), 21);
    EXPECT_NE(text.find("FF.TXT:1:21: error: too many errors, compiling stopped\n"), std::string::npos) << text;
    EXPECT_EQ(Compile({"--max-errors=2", "FF.TXT"}), 1);
    EXPECT_EQ(lines(), 3);
    // Zero means no maximum: all 1000 errors appear and no closing line is added.
    EXPECT_EQ(Compile({"--max-errors=0", "FF.TXT"}), 1);
    EXPECT_EQ(lines(), 1000);
    // An empty, non-numeric, negative or too large value is bad usage, not a silent fall back to
    // the default.
    for (const char* bad : {"--max-errors=", "--max-errors=x", "--max-errors=-1", "--max-errors=9999999999"}) {
        EXPECT_EQ(Compile({bad, "FF.TXT"}), 2) << bad;
    }
    EXPECT_FALSE(Exists("FF.WPM"));
}

}  // namespace
}  // namespace quillery::test
