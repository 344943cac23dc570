/*
 * Checks the conversion between code page 437 bytes and Unicode both ways: single bytes through
 * the table, strings to and from UTF-8, and the UTF-8 decoder by itself. The functions that can
 * fail return a bool and hand the result back through an out-parameter. Samples pin single glyphs,
 * and a run over the 256 byte values shows that the table can be reversed.
 */
#include "ui/cp437.h"

#include <gtest/gtest.h>

#include <set>

using namespace quillery::ui;

TEST(Cp437Table, GlyphsOfSampleBytes) {
    struct Case {
        uint8_t byte;
        char32_t cp;
    };
    const Case cases[] = {
        {0x00, U' '},    {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'},
        {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {'A', U'A'},      {0x7E, U'~'},
        {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB3, U'\u2502'},
        {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'},
        {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp437ToUnicode(c.byte), c.cp) << "byte " << int(c.byte);
}

TEST(Cp437Table, NoByteGivesAControlCharacterAndEveryGlyphIsItsOwn) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_GE(cp, U' ') << "byte " << b;
        EXPECT_FALSE(cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) << "byte " << b;
        // insert().second is false for a glyph already seen. Byte 0x00 has put the blank into the
        // set, so 0x20 is the one byte allowed to repeat.
        EXPECT_TRUE(seen.insert(cp).second || b == 0x20) << "byte " << b << " repeats a glyph";
        // The way back gives the byte again (0x00 is a blank and comes back as one).
        uint8_t back = 0;
        ASSERT_TRUE(UnicodeToCp437(cp, back)) << "byte " << b;
        EXPECT_EQ(back, b == 0 ? 0x20 : b);
    }
}

TEST(Cp437Utf8, LayoutBytesStayAndOtherControlBytesBecomeGlyphs) {
    const std::string text("A\t\xC4\x1B\r\n\f", 7);
    // 0x1B becomes an arrow in both modes; of these bytes, just tab, CR, LF and form feed depend
    // on the mode.
    EXPECT_EQ(Cp437ToUtf8(text, ControlBytes::KeepLayout), "A\t\u2500\u2190\r\n\f");
    EXPECT_EQ(Cp437ToUtf8(text, ControlBytes::AsGlyphs), "A\u25CB\u2500\u2190\u266A\u25D9\u2640");
}

TEST(Cp437Utf8, DecoderRejectsMalformedSequences) {
    struct Case {
        std::string bytes;
        bool ok;
        char32_t cp;
    };
    const Case cases[] = {
        {"a", true, U'a'},
        {"\xC3\xA9", true, U'\u00E9'},
        {"\xF0\x9F\x98\x80", true, U'\U0001F600'},
        {"\xC0\x80", false, 0},          // overlong zero
        {"\xE0\x80\xAF", false, 0},      // overlong slash
        {"\xED\xA0\x80", false, 0},      // surrogate
        {"\xE2\x94", false, 0},          // cut short
        {"\x80", false, 0},              // lone continuation byte
        {"\xF4\x90\x80\x80", false, 0},  // beyond U+10FFFF
        {"\xC3" "A", false, 0},          // lead byte without its continuation
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        char32_t cp = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, pos, cp), c.ok) << c.bytes;
        if (c.ok) {
            EXPECT_EQ(cp, c.cp);
            EXPECT_EQ(pos, c.bytes.size());
        } else {
            // A failed decode leaves pos where it was, so the caller still knows where the bad
            // bytes start.
            EXPECT_EQ(pos, 0u);
        }
    }
}

TEST(Cp437Utf8, TextIntoTheCodePage) {
    std::string out;
    ASSERT_TRUE(Utf8ToCp437("Gr\u00F6\u00DFe \u2500 \u20AC \u03B2", out));
    // The literal is split after \xE1 because the hex escape would otherwise take in the e. The
    // euro sign has no byte here and becomes ? without failing the call, while beta shares 0xE1
    // with the sharp s.
    EXPECT_EQ(out, "Gr\x94\xE1" "e \xC4 ? \xE1");
    EXPECT_FALSE(Utf8ToCp437("bad \xFF byte", out));
}
