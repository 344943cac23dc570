/*
 * Checks the fixed WordPerfect byte templates and the document start that WriteDocumentStart
 * builds from them. The template tests come first: sizes, index chain, tab stops, the framing of
 * the codes and bytes at known offsets. The later tests rely on those sizes to find the patched
 * name and font bytes in the output. Output goes to a CaptureDestination, which keeps the calls
 * and can be told to fail, so no file is written. The templates are shared, so the tests also
 * check that patching a name leaves them as they were.
 */
#include "listing/wp_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capture_destination.h"
#include "hex.h"

namespace quillery {
namespace {

using test::CaptureDestination;
using test::Hex;

std::string Str(ByteSpan bytes) { return std::string(AsText(bytes)); }

// Reads a little-endian word: BF 01 gives 0x01BF, 447. The casts to uint8_t keep a byte of 0x80 or
// more from being sign-extended where char is signed.
uint16_t U16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}
// The low word comes first. The high word is widened before the shift, since a shift by 16 in int
// could run into the sign bit.
uint32_t U32(const std::string& s, size_t at) { return U16(s, at) | uint32_t{U16(s, at + 2)} << 16; }

TEST(WpTemplates, HaveTheirFixedSizes) {
    struct Case {
        const char* name;
        ByteSpan bytes;
        size_t size;
    };
    const Case cases[] = {
        {"DocPrefix", DocPrefix(), 447},          {"TabSetHalfInch", TabSetHalfInch(), 212},
        {"TabSetQuarterInch", TabSetQuarterInch(), 212}, {"WpDocCodes", WpDocCodes(), 383},
        {"PresentationCodes", PresentationCodes(), 755}, {"LineNumberingOn", LineNumberingOn(), 18},
        {"LineNumberingOff", LineNumberingOff(), 18},     {"JustifyLeft", JustifyLeft(), 10},
    };
    for (const Case& c : cases) EXPECT_EQ(c.bytes.size(), c.size) << c.name;
}

// The word after the first two bytes counts what follows it, closing bytes included: 06 00 makes
// JustifyLeft 4 + 6 = 10 bytes, 0E 00 makes the line numbering codes 4 + 14 = 18.
TEST(WpTemplates, SmallCodesAreByteForByte) {
    EXPECT_EQ(Str(JustifyLeft()), Hex("D0 06 06 00 01 00 06 00 06 D0"));
    EXPECT_EQ(Str(LineNumberingOn()), Hex("D3 05 0E 00 21 D0 02 01 00 81 84 03 01 00 0E 00 05 D3"));
    EXPECT_EQ(Str(LineNumberingOff()), Hex("D3 05 0E 00 01 18 06 01 00 01 18 06 01 00 0E 00 05 D3"));
}

// The prefix is read by WordPerfect through its index chain: every record must
// point at the packet laid out for it, and the document area must follow it.
TEST(WpTemplates, DocPrefixIndexChainPointsAtItsPackets) {
    const std::string p = Str(DocPrefix());
    EXPECT_EQ(p.substr(0, 4), Hex("FF 57 50 43"));
    // The document area starts at 447, the size of the prefix itself, so whatever is written next
    // is where the header points.
    EXPECT_EQ(U32(p, 4), 447u);
    EXPECT_EQ(p.substr(8, 8), Hex("01 0A 00 00 00 00 00 00"));

    struct Entry {
        uint16_t type;
        uint32_t length, offset;
    };
    std::vector<Entry> entries;
    std::vector<uint32_t> blocks;
    // A block starts with a header record: type, number of records, size in bytes, and the offset
    // of the next block, where 0 ends the chain. The first block lies at 16, behind the file
    // header, and its 50 bytes end at 66, where the first packet begins.
    for (uint32_t block = 16; block != 0; block = U32(p, block + 6)) {
        // A chain that led back to an earlier block would never reach 0; this ends the walk at the
        // fourth block.
        ASSERT_LT(blocks.size(), 3u);
        blocks.push_back(block);
        EXPECT_EQ(U16(p, block), 0xFFFB);
        EXPECT_EQ(U16(p, block + 4), 50);
        // The count includes the header record, so entries start at 1. Records are 10 bytes each,
        // five to a block of 50.
        for (uint16_t i = 1; i < U16(p, block + 2); ++i) {
            const size_t at = block + 10u * i;
            if (U16(p, at) == 0 && U32(p, at + 2) == 0) continue;  // unused entry
            entries.push_back({U16(p, at), U32(p, at + 2), U32(p, at + 6)});
        }
    }
    EXPECT_EQ(blocks, (std::vector<uint32_t>{16, 387}));
    // The packets leave no gap: 66 + 18 = 84, 84 + 86 = 170, 170 + 130 = 300, 300 + 87 = 387.
    // There the second block takes 50 bytes to 437, then 437 + 8 = 445 and 445 + 2 = 447, the end
    // of the prefix.
    const Entry expected[] = {{7, 18, 66}, {2, 86, 84}, {0x0200, 130, 170},
                              {12, 87, 300}, {6, 8, 437}, {8, 2, 445}};
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].type, expected[i].type) << i;
        EXPECT_EQ(entries[i].length, expected[i].length) << i;
        EXPECT_EQ(entries[i].offset, expected[i].offset) << i;
        EXPECT_LE(entries[i].offset + entries[i].length, 447u) << i;
    }
    // The closing zero byte is appended by hand because a std::string made from a literal stops
    // before it. With it the 17 characters of the name fill the packet of 18.
    EXPECT_EQ(p.substr(66, 18), std::string("Tms Rmn 10pt (AC)") + '\0');
    EXPECT_EQ(p.substr(300, 22), std::string("HP LaserJet Series II") + '\0');
    EXPECT_EQ(p.substr(337, 13), std::string("HPLASEII.PRS") + '\0');
    EXPECT_EQ(p.substr(437, 10), Hex("00 23 7C 00 5C 00 00 00 00 00"));
    EXPECT_EQ(p.substr(84, 4), Hex("4A 01 FF FF"));
    EXPECT_EQ(p.substr(167, 3), Hex("FE FF FF"));
    EXPECT_EQ(p.substr(170, 5), Hex("00 01 22 00 FF"));
    EXPECT_EQ(p.substr(204, 2), Hex("5E 2C"));
    EXPECT_EQ(p.substr(382, 5), Hex("30 30 12 46 B8"));
}

