// The description read from a macro file's prefix: the packet rules, the
// walk of the index chain, and what hostile or broken files do to it.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "dos/dos.h"
#include "dos/fault_injection.h"
#include "macro/description.h"
#include "macro/macro_image.h"
#include "macro_test_files.h"
#include "support/macro_builder.h"

namespace quillery::test {
namespace {

using ReadDescriptionTest = MacroFileTest;

MacroBuilder WithDescriptions(std::vector<std::string> descriptions) {
    MacroBuilder m;
    m.descriptions = std::move(descriptions);
    m.body = Text("x\n");
    return m;
}

TEST_F(ReadDescriptionTest, PacketAndPrefixRules) {
    const std::string fortyA(40, 'A');
    const std::string sixtyLong = fortyA + std::string(19, 'B');  // packet length 60
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;
    };
    MacroBuilder encrypted = WithDescriptions({"Secret"});
    encrypted.encryptionKey = 0x1234;
    std::string notWordPerfect = WithDescriptions({"Hidden"}).Build();
    notWordPerfect[0] = 'X';
    const Case cases[] = {
        {"plain", WithDescriptions({"Letter head"}).Build(), "Letter head"},
        {"identifier wrong", notWordPerfect, ""},
        {"shorter than the prefix", Truncated(WithDescriptions({"Cut"}).Build(), 15), ""},
        {"empty file", "", ""},
        {"encrypted", encrypted.Build(), "Macro is encrypted"},
        {"packet of length 1", WithDescriptions({""}).Build(), ""},
        {"no packet of type 1", WithDescriptions({}).Build(), ""},
        {"blanks and controls at both ends", WithDescriptions({"  \x01Two words\t \x1F "}).Build(), "Two words"},
        {"high bytes are not trimmed", WithDescriptions({"\xB0" "Box\xB0"}).Build(), "\xB0" "Box\xB0"},
        {"length 60 gives 40 bytes", WithDescriptions({sixtyLong}).Build(), fortyA},
        {"exactly 40", WithDescriptions({fortyA}).Build(), fortyA},
        {"a NUL inside stays", WithDescriptions({std::string("Ab\0cd", 5)}).Build(), std::string("Ab\0cd", 5)},
        {"a NUL first gives blanks", WithDescriptions({std::string("\0abc", 4)}).Build(), ""},
        {"the later packet wins", WithDescriptions({"First", "Second"}).Build(), "Second"},
        {"a later empty packet wins too", WithDescriptions({"First", ""}).Build(), ""},
    };
    for (const Case& c : cases) {
        const std::string path = Write("CASE.WPM", c.bytes);
        EXPECT_EQ(ReadDescription(path).text, c.expected) << c.what;
    }
}

// A close that fails after the read keeps the description and is only noted:
// the engine has no bell of its own to ring.
TEST_F(ReadDescriptionTest, AFailedCloseIsNotedAndTheTextKept) {
    const std::string path = Write("CLOSE.WPM", WithDescriptions({"Kept"}).Build());
    dos::ClearFaults();
    dos::InjectFault(dos::FaultCall::Close, 1, dos::kAccessDenied);
    const MacroDescription failed = ReadDescription(path);
    dos::ClearFaults();
    EXPECT_EQ(failed.text, "Kept");
    EXPECT_TRUE(failed.closeFailed);
    EXPECT_FALSE(ReadDescription(path).closeFailed);
}

TEST_F(ReadDescriptionTest, WhatCannotBeOpenedIsReportedInTheDescription) {
    std::filesystem::create_directory(box.path() / "SUB.WPM");
    EXPECT_EQ(ReadDescription(DosPath("SUB.WPM")).text, "Unable to retrieve this description");
    EXPECT_EQ(ReadDescription(DosPath("MISSING.WPM")).text, "Unable to retrieve this description");
}

// Hand-made index areas: a block whose entryCount is 1 holds no entries even
// when a description entry follows it, and the walk goes on at nextBlock.
TEST_F(ReadDescriptionTest, EntryCountOneSkipsStraightToTheNextBlock) {
    std::string bytes = Bytes({0xFF, 'W', 'P', 'C'});
    PutU32(bytes, 4, 78);       // body
    PutU16(bytes, 8, 0x0101);   // WordPerfect 5.1
    PutU32(bytes, 12, 0);
    PutU16(bytes, 16, 0xFFFB);  // block 1 at 16: only its header
    PutU16(bytes, 18, 1);
    PutU16(bytes, 20, 10);
    PutU32(bytes, 22, 46);
    PutU16(bytes, 26, 1);       // a decoy description entry just after it
    PutU32(bytes, 28, 6);
    PutU32(bytes, 32, 66);
    PutU16(bytes, 36, 0);
    PutU16(bytes, 46, 0xFFFB);  // block 2 at 46: one entry
    PutU16(bytes, 48, 2);
    PutU16(bytes, 50, 20);
    PutU32(bytes, 52, 0);
    PutU16(bytes, 56, 1);
    PutU32(bytes, 58, 6);
    PutU32(bytes, 62, 72);
    bytes += "Wrong";
    bytes.push_back('\0');
    bytes += "Right";
    bytes.push_back('\0');
    bytes += WordBytes({Ch('\n')});
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(ReadDescription(Write("SKIP.WPM", bytes)).text, "Right");
}

// Index blocks and packets anywhere in a file of some pages, across the end
// of the block read first (512 bytes) and of the first page (4096) too.
TEST_F(ReadDescriptionTest, IndexAndPacketsPastTheFirstBlock) {
    const auto file = [](uint16_t firstEntries, uint32_t firstNext) {
        std::string bytes = Bytes({0xFF, 'W', 'P', 'C'});
        PutU32(bytes, 4, 9000);     // body
        PutU16(bytes, 8, 0x0101);   // WordPerfect 5.1
        PutU32(bytes, 12, 0);
        PutU16(bytes, 16, 0xFFFB);  // block 1 at 16
        PutU16(bytes, 18, firstEntries);
        PutU16(bytes, 20, static_cast<uint16_t>(10 * firstEntries));
        PutU32(bytes, 22, firstNext);
        bytes.resize(9002, '\0');
        return bytes;
    };
    const auto entry = [](std::string& bytes, size_t at, uint16_t type, uint32_t length, uint32_t position) {
        PutU16(bytes, at, type);
        PutU32(bytes, at + 2, length);
        PutU32(bytes, at + 6, position);
    };
    const auto text = [](std::string& bytes, size_t at, const std::string& s) { bytes.replace(at, s.size(), s); };

    for (const uint32_t edge : {512u, 4096u}) {
        SCOPED_TRACE(edge);
        // The chain goes on at a block whose header crosses the edge; its
        // entries and their packets lie beyond it.
        std::string far = file(2, edge - 4);
        entry(far, 26, 1, 6, 100);
        text(far, 100, "Early");
        PutU16(far, edge - 4, 0xFFFB);
        PutU16(far, edge - 2, 3);
        PutU16(far, edge, 30);
        PutU32(far, edge + 2, 0);
        entry(far, edge + 6, 1, 9, 6000);
        entry(far, edge + 16, 2, 4, 7000);
        text(far, 6000, "Far away");
        EXPECT_EQ(ReadDescription(Write("FAR.WPM", far)).text, "Far away");

        // A packet across the edge, found from the first block.
        std::string across = file(2, 0);
        entry(across, 26, 1, 12, edge - 6);
        text(across, edge - 6, "Across page");
        EXPECT_EQ(ReadDescription(Write("ACROSS.WPM", across)).text, "Across page");

        // An entry record across the edge pointing back into the first block.
        std::string back = file(2, edge - 8);
        PutU16(back, edge - 8, 0xFFFB);
        PutU16(back, edge - 6, 2);
        PutU16(back, edge - 4, 20);
        PutU32(back, edge - 2, 0);
        entry(back, edge + 2, 1, 5, 200);
        text(back, 200, "Near");
        EXPECT_EQ(ReadDescription(Write("BACK.WPM", back)).text, "Near");

        // A chain that runs off the end of a long file keeps what it found;
        // an entry whose packet lies past the end replaces it with nothing.
        EXPECT_EQ(ReadDescription(Write("CUT.WPM", Truncated(far, edge + 9))).text, "Early");
        EXPECT_EQ(ReadDescription(Write("CUT.WPM", Truncated(far, edge + 16))).text, "");
    }
}

// What kind of text the list shows, and a file opened by the caller: read
// without moving its position and left open.
TEST_F(ReadDescriptionTest, KindsAndAFileAlreadyOpen) {
    using Kind = MacroDescription::Kind;
    MacroBuilder encrypted = WithDescriptions({"Secret"});
    encrypted.encryptionKey = 1;
    const struct {
        std::string path;
        Kind kind;
        const char* text;
    } cases[] = {
        {Write("DESC.WPM", WithDescriptions({" Kept "}).Build()), Kind::Described, "Kept"},
        {Write("NONE.WPM", WithDescriptions({}).Build()), Kind::None, ""},
        {Write("BLANK.WPM", WithDescriptions({"   "}).Build()), Kind::None, ""},
        {Write("TEXT.WPM", "plain text, long enough for a prefix"), Kind::NotWordPerfect, ""},
        {Write("ENC.WPM", encrypted.Build()), Kind::Encrypted, "Macro is encrypted"},
        {DosPath("MISSING.WPM"), Kind::Unreadable, "Unable to retrieve this description"},
    };
    for (const auto& c : cases) {
        const MacroDescription read = ReadDescription(c.path);
        EXPECT_EQ(read.kind, c.kind) << c.path;
        EXPECT_EQ(read.text, c.text) << c.path;
        if (c.kind == Kind::Unreadable) continue;

        dos::File file;
        ASSERT_EQ(file.Open(c.path, dos::OpenMode::Read), dos::kOk);
        ASSERT_EQ(file.Seek(3), dos::kOk);
        const MacroDescription again = ReadDescriptionOf(file, c.path);
        EXPECT_EQ(again.kind, c.kind) << c.path;
        EXPECT_EQ(again.text, c.text) << c.path;
        uint32_t position = 0;
        EXPECT_EQ(file.Position(position), dos::kOk) << c.path;
        EXPECT_EQ(position, 3u) << c.path;
        EXPECT_EQ(file.Close(), dos::kOk) << c.path;
    }
}

TEST_F(ReadDescriptionTest, ChainsThatLoopEnd) {
    MacroBuilder loopToFirst = WithDescriptions({"Looped"});
    loopToFirst.indexBlocks = 3;
    loopToFirst.chainLoops = true;
    EXPECT_EQ(ReadDescription(Write("LOOP.WPM", loopToFirst.Build())).text, "Looped");

    // The second block points at itself.
    MacroBuilder two = WithDescriptions({"Self"});
    two.indexBlocks = 2;
    std::string bytes = two.Build();
    const size_t second = layout::kFirstBlock + 4 * layout::kRecordSize;
    ASSERT_EQ(GetU16(bytes, second), 0xFFFB);
    PutU32(bytes, second + 6, static_cast<uint32_t>(second));
    EXPECT_EQ(ReadDescription(Write("SELF.WPM", bytes)).text, "Self");

    // A single block points back at the start of the index area.
    std::string one = WithDescriptions({"One"}).Build();
    PutU32(one, layout::kFirstBlockNext, layout::kFirstBlock);
    EXPECT_EQ(ReadDescription(Write("ONE.WPM", one)).text, "One");
}

TEST_F(ReadDescriptionTest, AbsurdCountsAndPositionsEndTheWalk) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> patch;
        std::string expected;
    };
    const Case cases[] = {
        {"entryCount 0xFFFF runs into the end of the file",
         [](std::string& b) { PutU16(b, layout::kFirstBlockEntryCount, 0xFFFF); }, "Kept"},
        {"entryCount 0", [](std::string& b) { PutU16(b, layout::kFirstBlockEntryCount, 0); }, ""},
        {"nextBlock past the end", [](std::string& b) { PutU32(b, layout::kFirstBlockNext, 0xFFFFFFFF); }, "Kept"},
        {"nextBlock inside the body", [](std::string& b) { PutU32(b, layout::kFirstBlockNext, 61); }, "Kept"},
        {"packet length 0xFFFFFFFF takes what the file holds",
         [](std::string& b) { PutU32(b, layout::kFirstEntryLength, 0xFFFFFFFF); }, "Kept"},
        {"packet length 0", [](std::string& b) { PutU32(b, layout::kFirstEntryLength, 0); }, ""},
        {"packet position past the end",
         [](std::string& b) { PutU32(b, layout::kFirstEntryPosition, 0xFFFFFFFF); }, ""},
    };
    for (const Case& c : cases) {
        MacroBuilder m = WithDescriptions({"Kept"});
        m.body = {};
        std::string bytes = m.Build();  // packet "Kept" at 56, then the 00 00 end word
        ASSERT_EQ(bytes.size(), 63u);
        c.patch(bytes);
        EXPECT_EQ(ReadDescription(Write("ODD.WPM", bytes)).text, c.expected) << c.what;
    }
}

