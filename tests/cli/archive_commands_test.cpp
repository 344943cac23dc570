// The headless commands on archives: dir, describe, list and publish read
// members in place; listings are those of the same files unpacked; hostile
// members are reported by archive and member name while the others are
// still handled, and nothing is written outside the output folder.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "cli/cli_command_fixture.h"
#include "cli/describe_command.h"
#include "cli/dir_command.h"
#include "cli/list_command.h"
#include "cli/publish_command.h"
#include "support/archive_maker.h"

namespace quillery::test {
namespace {

// Builds small archives in a sandbox, runs the command functions on them in process, and checks
// status, output, messages and the files left behind. Make writes the shared collection, and the
// commands then address members by paths such as COLLECT.ZIP/MACROS/LETTER.WPM. The hostile cases
// start from a ZIP written the ordinary way, and some have bytes patched or cut afterwards. Tree
// is taken once the archive exists and again after the commands, so the difference is what they
// wrote. The stamp is 30 July 1993, 02:40:00 UTC, which the dir test expects to see as a date.
constexpr time_t kStamp = 744000000;

std::string Macro(const std::string& description, const std::string& text = "Dear Sir,") {
    MacroBuilder macro;
    macro.body = Join({Text(text), Enter(), {Cmd(code::kBell)}});
    macro.descriptions = {description};
    return macro.Build();
}

// The order matters, since one test takes MACROS/LETTER.WPM as element 2. README.TXT is there to
// be left out of macro output, and the macros lie at three depths so that folders within folders
// are covered.
const std::vector<ArchiveItem> kCollection = {
    {"MP.WPM", Macro("More Perfect"), kStamp},
    {"README.TXT", "not a macro", kStamp},
    {"MACROS/LETTER.WPM", Macro("A letter", "Yours"), kStamp + 60},
    {"MACROS/OLD/MEMO.WPM", Macro("A memo", "To all"), kStamp},
};

class ArchiveCommandsTest : public CliCommandTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so the test itself
    // goes on.
    void Make(const std::string& name, const std::vector<ArchiveItem>& items, ArchiveKind kind = ArchiveKind::Zip) {
        ASSERT_TRUE(WriteArchive(box.Host(name), kind, items));
    }
    // These four wrappers share the fixture's out and err, whose text grows from call to call. A
    // test that must tell two outputs apart passes its own CapturedStream to the Run function
    // instead.
    int Dir(std::vector<std::string> args) { return RunDirCommand(args, out.get(), err.get()); }
    int Describe(std::vector<std::string> args) { return RunDescribeCommand(args, out.get(), err.get()); }
    int List(std::vector<std::string> args) { return RunListCommand(args, out.get(), err.get()); }
    int Publish(std::vector<std::string> args) { return RunPublishCommand(args, out.get(), err.get(), nullptr); }
    // Holds names of files and folders alike, relative to the sandbox. Contents are not compared,
    // so a file rewritten in place leaves the set equal, and nothing outside the sandbox is seen.
    std::set<std::string> Tree() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(box.path()))
            names.insert(std::filesystem::relative(e.path(), box.path()).string());
        return names;
    }
};

TEST_F(ArchiveCommandsTest, DirShowsAnArchiveAndItsFoldersWithDescriptions) {
    Make("COLLECT.ZIP", kCollection);
    EXPECT_EQ(Dir({"--long", "COLLECT.ZIP"}), 0) << err.Text();
    const std::string root = out.Text();
    EXPECT_NE(root.find("More Perfect"), std::string::npos) << root;
    EXPECT_NE(root.find("MACROS"), std::string::npos) << root;
    EXPECT_EQ(root.find("README"), std::string::npos) << root;  // the macro filter applies
    EXPECT_EQ(err.Text(), "");
    CapturedStream sub;
    // The folder is given in lower case while the archive holds MACROS, so this also checks that
    // member paths match without regard to case. The separate stream keeps the root listing out of
    // the checks below.
    EXPECT_EQ(RunDirCommand({"--long", "COLLECT.ZIP/macros"}, sub.get(), err.get()), 0);
    EXPECT_NE(sub.Text().find("A letter"), std::string::npos) << sub.Text();
    // LETTER.WPM is stamped kStamp + 60, 02:41 on the same day. The fixture sets the time zone to
    // UTC, so the day cannot shift with the machine's zone.
    EXPECT_NE(sub.Text().find("07/30/93"), std::string::npos) << sub.Text();
}