std::vector<uint16_t> Stops(const std::string& tabs, size_t at) {
    std::vector<uint16_t> stops;
    for (size_t i = 0; i < 40; ++i) stops.push_back(U16(tabs, at + 2 * i));
    return stops;
}

TEST(WpTemplates, TabSetsHoldOldAndNewStops) {
    // Stops from 0 to 16800 in steps of 600 are 29; the other 11 of the 40 places hold 0xFFFF.
    std::vector<uint16_t> half;
    for (uint16_t s = 0; s <= 16800; s = static_cast<uint16_t>(s + 600)) half.push_back(s);
    half.resize(40, 0xFFFF);
    // The quarter set is finer only in the middle: 3 stops up to 1200, 22 from 1500 to 7800 in
    // steps of 300, and 15 from 8400 in steps of 600. That is exactly 40, so no place is left to
    // fill.
    std::vector<uint16_t> quarter = {0, 600, 1200};
    for (uint16_t s = 1500; s <= 7800; s = static_cast<uint16_t>(s + 300)) quarter.push_back(s);
    for (uint16_t s = 8400; s <= 16800; s = static_cast<uint16_t>(s + 600)) quarter.push_back(s);
    ASSERT_EQ(quarter.size(), 40u);

    // The layout adds up to 212: 4 bytes of opening, 80 of old stops, 20 zeros, 80 of new stops,
    // 20 zeros, two words and 4 bytes of closing. The old stops are the half-inch set in both
    // templates; only the new ones differ.
    for (const auto& [tabs, newStops] : {std::pair{Str(TabSetHalfInch()), half},
                                         std::pair{Str(TabSetQuarterInch()), quarter}}) {
        EXPECT_EQ(tabs.substr(0, 4), Hex("D0 04 D0 00"));
        EXPECT_EQ(tabs.substr(208, 4), Hex("D0 00 04 D0"));
        EXPECT_EQ(Stops(tabs, 4), half);
        EXPECT_EQ(tabs.substr(84, 20), std::string(20, '\0'));
        EXPECT_EQ(Stops(tabs, 104), newStops);
        EXPECT_EQ(tabs.substr(184, 20), std::string(20, '\0'));
        EXPECT_EQ(U16(tabs, 204), 1200);
        EXPECT_EQ(U16(tabs, 206), 1200);
    }
}