// Cut at every length, a file gives the part of its description that is
// there, and only once the whole index area is present; loading works from
// the 16th byte on.
TEST_F(ReadDescriptionTest, TruncatedAtEveryOffset) {
    MacroBuilder m = WithDescriptions({"Cut Here"});
    const std::string whole = m.Build();
    const size_t packet = layout::kCommonPacket;
    ASSERT_EQ(packet, 56u);
    const std::string text = "Cut Here";
    for (size_t n = 0; n <= whole.size(); ++n) {
        const std::string path = Write("CUT.WPM", Truncated(whole, n));
        std::string expected;
        if (n > packet) {
            expected = text.substr(0, std::min(n - packet, text.size()));
            while (!expected.empty() && expected.back() == ' ') expected.pop_back();
        }
        EXPECT_EQ(ReadDescription(path).text, expected) << "length " << n;

        const LoadedMacro loaded = LoadMacroImage(path);
        EXPECT_EQ(loaded.image.has_value(), n >= kPrefixSize) << "length " << n;
        if (n >= kPrefixSize) {
            EXPECT_EQ(loaded.image->Size(), n);
        } else {
            EXPECT_EQ(loaded.failure, "This does not appear to be a WordPerfect File");
        }
    }
}

// Reading a directory's descriptions twice gives the same texts, and no
// operation leaves a handle behind on any of its paths.
TEST_F(ReadDescriptionTest, NoHandleIsLeftOpen) {
    MacroBuilder encrypted = WithDescriptions({"Secret"});
    encrypted.encryptionKey = 7;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        files.emplace_back(Write("NOTWP" + n + ".WPM", "plain text file " + n), "");
        files.emplace_back(Write("SHORT" + n + ".WPM", Truncated(WithDescriptions({}).Build(), 10)), "");
    }
    files.emplace_back(Write("GOOD.WPM", WithDescriptions({"Good"}).Build()), "Good");
    files.emplace_back(Write("ENC.WPM", encrypted.Build()), "Macro is encrypted");
    files.emplace_back(DosPath("NONE.WPM"), "Unable to retrieve this description");

    const size_t before = OpenDescriptorCount();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [path, expected] : files) EXPECT_EQ(ReadDescription(path).text, expected) << path;
        for (const auto& [path, expected] : files) {
            LoadMacroImage(path);
        }
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

}  // namespace
}  // namespace quillery::test
