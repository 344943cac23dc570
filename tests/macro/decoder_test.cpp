// The token decoder: word classes, name framing, characters in each mode,
// genuine tabs, the name capture of the cross-reference, and the viewer.
#include "macro/decoder.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "macro/macro_image.h"
#include "macro_test_files.h"
#include "recording_sink.h"
#include "support/macro_builder.h"

namespace quillery::test {
namespace {

const std::string kBoldOn = Bytes({0xC3, 0x0C, 0xC3});
const std::string kBoldOff = Bytes({0xC4, 0x0C, 0xC4});
// The viewer puts this one byte both before and after a name, so start and end look alike.
const std::string kMarker = "\x01";

class DecoderTest : public ::testing::Test {
protected:
    // Takes effect with the next Start, since a decoder gets its product type when it is
    // constructed.
    void UseProduct(uint8_t productType) { productType_ = productType; }

    // A fresh sink and a decoder of the current product writing into it.
    MacroDecoder& Start(const DecodeOptions& options = {}) {
        // The sink is assigned in place, so it stays the same object for the decoder built on the
        // next line. Anything a test sets in the sink, such as the line number, must therefore be
        // set after Start.
        sink = RecordingSink(options.wordPerfectMode);
        decoder.emplace(sink, options, productType_);
        decoder->SetLookMode(lookMode);
        return *decoder;
    }
    // Decodes words into a fresh sink and returns everything it received.
    std::string Decode(const std::vector<Word>& words, const DecodeOptions& options = {}) {
        // Returns the text only; the recorded references and shown rows stay in the sink for the
        // test to look at until the next Start.
        MacroDecoder& d = Start(options);
        for (const Word& w : words) d.DecodeWord(w.code, w.cls);
        return sink.Text();
    }