// Walks a run of WordPerfect codes: every variable-length code must repeat its
// length, subfunction and code at its end, and the run must end exactly.
void ExpectWellFormedCodes(const std::string& s, size_t from, size_t to, int depth = 0) {
    size_t at = from;
    while (at < to) {
        const auto c = static_cast<uint8_t>(s[at]);
        if (c >= 0xD0) {
            // The length word must lie inside the run before it is read. A failed ASSERT leaves
            // this function, so nothing beyond the run is read for a code that was cut short.
            ASSERT_LE(at + 4, to) << "code at " << at;
            const uint16_t length = U16(s, at + 2);
            // The length counts from behind its own word to the end of the code. For JustifyLeft
            // at 0 it is 6, so end is 10 and the repeated length lies at 6.
            const size_t end = at + 4 + length;
            ASSERT_LE(end, to) << "code at " << at;
            EXPECT_EQ(U16(s, end - 4), length) << "code at " << at;
            EXPECT_EQ(s[end - 2], s[at + 1]) << "code at " << at;
            EXPECT_EQ(s[end - 1], s[at]) << "code at " << at;
            // The header code holds 18 bytes of information, then header text.
            if (c == 0xD5 && depth == 0) ExpectWellFormedCodes(s, at + 4 + 18, end - 4, depth + 1);
            at = end;
        } else if (c >= 0xC0 && c <= 0xC7) {
            // Whole sizes of the codes C0 to C7, with the code byte at both ends: C3 0C C3 takes 3
            // bytes, and a C1 code takes 9.
            static const size_t kFixed[] = {4, 9, 11, 3, 3, 5, 6, 7};
            const size_t size = kFixed[c - 0xC0];
            ASSERT_LE(at + size, to);
            EXPECT_EQ(s[at + size - 1], s[at]) << "fixed code at " << at;
            at += size;
        } else {
            ++at;  // text, hard return, page number, end of centring
        }
    }
    // This also catches a header code too short for its 18 bytes: the nested walk then starts
    // beyond its end, the loop does not run, and the two positions differ.
    EXPECT_EQ(at, to);
}

TEST(WpTemplates, InitialCodesAreWellFormedWordPerfectCodes) {
    for (ByteSpan t : {WpDocCodes(), PresentationCodes(), TabSetHalfInch(), TabSetQuarterInch(),
                       LineNumberingOn(), LineNumberingOff(), JustifyLeft()}) {
        const std::string s = Str(t);
        ExpectWellFormedCodes(s, 0, s.size());
    }
}