TEST_F(ArchiveCommandsTest, DescribeGivesEveryMacroOfTheArchiveInEachFormat) {
    for (const ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::SevenZip, ArchiveKind::TarGz}) {
        const std::string name = kind == ArchiveKind::Zip ? "C.ZIP" : kind == ArchiveKind::SevenZip ? "C.7Z" : "C.TAR.GZ";
        Make(name, kCollection, kind);
        CapturedStream described;
        EXPECT_EQ(RunDescribeCommand({name}, described.get(), err.get()), 0) << err.Text();
        // The expected lines are in path order, not in the order the items were stored: MP.WPM
        // goes into the archive first and comes out last.
        EXPECT_EQ(described.Text(), name + "/MACROS/LETTER.WPM\tA letter\n" + name + "/MACROS/OLD/MEMO.WPM\tA memo\n" +
                                        name + "/MP.WPM\tMore Perfect\n");
        CapturedStream one;
        EXPECT_EQ(RunDescribeCommand({name + "/MACROS/OLD/MEMO.WPM"}, one.get(), err.get()), 0);
        EXPECT_EQ(one.Text(), name + "/MACROS/OLD/MEMO.WPM\tA memo\n");
    }
}

TEST_F(ArchiveCommandsTest, AListingOfAMemberIsByteForByteTheListingOfTheFileUnpacked) {
    Make("COLLECT.ZIP", kCollection);
    // The same bytes as the archived member, under the same base name, so both runs produce a
    // LETTER.LST and any difference comes from reading through the archive.
    box.WriteFile("UNPACKED/MACROS/LETTER.WPM", kCollection[2].bytes);
    // Two output folders keep the second listing from replacing the first before they are
    // compared.
    std::filesystem::create_directories(box.path() / "FROMZIP");
    std::filesystem::create_directories(box.path() / "FROMDIR");
    // The second mode writes to the same LETTER.LST names as the first, which is why both runs
    // pass --force.
    for (const std::string mode : {"text", "wpdoc"}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(List({"--mode=" + mode, "--force", "--output-dir=FROMZIP", "COLLECT.ZIP/MACROS/LETTER.WPM"}), 0)
            << err.Text();
        ASSERT_EQ(List({"--mode=" + mode, "--force", "--output-dir=FROMDIR", "UNPACKED/MACROS/LETTER.WPM"}), 0)
            << err.Text();
        const std::string listing = box.ReadFile("FROMZIP/LETTER.LST");
        // Two empty listings would also be equal; the size check rules that out.
        EXPECT_GT(listing.size(), 100u);
        EXPECT_EQ(listing, box.ReadFile("FROMDIR/LETTER.LST"));
    }
}

TEST_F(ArchiveCommandsTest, WithoutAnOutputFolderAListingGoesToStandardOutputNeverBesideTheArchive) {
    Make("COLLECT.ZIP", kCollection);
    // Taken after Make, so the archive itself is already in the set and only what the command adds
    // can make a difference.
    const std::set<std::string> before = Tree();
    EXPECT_EQ(List({"--mode=text", "COLLECT.ZIP/MP.WPM"}), 0) << err.Text();
    EXPECT_NE(out.Text().find("MP.WPM"), std::string::npos);
    EXPECT_EQ(Tree(), before);
}

TEST_F(ArchiveCommandsTest, PublishPublishesEveryMacroOfTheArchive) {
    Make("COLLECT.ZIP", kCollection);
    ASSERT_EQ(Publish({"COLLECT.ZIP", "-o", "SITE"}), 0) << err.Text();
    const std::string index = box.ReadFile("SITE/index.html");
    // One description from each depth: the archive's root, MACROS and MACROS/OLD.
    for (const char* text : {"More Perfect", "A letter", "A memo"}) EXPECT_NE(index.find(text), std::string::npos) << text;
}

// Byte offsets of a ZIP's headers, for the patches that make hostile members.
constexpr size_t kLocalFlags = 6, kLocalUnpackedSize = 22, kLocalNameLength = 26, kLocalExtraLength = 28, kLocalHeader = 30;
// Offsets from the start of a central directory record. Its flags and unpacked size lie two bytes
// further on than in the local header, 8 against 6 and 24 against 22, so the two sets cannot be
// swapped.
constexpr size_t kCentralFlags = 8, kCentralPackedSize = 20, kCentralUnpackedSize = 24, kCentralName = 46;