    // Declared before the decoder, so it is destroyed after it and the decoder never outlives the
    // sink it was given.
    RecordingSink sink;
    std::optional<MacroDecoder> decoder;
    // Read by each Start, so a test that sets it gets viewer decoders from then on.
    bool lookMode = false;

private:
    uint8_t productType_ = 1;
};

// This helper and the ones below take and return options by value, so they nest:
// Dots(Tabs(WordPerfect())) switches on three settings and leaves the others at their defaults.
DecodeOptions WordPerfect() {
    DecodeOptions o;
    o.wordPerfectMode = true;
    return o;
}
DecodeOptions Bold(DecodeOptions o) {
    o.boldCommands = true;
    return o;
}
DecodeOptions Dots(DecodeOptions o) {
    o.dotForSpace = true;
    return o;
}
DecodeOptions Tabs(DecodeOptions o) {
    o.genuineTabs = true;
    return o;
}
DecodeOptions Xref(DecodeOptions o = {}) {
    o.crossReference = true;
    return o;
}

TEST_F(DecoderTest, WordClassesInAListing) {
    struct Case {
        Word word;
        uint8_t productType;
        std::string expected;
    };
    // The class selects how the code is read: 65 is the letter A behind a modifier prefix in
    // classes 248 to 251, but a plain number in classes 253 and 255. Class 130 also depends on the
    // product: code 5 has a name for product 2 and is {Unknown} for product 1. Classes with an
    // empty expectation must be swallowed without a placeholder.
    const Case cases[] = {
        {W(0x41, 0x00), 1, "A"},
        {W(0x25, 0x80), 1, "{Bold}"},
        {W(0x01, 0xFC), 1, "{ASSIGN}"},
        {W(0x00, 0xFC), 1, "{Unknown}"},
        {W(65, 248), 1, "{Alt-Ctrl-Shift-A}"},
        {W(65, 249), 1, "{Alt-Ctrl-A}"},
        {W(65, 250), 1, "{Alt-Shift-A}"},
        {W(65, 251), 1, "{Ctrl-Shift-A}"},
        {W(12, 253), 1, "{KEY MACRO 12}"},
        {W(0, 253), 1, "{KEY MACRO 0}"},
        {W('x', 254), 1, "{ALT x}"},
        {W(3, 255), 1, "{VAR 3}"},
        {W(255, 255), 1, "{VAR 255}"},
        {W(5, 130), 2, "{EXEC ADD}"},
        {W(5, 130), 1, "{Unknown}"},
        {W(1, 40), 1, ""},
        {W(1, 19), 1, ""},
        {W(1, 127), 1, ""},
        {W(1, 129), 1, ""},
        {W(1, 200), 1, ""},
        {W(1, 247), 1, ""},
        // Character-set characters in a text mode: the code page 437 byte.
        {W(23, 1), 1, "\xE1"},
        {W(30, 2), 1, "\xFE"},
        {W(5, 13), 1, "\xFE"},
        {W(5, 18), 1, "\xFE"},
    };
    for (const Case& c : cases) {
        UseProduct(c.productType);
        // The failure message casts code and class to int, because a uint8_t would be streamed as
        // a character.
        EXPECT_EQ(Decode({c.word}), c.expected) << int(c.word.code) << "/" << int(c.word.cls);
        EXPECT_TRUE(sink.xref.empty());
    }
}

TEST_F(DecoderTest, ControlCharactersLeaveNoTrace) {
    std::vector<Word> controls;
    // Codes 9 and 10 are left out since they do produce output, a tab and a line end.
    for (int c = 0; c <= 31; ++c)
        if (c != 9 && c != 10) controls.push_back(W(static_cast<uint8_t>(c), 0));
    // All 30 codes go through one decoder, first with the WordPerfect options, then as text, then
    // in the viewer; in no case may a character or a shown row come out.
    EXPECT_EQ(Decode(controls, Xref(Dots(Tabs(WordPerfect())))), "");
    EXPECT_EQ(Decode(controls, Dots(Tabs({}))), "");
    lookMode = true;
    EXPECT_EQ(Decode(controls, Dots(Tabs({}))), "");
    EXPECT_TRUE(sink.shown.empty());
}

// The body of the two-line example, loaded from a file and walked by the
// decode loop of the listing run, word by word and in runs.
using DecoderListing = MacroFileTest;

TEST_F(DecoderListing, TwoLinesThroughAFile) {
    MacroBuilder m;
    m.descriptions = {};
    m.body = {W(0x48, 0), W(0x69, 0), W(0x0A, 0), W(0x01, 0xFC), W(0x41, 0), W(0x7E, 0), W(0x0A, 0)};
    // The body simply stops after its last word, so the loop has to end on the size of the image
    // and not on an end word.
    m.endWord = false;
    const std::string path = Write("TWO.WPM", m.Build());
    for (const bool wholeRuns : {false, true}) {
        // Loaded anew for each pass because decoding uses up the image: at the end no word remains
        // in it.
        LoadedMacro loaded = LoadMacroImage(path);
        ASSERT_TRUE(loaded.image);
        RecordingSink sink;
        MacroDecoder decoder(sink, DecodeOptions{}, loaded.image->prefixInfo.productType);
        DecodeImage(decoder, *loaded.image, wholeRuns, [] { return true; }, [] { return false; });
        // The words are H, i, line feed, ASSIGN, A, ~, line feed. Each line feed becomes CR LF in
        // text mode and moves the pending line to the output, which is why sink.line ends empty.
        EXPECT_EQ(sink.output, "Hi\r\n{ASSIGN}A~\r\n") << wholeRuns;
        EXPECT_EQ(sink.line, "") << wholeRuns;
        EXPECT_FALSE(loaded.image->WordRemains());
    }
}

TEST_F(DecoderTest, BoldFramingOnlyInWordPerfectModes) {
    struct Case {
        const char* what;
        DecodeOptions options;
        std::vector<Word> words;
        std::string expected;
    };
    // The frame needs both settings, WordPerfect mode and bold commands. Either one alone gives
    // the bare name, and plain characters stay unframed even with both.
    const Case cases[] = {
        {"key, WP Doc, bold", Bold(WordPerfect()), {KeyW(37)}, kBoldOn + "{Bold}" + kBoldOff},
        {"command, WP Doc, bold", Bold(WordPerfect()), {Cmd(1)}, kBoldOn + "{ASSIGN}" + kBoldOff},
        {"VAR, WP Doc, bold", Bold(WordPerfect()), {Var(3)}, kBoldOn + "{VAR 3}" + kBoldOff},
        {"ALT, WP Doc, bold", Bold(WordPerfect()), {AltW('q')}, kBoldOn + "{ALT q}" + kBoldOff},
        {"key, WP Doc, no bold", WordPerfect(), {KeyW(37)}, "{Bold}"},
        {"key, text, bold", Bold({}), {KeyW(37)}, "{Bold}"},
        {"VAR, text, bold", Bold({}), {Var(3)}, "{VAR 3}"},
        {"ALT, text, bold", Bold({}), {AltW('q')}, "{ALT q}"},
        {"characters are never bold", Bold(WordPerfect()), Text("ab"), "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.words, c.options), c.expected) << c.what;
}

TEST_F(DecoderTest, ViewerFramesNamesWithTheMarker) {
    lookMode = true;
    struct Case {
        const char* what;
        std::vector<Word> words;
        std::string expected;
    };
    // Class 40 is shown as {Reserved} here, while a listing drops it; class 200 is dropped in
    // both. The character-set character gets no marker, as it is text and not a name.
    const Case cases[] = {
        {"key", {KeyW(37)}, kMarker + "{Bold}" + kMarker},
        {"command", {Cmd(1)}, kMarker + "{ASSIGN}" + kMarker},
        {"VAR", {Var(3)}, kMarker + "{VAR 3}" + kMarker},
        {"modified key", {W(65, 250)}, kMarker + "{Alt-Shift-A}" + kMarker},
        {"reserved class", {W(1, 40)}, "{Reserved}"},
        {"class 200", {W(1, 200)}, ""},
        {"character-set character", {W(23, 1)}, "\xE1"},
        {"tab is four blanks", {Ch('\t')}, "    "},
        {"space is the dot", {Ch(' ')}, "\xFA"},
    };
    // Bold, WordPerfect mode, genuine tabs and dots all on: only the dot counts.
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.words, Xref(Dots(Tabs(Bold(WordPerfect()))))), c.expected) << c.what;
    // The last case is not the only one covered by the idea: the viewer ran with the
    // cross-reference switched on and still must record nothing.
    EXPECT_TRUE(sink.xref.empty());
}

TEST_F(DecoderTest, SpacesAndCharacterSetsByMode) {
    struct Case {
        const char* what;
        DecodeOptions options;
        std::vector<Word> words;
        std::string expected;
    };
    // In WordPerfect mode a set character is written as four bytes, with the character before its
    // set: set 4, character 5 becomes C0 05 04 C0. The visible dot takes the same form there, but
    // is the single byte FA in text mode.
    const Case cases[] = {
        {"space, text", {}, {Ch(' ')}, " "},
        {"space, text, dots", Dots({}), {Ch(' ')}, "\xFA"},
        {"space, WP Doc", WordPerfect(), {Ch(' ')}, " "},
        {"space, WP Doc, dots", Dots(WordPerfect()), {Ch(' ')}, Bytes({0xC0, 31, 6, 0xC0})},
        {"set 4, WP Doc", WordPerfect(), {CharsetW(4, 5)}, Bytes({0xC0, 5, 4, 0xC0})},
        {"set 15, WP Doc", WordPerfect(), {CharsetW(15, 2)}, Bytes({0xC0, 2, 15, 0xC0})},
        {"high character", {}, {W(0xE1, 0)}, "\xE1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decode(c.words, c.options), c.expected) << c.what;
}

// Nine bytes with C1 at both ends; only the seventh, the position, varies from tab to tab.
std::string TabFunction(uint8_t position) { return Bytes({0xC1, 0x02, 0, 0, 0, 0, position, 0, 0xC1}); }

TEST_F(DecoderTest, GenuineTabsCountThroughTheLine) {
    const std::vector<Word> words = Text("\t\t\t\n\t");
    // The tab count starts over at the line feed, so the fourth tab is at 16 again and not at 33.
    EXPECT_EQ(Decode(words, Tabs(WordPerfect())),
              TabFunction(16) + TabFunction(22) + TabFunction(28) + "\n" + TabFunction(16));
    // Genuine tabs in a text mode are plain tab bytes; without the option, each tab is four blanks
    // in either mode.
    EXPECT_EQ(Decode(words, Tabs({})), "\t\t\t\r\n\t");
    EXPECT_EQ(Decode(words, WordPerfect()), "            \n    ");
    EXPECT_EQ(Decode(words, {}), "            \r\n    ");

    // Past the 13th tab of a line the last position is kept.
    std::string expected;
    // Thirteen positions run from 16 to 84. Tabs 14 and 15 repeat 84, so a tab count past the end
    // of the table must not read beyond it.
    for (const int p : {16, 22, 28, 33, 39, 45, 50, 56, 62, 67, 73, 79, 84, 84, 84}) expected += TabFunction(static_cast<uint8_t>(p));
    expected += "\n";
    EXPECT_EQ(Decode(Text(std::string(15, '\t') + "\n"), Tabs(WordPerfect())), expected);
}

TEST_F(DecoderTest, ALongLineReachesTheOutputWhole) {
    // A length of 300 does not fit in one byte, so a line counter or buffer limited to 255 would
    // show up here.
    const std::string letters(300, 'q');
    EXPECT_EQ(Decode(Text(letters + "\n")), letters + "\r\n");
    EXPECT_EQ(Decode(Join({std::vector<Word>(300, CharsetW(1, 23)), Text("\n")})),
              std::string(300, '\xE1') + "\r\n");
}

TEST_F(DecoderTest, CaptureFeedsTheCrossReference) {
    struct Case {
        const char* what;
        std::vector<Word> words;
        std::vector<XrefCall> expected;
    };
    // Assign gives kind V, label, go and call give L, chain and nest give F. The name is recorded
    // at the tilde with its kind letter in front, and only plain visible characters are gathered:
    // "a", blank, tab, a key, a set character, a command and "b" give "Vab".
    const Case cases[] = {
        {"assign", Join({{Cmd(code::kAssign)}, Text("cnt~")}), {{"Vcnt", 'V', 5}}},
        {"label", Join({{Cmd(code::kLabel)}, Text("loop~")}), {{"Lloop", 'L', 5}}},
        {"chain", Join({{Cmd(code::kChain)}, Text("next.wpm~")}), {{"Fnext.wpm", 'F', 5}}},
        {"blanks, tabs, keys and set characters are not captured",
         Join({{Cmd(code::kAssign)}, Text("a \t"), {KeyW(37), CharsetW(4, 5), Cmd(code::kBell)}, Text("b~")}),
         {{"Vab", 'V', 5}}},
        {"a new capturing command changes the kind and keeps the name",
         Join({{Cmd(code::kAssign)}, Text("ab"), {Cmd(code::kGo)}, Text("c~")}), {{"Labc", 'L', 5}}},
        {"the line of the tilde", Join({{Cmd(code::kAssign)}, Text("x\ny~")}), {{"Vxy", 'V', 6}}},
        {"two captures in a row", Join({{Cmd(code::kCall)}, Text("a~"), {Cmd(code::kNest)}, Text("b~")}),
         {{"La", 'L', 5}, {"Fb", 'F', 5}}},
        {"no capture without a capturing command", Join({{Cmd(code::kBell)}, Text("x~")}), {}},
        {"VAR n", {Var(3)}, {{"V3", 'V', 5}}},
    };
    for (const Case& c : cases) {
        MacroDecoder& d = Start(Xref());
        sink.listingLineNumber = 5;
        for (const Word& w : c.words) d.DecodeWord(w.code, w.cls);
        EXPECT_EQ(sink.xref, c.expected) << c.what;
    }
}

TEST_F(DecoderTest, CaptureDetails) {
    // The tilde is still part of the listing.
    EXPECT_EQ(Decode(Join({{Cmd(code::kAssign)}, Text("v~")}), Xref()), "{ASSIGN}v~");

    // Without the cross-reference nothing is captured or recorded.
    EXPECT_EQ(Decode(Join({{Cmd(code::kAssign)}, Text("v~"), {Var(3)}})), "{ASSIGN}v~{VAR 3}");
    EXPECT_TRUE(sink.xref.empty());
    // The capturing command ran in this decoder too; with the option off it must not even open a
    // capture.
    EXPECT_FALSE(decoder->VariableCapture().captureActive);

    // The captured name keeps its first 255 characters.
    const std::string longName(300, 'n');
    Decode(Join({{Cmd(code::kAssign)}, Text(longName + "~")}), Xref());
    ASSERT_EQ(sink.xref.size(), 1u);
    // The limit counts the captured characters only, so with the kind letter in front the entry is
    // 256 long.
    EXPECT_EQ(sink.xref[0].name, "V" + std::string(255, 'n'));

    // {VAR n} takes the low 16 bits of the line number.
    MacroDecoder& d = Start(Xref());
    sink.listingLineNumber = 65536 + 12;
    d.DecodeWord(3, 255);
    EXPECT_EQ(sink.xref, (std::vector<XrefCall>{{"V3", 'V', 12}}));

    // A capture that was not ended goes on in the same decoder until a reset
    // empties it; a new decoder starts without one.
    Decode(Join({{Cmd(code::kAssign)}, Text("old")}), Xref());
    // No tilde has come yet, so the capture is still open and holds its text without the kind
    // letter.
    EXPECT_TRUE(decoder->VariableCapture().captureActive);
    EXPECT_EQ(decoder->VariableCapture().capturedName, "old");
    decoder->ResetVariableCapture();
    for (const Word& w : Text("new~")) decoder->DecodeWord(w.code, w.cls);
    // After the reset there is no open capture, so the tilde after "new" ends nothing and no
    // reference appears.
    EXPECT_TRUE(sink.xref.empty());
    Decode(Text("new~"), Xref());
    EXPECT_TRUE(sink.xref.empty());
}

class DecodeLinesTest : public DecoderTest {
protected:
    // An image of just a body, starting at offset 0, and a viewer's decoder.
    void UseBody(const std::string& bytes) {
        // The bytes hold no file header, so positions in these tests count from the first word of
        // the body.
        image.bytes.assign(bytes.begin(), bytes.end());
        image.position = 0;
        lookMode = true;
        Start(Dots({}));
    }

    MacroImage image;
};

TEST_F(DecodeLinesTest, StopsAfterTheRequestedRows) {
    UseBody(WordBytes(Join({Text("ab\n"), {KeyW(37)}, Text("c d\nef\n")})));
    decoder->DecodeLines(image, 2);
    // The literal is split before the d because d is a hex digit: written together, \xFAd would be
    // read as one longer escape.
    EXPECT_EQ(sink.shown, (std::vector<ShownRow>{{1, "ab"}, {2, kMarker + "{Bold}" + kMarker + "c\xFA" "d"}}));
    // Eight words of two bytes: a, b, line feed, then the key, c, blank, d, line feed. The third
    // line stays unread for the next call.
    EXPECT_EQ(image.position, 2 * 8);
    // Rows are counted in the sink's line number, which is back at 1 on return so that the next
    // call fills the screen from the top.
    EXPECT_EQ(sink.listingLineNumber, 1);

    // From row 24 exactly one line is decoded, into row 24.
    sink.shown.clear();
    sink.listingLineNumber = 24;
    // Row and limit are both 24, so there is room for one line; it is shown in the row that was
    // set beforehand.
    decoder->DecodeLines(image, 24);
    EXPECT_EQ(sink.shown, (std::vector<ShownRow>{{24, "ef"}}));
    EXPECT_EQ(image.position, image.Size());
    EXPECT_EQ(sink.listingLineNumber, 1);
}

TEST_F(DecodeLinesTest, EndsWithTheBodyAndLeavesTheLineEmpty) {
    // Two lines and a half, then a single byte that is not a whole word.
    UseBody(WordBytes(Text("a\nb\ncd")) + "x");
    decoder->DecodeLines(image, 24);
    // "cd" has no line feed, so it is decoded but never shown, and it must not be left in the sink
    // to run into a later line.
    EXPECT_EQ(sink.shown, (std::vector<ShownRow>{{1, "a"}, {2, "b"}}));
    // Six words take 12 of the 13 bytes. The odd last byte is not read as half a word.
    EXPECT_EQ(image.position, image.Size() - 1);
    EXPECT_EQ(sink.line, "");
    EXPECT_EQ(sink.listingLineNumber, 1);

    // Nothing left: nothing shown, the counters still reset.
    sink.shown.clear();
    sink.listingLineNumber = 7;
    decoder->DecodeLines(image, 24);
    EXPECT_TRUE(sink.shown.empty());
    EXPECT_EQ(sink.listingLineNumber, 1);
}

}  // namespace
}  // namespace quillery::test
