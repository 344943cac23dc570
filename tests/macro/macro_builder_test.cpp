// The builder lays macro files out as WordPerfect writes them.
#include "support/macro_builder.h"

#include <gtest/gtest.h>

using namespace quillery::test;

TEST(MacroBuilder, CommonLayoutMatchesWordPerfect) {
    MacroBuilder m;
    m.descriptions = {"Hi"};
    m.body = Join({Text("A"), {KeyW(code::kBoldKey)}});
    // Four 10-byte records, the block header among them, fill bytes 16 to 55 (0x28 in all), so the
    // packet starts at 56. "Hi" and its NUL take 3 bytes, which puts the body at 59. The closing
    // 00 00 word is not in m.body; Build adds it.
    const std::string expected = Bytes({
        0xFF, 0x57, 0x50, 0x43, 0x3B, 0x00, 0x00, 0x00,  // identifier, body at 59
        0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00,  // WP 5.1 macro, no key
        0xFB, 0xFF, 0x04, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00,  // block header
        0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x38, 0x00, 0x00, 0x00,  // description at 56
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        'H', 'i', 0x00,
        0x41, 0x00, 0x25, 0x80, 0x00, 0x00});
    EXPECT_EQ(m.Build(), expected);
    EXPECT_EQ(m.BodyPointer(), 59u);
}

TEST(MacroBuilder, ChainsTwoPacketsPaddingAndNoDescription) {
    MacroBuilder chain;
    chain.descriptions = {"A", "B"};
    chain.indexBlocks = 2;
    chain.chainLoops = true;
    const std::string c = chain.Build();
    // Each block takes 40 bytes, so the second starts at 16 + 40 = 56 and the packets at 56 + 40 =
    // 96.
    EXPECT_EQ(GetU32(c, layout::kFirstBlockNext), 56u);
    EXPECT_EQ(GetU16(c, 56), 0xFFFBu);
    EXPECT_EQ(GetU32(c, 56 + 6), 16u);       // back to the first block
    EXPECT_EQ(GetU16(c, 66), 1u);            // both packets in the second block
    EXPECT_EQ(GetU32(c, 66 + 6), 96u);
    EXPECT_EQ(GetU16(c, 76), 1u);
    EXPECT_EQ(GetU32(c, 76 + 6), 98u);
    EXPECT_EQ(c.substr(96, 4), std::string("A\0B\0", 4));
    EXPECT_EQ(GetU32(c, layout::kBodyPointer), 100u);

    MacroBuilder none;
    none.descriptions.clear();
    const std::string n = none.Build();
    EXPECT_EQ(GetU16(n, layout::kFirstEntry), 0u);
    EXPECT_EQ(GetU32(n, layout::kBodyPointer), 56u);
    // With no packet the body starts at 56 and holds just the two-byte final word.
    EXPECT_EQ(n.size(), 58u);

    MacroBuilder big;
    big.padToSize = 70001;
    const std::string b = big.Build();
    ASSERT_EQ(b.size(), 70001u);
    // Words start at odd offsets from 57, so the final word is at 69999 and byte 69998 is the high
    // byte of the word before it.
    EXPECT_EQ(b.substr(69998), std::string("\0\0\0", 3));
    EXPECT_EQ(b.substr(57, 4), std::string("a\0a\0", 4));
}