TEST(WpTemplates, CodesSitAtTheirOffsets) {
    struct Case {
        bool presentation;
        size_t offset;
        std::string bytes;
    };
    // Rows often join up: the one at 85 holds 13 + 15 + 49 = 77 bytes and ends at 162, where the
    // next begins. Bytes that WriteDocumentStart patches are left out, such as the font attribute
    // at 71 and the 12 bytes of the name from 73 to 84.
    const Case cases[] = {
        {false, 0, Hex("D0 01 0C 00 B0 04 B0 04 B0 04 58 02 0C 00 01 D0")},
        {false, 16, Hex("D0 05 0C 00 B0 04 B0 04 58 02 58 02 0C 00 05 D0")},
        {false, 32, Hex("D5 00 28 01 00 00 00 00 00 00 00 01 B6 00 03 00 00 00 00 00 96 CF")},
        {false, 54, Hex("D4 01 0C 00 00 06 5F 00 47 00 00 00 0C 00 01 D4")},
        {false, 70, Hex("C3")},
        {false, 85, Hex("C1 E0 AC 11 18 15 24 00 C1 D8 00 44 00") + "6, 3 1, 4 8:9 0" + std::string(49, '\0')},
        {false, 162, Hex("44 00 00 D8 83 C1 60 64 23 80 25 53 00 C1") + "Page " + Hex("02 83 0A")},
        {false, 184, Hex("D4 01 0C 00 00 06 10 00 00 00 A6 00 0C 00 01 D4 DA 05 79 00 00 00 00 03 D0 20")},
        {false, 321, Hex("79 00 05 DA C4")},
        {false, 327, Hex("C4 28 01 00 D5 D0 02 08 00 00 01 34 01 08 00 02 D0 D1 01 23 00 00 A9")},
        {false, 373, Hex("02 3F FA A9 01 40 23 00 01 D1")},
        {true, 0, Hex("D4 01 0C 00 00 06 6A 00 24 00 00 00 0C 00 01 D4")},
        {true, 48, Hex("D5 00 5A 02 00 00 00 00 00 00 00 01 7E 01 02 00 00 00 00 00 66 90")},
        {true, 70, Hex("D0 01 0C 00 B0 04 58 02 B0 04 58 02 0C 00 01 D0 D2 07 80 00 01 0A 55")},
        {true, 112, Hex("C3 0C C3 31 C4 0C C4")},
        {true, 216, Hex("07 D2 DA 02 79 00 21 00 00 93 D0 20 E0 2E")},
        {true, 341, Hex("02 DA 0A D4 01 0C 00 00 06 5F 00 47 00 C8 00")},
        {true, 360, Hex("D0 01 0C 00 B0 04 58 02 08 07 84 03 0C 00 01 D0 C3")},
        {true, 391, Hex("C1 E0 42 12 AE 15 30 00 C1 D8 00 44 00")},
        {true, 468, Hex("44 00 00 D8 83 C1 60 38 22 54 24 61 00 C1") + "Page " + Hex("02 C4")},
        {true, 490, Hex("C4 83 0A D4 01")},
        {true, 513, Hex("00 00 00 03 4C 1D 10 00 08 07 C6 03")},
        {true, 634, Hex("D0 01 0C 00 08 07 84 03 DC 05 58 02 0C 00 01 D0 5A 02 00 D5")},
        {true, 654, Hex("D0 01 0C 00 B0 04 58 02 08 07 DC 05 0C 00 01 D0")},
        {true, 670, Hex("D0 05 0C 00 58 02 58 02 58 02 D0 02 0C 00 05 D0")},
        {true, 698, Hex("D1 01 23 00 00 A9 01 48 00 84 1C 7C 15 FC 08 00 00 00 00 10 40 8E 00 8B 06 C7 01 3B 00 01 3F")},
        {true, 737, Hex("D3 05 0E 00 21 D0 02 01 00 81 18 06 01 00 0E 00 05 D3")},
    };
    for (const Case& c : cases) {
        const std::string t = Str(c.presentation ? PresentationCodes() : WpDocCodes());
        EXPECT_EQ(t.substr(c.offset, c.bytes.size()), c.bytes)
            << (c.presentation ? "PresentationCodes" : "WpDocCodes") << " at " << c.offset;
    }
}

// The lengths are sums of template sizes. WPDoc with a tab set is 447 + 212 + 383 + 10 = 1052, and
// line numbering adds 18. Without a tab set it is 840. Presentation is 447 + 212 + 755 + 10 = 1424
// with or without line numbers, as that mode adds no numbering code here.
struct StartCase {
    OutputMode mode;
    uint8_t tabSet;
    bool lineNumbers;
    size_t length;
};