// Reads two bytes, low byte first: 2C 01 gives 0x2C + 0x100 = 300. The casts to unsigned char keep
// a byte of 0x80 or more from being sign-extended into the higher bits. Both at and at + 1 must
// lie inside bytes.
size_t Get16(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// Overwrites width bytes in place, lowest first: 100 with width 4 becomes 64 00 00 00. The width
// must not exceed 4, as shifting a 32-bit value by 32 or more is undefined.
void SetLittleEndian(std::string& bytes, size_t at, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The archive's bytes with a change made at the headers of one member.
template <typename Change>
void PatchMember(const std::string& host, const std::string& member, Change change) {
    std::ifstream in(host, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first occurrence of the name is taken to be the one in the local header, where it starts
    // 30 bytes in. The name must therefore be in the archive and must not occur earlier, for
    // instance in the data of a member before it.
    const size_t local = bytes.find(member) - 30;
    // Searching from local + 31 starts one byte past the beginning of the name just found, so the
    // next match is the central directory's copy. This holds as long as the packed data does not
    // contain the name.
    const size_t central = bytes.find(member, local + 31) - kCentralName;
    change(bytes, local, central);
    // The temporary stream is closed at the end of this statement, so the patched archive is
    // complete on disk when the function returns.
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

struct HostileCase {
    const char* what;
    std::function<void(const std::string& zip)> make;  // writes the hostile archive
    const char* member;                                 // as the message names it
    const char* reason;                                 // words the message holds
};

TEST_F(ArchiveCommandsTest, HostileArchivesAreReportedByArchiveAndMemberAndTheRestIsStillRead) {
    const std::string good = Macro("Still here");
    // The readable macro goes in first, so its header and data lie before the hostile member's and
    // survive the patches and the cut. Items are taken by value, so the caller's list is not
    // changed.
    const auto withGood = [&](std::vector<ArchiveItem> items) {
        items.insert(items.begin(), {"GOOD.WPM", good, kStamp});
        return items;
    };
    const HostileCase cases[] = {
        {"dot-dot", [&](const std::string& z) { WriteArchive(z, ArchiveKind::Zip, withGood({{"../EVIL.WPM", good}})); },
         "../EVIL.WPM", "leaves the archive"},
        {"absolute", [&](const std::string& z) { WriteArchive(z, ArchiveKind::Zip, withGood({{"/tmp/EVIL.WPM", good}})); },
         "/tmp/EVIL.WPM", "absolute"},
        {"control bytes",
         [&](const std::string& z) { WriteArchive(z, ArchiveKind::Zip, withGood({{"BAD\x1B[2J.WPM", good}})); },
         "$'BAD\\x1b[2J.WPM'", "control characters"},
        {"zip bomb", [&](const std::string& z) { WriteArchive(z, ArchiveKind::Zip, withGood({{"BOMB.WPM", std::string(4 << 20, '\0')}})); },
         "BOMB.WPM", "4194304 bytes"},
        {"size that lies",
         [&](const std::string& z) {
             // The member really unpacks to 1048576 bytes, while the patch below makes the headers
             // claim 100.
             WriteArchive(z, ArchiveKind::Zip, withGood({{"LIAR.WPM", std::string(1 << 20, '\0')}}));
             PatchMember(z, "LIAR.WPM", [](std::string& b, size_t local, size_t central) {
                 // Both headers get the same false size; otherwise the two would disagree, which
                 // is a different kind of damage from the one meant here.
                 SetLittleEndian(b, local + kLocalUnpackedSize, 100, 4);
                 SetLittleEndian(b, central + kCentralUnpackedSize, 100, 4);
             });
         },
         "LIAR.WPM", "not read"},
        {"encrypted",
         [&](const std::string& z) {
             WriteArchive(z, ArchiveKind::Zip, withGood({{"SECRET.WPM", Macro("secret")}}));
             PatchMember(z, "SECRET.WPM", [](std::string& b, size_t local, size_t central) {
                 // Bit 0 of the flags marks a member as encrypted. Only the mark is set, in both
                 // headers, and the data stays as it was written.
                 b[local + kLocalFlags] = static_cast<char>(b[local + kLocalFlags] | 1);
                 b[central + kCentralFlags] = static_cast<char>(b[central + kCentralFlags] | 1);
             });
         },
         "SECRET.WPM", "encrypted"},
        {"corrupt data",
         [&](const std::string& z) {
             WriteArchive(z, ArchiveKind::Zip, withGood({{"BROKEN.WPM", Macro("broken", std::string(300, 'x'))}}));
             PatchMember(z, "BROKEN.WPM", [](std::string& b, size_t local, size_t central) {
                 // The data follows the local header's fixed 30 bytes, its name and its extra
                 // field. Both lengths are read from the local header because the central record
                 // can carry an extra field of another length.
                 const size_t data = local + kLocalHeader + Get16(b, local + kLocalNameLength) +
                                     Get16(b, local + kLocalExtraLength);
                 // The packed size is a four-byte field; reading its low half is enough while the
                 // member packs to less than 65536 bytes.
                 const size_t packed = Get16(b, central + kCentralPackedSize);
                 // The first third stays intact and the rest is overwritten: with 90 packed bytes,
                 // 30 to 89 change. The sizes in the headers still fit, so the damage lies in the
                 // data alone.
                 for (size_t i = packed / 3; i < packed; ++i) b[data + i] = static_cast<char>(0x5A);
             });
         },
         "BROKEN.WPM", "damaged"},
        {"truncated",
         [&](const std::string& z) {
             WriteArchive(z, ArchiveKind::Zip, withGood({{"LOST.WPM", Macro("lost")}}));
             std::ifstream in(z, std::ios::binary);
             const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // LOST.WPM is eight bytes long, so the file ends two bytes after the name in its
             // local header. The central directory at the end of the archive is gone, while
             // GOOD.WPM before it is whole.
             std::filesystem::resize_file(z, b.find("LOST.WPM") + 10);
         },
         "", "damaged"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The index of the case gives each archive its own name, H0.ZIP to H7.ZIP, since they all
        // gather in one sandbox.
        const std::string zip = box.Host(std::string("H") + std::to_string(&c - cases) + ".ZIP");
        c.make(zip);
        // Output folders of earlier cases are still there and belong to this set, so only the
        // current case's folder has to be taken out later.
        const std::set<std::string> before = Tree();
        CapturedStream described, messages;
        const std::string name = std::filesystem::path(zip).filename().string();
        // Status 1 although GOOD.WPM is described: one unreadable member is enough to change the
        // status, but not to stop the others.
        EXPECT_EQ(RunDescribeCommand({name}, described.get(), messages.get()), 1);
        EXPECT_NE(described.Text().find("GOOD.WPM\tStill here"), std::string::npos) << described.Text();
        // Copied before dir and publish add to the same stream, so the checks on text concern
        // describe alone.
        const std::string text = messages.Text();
        EXPECT_NE(text.find("quillery describe: " + zip), std::string::npos) << text;
        // The truncated case has an empty member name, which find matches at position 0, so only
        // the archive and the reason count there.
        EXPECT_NE(text.find(c.member), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // The raw escape byte of the control bytes case must not reach a terminal through the
        // message; it is expected in its written form, \x1b.
        EXPECT_EQ(text.find('\x1B'), std::string::npos) << text;
        // Listing and publishing the archive write only into the folder asked for.
        CapturedStream listed, published;
        EXPECT_EQ(RunDirCommand({"--long", name}, listed.get(), messages.get()), 1);
        EXPECT_NE(listed.Text().find("GOOD"), std::string::npos) << listed.Text();
        EXPECT_EQ(RunPublishCommand({name, "-o", "OUT" + name}, published.get(), messages.get(), nullptr), 1);
        std::set<std::string> after = Tree();
        // rfind with position 0 is a test for a prefix, so this drops the output folder and all
        // below it, such as OUTH0.ZIP and its files. A file that ../EVIL.WPM put beside that
        // folder would stay in the set and break the comparison.
        std::erase_if(after, [&](const std::string& n) { return n.rfind("OUT" + name, 0) == 0; });
        EXPECT_EQ(after, before);
        // This path is outside the sandbox, where Tree cannot see it.
        EXPECT_FALSE(std::filesystem::exists("/tmp/EVIL.WPM"));
    }
}

}  // namespace
}  // namespace quillery::test
