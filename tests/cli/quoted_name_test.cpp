/*
 * Checks how file names are printed and read back. QuotedName leaves a harmless name alone and
 * writes others in the shell's $'...' form; UnquotedName takes either form and gives the name. Two
 * tests run the pair as a round trip, on chosen names and on random bytes, and the other two feed
 * the reader alone with further escapes and with malformed text.
 */
#include "cli/quoted_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ui/cp437.h"

namespace quillery {
namespace {

struct QuotingCase {
    std::string name;
    std::string printed;
};

// A name that merely looks quoted has no control byte, yet it must be quoted too, or the reader
// would strip its $' and give back another name.
TEST(QuotedNameTest, ControlBytesAreEscapedAndTheNameReadsBack) {
    const QuotingCase cases[] = {
        {"LETTER.WPM", "LETTER.WPM"},
        {"caf\xC3\xA9 it's.wpm", "caf\xC3\xA9 it's.wpm"},  // printable UTF-8 stays as it is
        {"a\x1B]0;owned\x07.wpm", "$'a\\x1b]0;owned\\a.wpm'"},
        {"two\nlines\r.wpm", "$'two\\nlines\\r.wpm'"},
        {"tab\there", "$'tab\\there'"},
        {"csi\x9B" "2J", "$'csi\\x9b2J'"},               // a lone C1 byte, not UTF-8
        {"utf8c1\xC2\x9B", "$'utf8c1\\xc2\\x9b'"},       // C1 written as UTF-8
        {"del\x7F", "$'del\\x7f'"},
        {"rtl\xE2\x80\xAEgpj.exe", "$'rtl\\xe2\\x80\\xaegpj.exe'"},
        {"back\\slash'quote\x01", "$'back\\\\slash\\'quote\\x01'"},
        {"$'looks quoted'", "$'$\\'looks quoted\\''"},
        {"cp437 \x90.WPM", "$'cp437 \\x90.WPM'"},
    };
    for (const QuotingCase& c : cases) {
        const std::string printed = QuotedName(c.name);
        EXPECT_EQ(printed, c.printed) << c.name;
        // Only a name left as it is may hold UTF-8; once quoted, the text must be printable ASCII
        // throughout.
        if (printed != c.name) {
            for (const char byte : printed) {
                const auto u = static_cast<unsigned char>(byte);
                EXPECT_TRUE(u >= 0x20 && u < 0x7F) << printed;
            }
        }
        std::string back;
        ASSERT_TRUE(UnquotedName(printed, back)) << printed;
        EXPECT_EQ(back, c.name) << printed;
    }
}

// Any bytes but NUL (which no file name holds): the printed form is UTF-8
// without a control character, and it reads back to the very bytes.
TEST(QuotedNameTest, EveryNameReadsBackAndPrintsNoControlCharacter) {
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    std::mt19937 random(15);
    std::uniform_int_distribution<int> length(0, 12), byte(1, 255);
    for (int n = 0; n < 5000; ++n) {
        std::string name;
        for (int i = length(random); i > 0; --i) name += static_cast<char>(byte(random));
        const std::string printed = QuotedName(name);
        // DecodeUtf8 moves pos on, so the loop has no step of its own; the assert ends the test at
        // the first bad sequence.
        for (size_t pos = 0; pos < printed.size();) {
            char32_t cp = 0;
            ASSERT_TRUE(ui::DecodeUtf8(printed, pos, cp)) << printed;
            // Tested on decoded characters, as bytes 80h to 9Fh also occur rightly inside longer
            // UTF-8 sequences.
            EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) << printed;
        }
        std::string back;
        ASSERT_TRUE(UnquotedName(printed, back)) << printed;
        EXPECT_EQ(back, name) << printed;
    }
}

TEST(QuotedNameTest, TheReaderTakesTheShellsOtherEscapes) {
    std::string name;
    // Three spellings of ESC, a hex escape of one digit (9 is a tab, ended by the next backslash)
    // and an octal one: 101 is 65, the letter A.
    ASSERT_TRUE(UnquotedName("$'\\e[1m\\E\\033\\x9\\101\\\"\\?'", name));
    EXPECT_EQ(name, "\x1B[1m\x1B\x1B\tA\"?");
}

// A NUL is refused in either spelling, since no file name can hold it. The target string must keep
// its old value after each refusal.
TEST(QuotedNameTest, AMalformedQuotedTextIsRefused) {
    std::string name = "kept";
    for (const char* text : {"$'open", "$'a'b", "$'\\q'", "$'\\x'", "$'\\x00'", "$'\\0'", "$'trailing\\"})
        EXPECT_FALSE(UnquotedName(text, name)) << text;
    EXPECT_EQ(name, "kept");
}

}  // namespace
}  // namespace quillery