TEST(WriteDocumentStart, WritesTheTemplatesOfTheModeInOrder) {
    const StartCase cases[] = {
        {OutputMode::WPDoc, 2, false, 1052},      {OutputMode::WPDoc, 2, true, 1070},
        {OutputMode::WPDoc, 1, true, 1070},       {OutputMode::Presentation, 2, false, 1424},
        {OutputMode::Presentation, 1, true, 1424}, {OutputMode::WPDoc, 0, false, 840},
    };
    for (const StartCase& c : cases) {
        CaptureDestination out;
        DocumentSettings settings{c.mode, c.tabSet, HeaderFontSize::Fine, c.lineNumbers};
        ASSERT_EQ(WriteDocumentStart(out, settings, "A.WPM"), 0);
        const std::string all = out.All();
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " tabSet " << int(c.tabSet)
                                        << " lineNumbers " << c.lineNumbers);
        EXPECT_EQ(all.size(), c.length);
        const bool presentation = c.mode == OutputMode::Presentation;
        std::string expected = Str(DocPrefix());
        if (c.tabSet == 1) expected += Str(TabSetHalfInch());
        if (c.tabSet == 2) expected += Str(TabSetQuarterInch());
        // The name goes into the document, not into the shared template.
        std::string codes = Str(presentation ? PresentationCodes() : WpDocCodes());
        // The place of the name is searched for rather than given, and the replacement is padded
        // to the same 12 characters, so everything behind it keeps its offset.
        const size_t placeholder = codes.find("Filename.doc");
        ASSERT_NE(placeholder, std::string::npos);
        expected += codes.replace(placeholder, 12, "A.WPM       ");
        if (!presentation && c.lineNumbers) expected += Str(LineNumberingOn());
        expected += Str(JustifyLeft());
        EXPECT_EQ(all, expected);
        for (const auto& call : out.calls) EXPECT_EQ(call.kind, CaptureDestination::Kind::File);
    }
}

TEST(WriteDocumentStart, PatchesNameAndHeaderFontSize) {
    struct Case {
        OutputMode mode;
        HeaderFontSize size;
        uint8_t attribute;
        // Offsets within the codes template. In the output they shift by 447 + 212 = 659, so the
        // name of a WPDoc start stands at 732.
        size_t name, font1, font2;
    };
    const Case cases[] = {
        {OutputMode::WPDoc, HeaderFontSize::Small, 3, 73, 71, 326},
        {OutputMode::WPDoc, HeaderFontSize::Large, 2, 73, 71, 326},
        {OutputMode::Presentation, HeaderFontSize::Fine, 4, 379, 377, 489},
        {OutputMode::Presentation, HeaderFontSize::Small, 3, 379, 377, 489},
    };
    for (const Case& c : cases) {
        CaptureDestination out;
        ASSERT_EQ(WriteDocumentStart(out, {c.mode, 2, c.size, false}, "TEST.WPM"), 0);
        const std::string all = out.All();
        const size_t base = 447 + 212;
        EXPECT_EQ(all.substr(base + c.name, 12), "TEST.WPM    ");
        EXPECT_EQ(static_cast<uint8_t>(all[base + c.font1]), c.attribute);
        EXPECT_EQ(static_cast<uint8_t>(all[base + c.font2]), c.attribute);
        // The byte before each attribute must be the code that turns it on, C3, or off, C4. Both
        // carry the same attribute, so the size switched on is the one switched off.
        EXPECT_EQ(all[base + c.font1 - 1], '\xC3');
        EXPECT_EQ(all[base + c.font2 - 1], '\xC4');
    }
    // The shared templates keep their own text: listing runs side by side
    // each write their name into their own document only.
    EXPECT_EQ(Str(PresentationCodes()).substr(379, 12), "Filename.doc");
    // A name longer than its field is cut, not allowed to push the codes along: of the 14
    // characters of LONGERNAME.WPM the first 12 remain.
    CaptureDestination out;
    ASSERT_EQ(WriteDocumentStart(out, {OutputMode::WPDoc, 2, HeaderFontSize::Fine, false},
                                 "LONGERNAME.WPM"),
              0);
    EXPECT_EQ(out.All().substr(447 + 212 + 73, 12), "LONGERNAME.W");
    EXPECT_EQ(Str(WpDocCodes()).substr(73, 12), "Filename.doc");
}

TEST(WriteDocumentStart, StopsAtTheFirstFailedWrite) {
    CaptureDestination out;
    // Writes count from 0, so the first succeeds and the second fails. The failed one is recorded
    // as well, which makes two calls, and its error value comes back as the result.
    out.failWritesFrom = 1;
    out.failWith = 5;
    EXPECT_EQ(WriteDocumentStart(out, {OutputMode::WPDoc, 2, HeaderFontSize::Fine, true}, "A"), 5);
    EXPECT_EQ(out.calls.size(), 2u);
}

}  // namespace
}  // namespace quillery
