// Rewriting the description packet: the bytes that move, the layouts that are
// refused untouched, and a file that is the old one or the whole new one
// after any failing host call, a full disk, a read-only file or a link.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/fault_injection.h"
#include "macro/description.h"
#include "macro/description_rewrite.h"
#include "macro/macro_test_files.h"

namespace quillery::test {
namespace {

namespace fs = std::filesystem;
using Outcome = DescriptionRewrite::Outcome;

// Fault settings live outside the fixture object, so they are cleared on both sides of a test. On
// the way out this comes before the base class cleans up, so that an armed fault cannot strike
// there.
class DescriptionRewriteTest : public MacroFileTest {
protected:
    void SetUp() override {
        MacroFileTest::SetUp();
        dos::ClearFaults();
    }
    void TearDown() override {
        dos::ClearFaults();
        MacroFileTest::TearDown();
    }
    // A macro with one description, whose text starts at byte 56, and a short body; a size other
    // than 0 pads the file for tests that need a long one.
    static std::string Built(const std::string& description, size_t size = 0) {
        MacroBuilder b;
        b.descriptions = {description};
        b.body = Join({Text("Hello"), Enter()});
        b.padToSize = size;
        return b.Build();
    }
    // The names in the sandbox directory (or a folder of it), sorted.
    std::vector<std::string> Names(const std::string& dir = "") const {
        // Listing the whole directory is how the tests notice a temporary file left behind by a
        // rewrite. The sort is needed because directory order is unspecified.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.empty() ? box.path() : box.path() / dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DescriptionRewriteTest, GrowingTheTextMovesBodyPointerAndLengthAndKeepsTheBody) {
    const std::string old = Built("Eight ch");
    const std::string path = Write("A.WPM", old);
    const DescriptionRewrite check = CheckDescriptionLayout(path);
    ASSERT_TRUE(check.Ok()) << check.message;
    EXPECT_EQ(check.oldText, "Eight ch");

    const DescriptionRewrite done = RewriteDescriptionPacket(path, "Twenty characters!!!");
    ASSERT_TRUE(done.Ok()) << done.message;
    const std::string now = box.ReadFile("A.WPM");
    ASSERT_EQ(now.size(), old.size() + 12);
    // The packet starts at 56 and holds the text and its NUL: 56 + 8 + 1 = 65 before, 56 + 20 + 1
    // = 77 after. The body pointer at byte 4 and the packet length at byte 28 grow by the same 12
    // as the file.
    EXPECT_EQ(static_cast<uint8_t>(old[4]), 65);
    EXPECT_EQ(static_cast<uint8_t>(now[4]), 77);
    EXPECT_EQ(static_cast<uint8_t>(old[28]), 9);
    EXPECT_EQ(static_cast<uint8_t>(now[28]), 21);
    // Around the two changed fields the header must stay as it was, here bytes 0 to 3 and 8 to 27.
    EXPECT_EQ(now.substr(0, 4), old.substr(0, 4));
    EXPECT_EQ(now.substr(8, 20), old.substr(8, 20));
    EXPECT_EQ(now.substr(56, 21), std::string("Twenty characters!!!") + '\0');
    // The body is compared from its old start to its new one and must be the same to the last
    // byte.
    EXPECT_EQ(now.substr(77), old.substr(65));
    EXPECT_EQ(ReadDescription(path).text, "Twenty characters!!!");
    EXPECT_EQ(Names(), std::vector<std::string>{"A.WPM"});
}

TEST_F(DescriptionRewriteTest, EmptyTextLeavesOnlyTheNulAndAnEmptyPacketStartsEmpty) {
    const std::string path = Write("A.WPM", Built("Something"));
    ASSERT_TRUE(RewriteDescriptionPacket(path, "").Ok());
    const std::string now = box.ReadFile("A.WPM");
    // The NUL alone counts as length 1, which puts the body at 57.
    EXPECT_EQ(static_cast<uint8_t>(now[28]), 1);
    EXPECT_EQ(static_cast<uint8_t>(now[4]), 57);
    EXPECT_EQ(now[56], '\0');
    EXPECT_EQ(CheckDescriptionLayout(path).oldText, "");
    // A packet holding just the NUL reads back as no description at all, not as an empty one.
    EXPECT_EQ(ReadDescription(path).kind, MacroDescription::Kind::None);

    // A packet of length 0: no text, no NUL, the body at 56.
    std::string bare = Built("");
    // Takes out the lone NUL at 56; length and body pointer are then set to match, so the layout
    // is still consistent.
    bare.erase(56, 1);
    PutU32(bare, layout::kFirstEntryLength, 0);
    PutU32(bare, layout::kBodyPointer, 56);
    const std::string barePath = Write("B.WPM", bare);
    const DescriptionRewrite check = CheckDescriptionLayout(barePath);
    ASSERT_TRUE(check.Ok()) << check.message;
    EXPECT_EQ(check.oldText, "");
    ASSERT_TRUE(RewriteDescriptionPacket(barePath, "New").Ok());
    // "New" and its NUL take four bytes, so the body moves from 56 to 60.
    EXPECT_EQ(box.ReadFile("B.WPM").substr(60), bare.substr(56));
}

TEST_F(DescriptionRewriteTest, TheRealMacroWithAPacketOfLengthOne) {
    const std::string dir = RealDataDir();
    const fs::path real = fs::path(dir) / "macros" / "BORDER50.WPM";
    if (dir.empty() || !fs::exists(real)) GTEST_SKIP() << "BORDER50.WPM is not at hand";
    fs::copy_file(real, box.path() / "BORDER50.WPM");
    // The copy takes over the permissions of its source, and a file without write permission would
    // be refused by the rewrite.
    fs::permissions(box.path() / "BORDER50.WPM", fs::perms::owner_write, fs::perm_options::add);
    const std::string old = box.ReadFile("BORDER50.WPM");
    const std::string path = DosPath("BORDER50.WPM");
    const DescriptionRewrite check = CheckDescriptionLayout(path);
    ASSERT_TRUE(check.Ok()) << check.message;
    EXPECT_EQ(check.oldText, "");

    ASSERT_TRUE(RewriteDescriptionPacket(path, "Border, 5.0").Ok());
    const std::string now = box.ReadFile("BORDER50.WPM");
    EXPECT_EQ(now.size(), old.size() + 11);
    // The new text has 11 characters, so the body moves from 57 to 68.
    EXPECT_EQ(now.substr(68), old.substr(57));
    EXPECT_EQ(ReadDescription(path).text, "Border, 5.0");
    ASSERT_TRUE(RewriteDescriptionPacket(path, "").Ok());
    // Emptying the text again must give back the original file byte for byte, which shows that
    // nothing else was touched on the way.
    EXPECT_EQ(box.ReadFile("BORDER50.WPM"), old);
}

TEST_F(DescriptionRewriteTest, OtherLayoutsAndEncryptedMacrosAreRefusedUntouched) {
    const std::string base = Built("Eight ch");
    // Gives a changed copy of the good file, so each case departs from an accepted layout only in
    // what its lambda does.
    const auto with = [&](auto change) {
        std::string bytes = base;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        Outcome outcome;
    } cases[] = {
        {"not a WordPerfect file", with([](std::string& b) { b[1] = 'X'; }), Outcome::NotWordPerfect},
        {"shorter than the header block", Truncated(base, 40), Outcome::OtherLayout},
        {"encrypted", with([](std::string& b) { PutU16(b, layout::kEncryptionKey, 0x1234); }), Outcome::Encrypted},
        {"five records in the block", with([](std::string& b) { PutU16(b, layout::kFirstBlockEntryCount, 5); }),
         Outcome::OtherLayout},
        {"a second index block", with([](std::string& b) { PutU32(b, layout::kFirstBlockNext, 56); }),
         Outcome::OtherLayout},
        {"entry 1 not a description", with([](std::string& b) { PutU16(b, layout::kFirstEntry, 2); }),
         Outcome::OtherLayout},
        {"packet not at 56", with([](std::string& b) { PutU32(b, layout::kFirstEntryPosition, 57); }),
         Outcome::OtherLayout},
        {"body not right after the packet", with([](std::string& b) { PutU32(b, layout::kBodyPointer, 66); }),
         Outcome::OtherLayout},
        {"body beyond the end", with([&](std::string& b) {
             // Length and pointer still agree with each other, and the body would start one byte
             // past the end of the file. Only a comparison with the file size can refuse this
             // case.
             const auto beyond = static_cast<uint32_t>(b.size() - 56 + 1);
             PutU32(b, layout::kFirstEntryLength, beyond);
             PutU32(b, layout::kBodyPointer, 56 + beyond);
         }), Outcome::OtherLayout},
        {"low bytes right, high bytes not", with([](std::string& b) {
             // The low bytes are the correct 9 and 65, and the pair even adds up: 0x38 +
             // 0x01000009 = 0x01000041. A check that looked at single bytes, or only at the sum,
             // would let it through.
             PutU32(b, layout::kFirstEntryLength, 0x01000009);
             PutU32(b, layout::kBodyPointer, 0x01000041);
         }), Outcome::OtherLayout},
        {"entry 2 in use", with([](std::string& b) { b[36] = 1; }), Outcome::OtherLayout},
        {"entry 3 points somewhere", with([](std::string& b) { b[55] = 1; }), Outcome::OtherLayout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Write("X.WPM", c.bytes);
        // The check and the rewrite must come to the same verdict, so a caller can ask first and
        // rely on the answer.
        EXPECT_EQ(CheckDescriptionLayout(path).outcome, c.outcome);
        const DescriptionRewrite result = RewriteDescriptionPacket(path, "New text");
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(result.message.empty());
        // The message for a file of another kind is not required to name the path; the other
        // refusals are.
        if (c.outcome != Outcome::NotWordPerfect) {
            EXPECT_NE(result.message.find(path), std::string::npos);
        }
        // Refused means untouched: the same bytes, and no temporary beside the file.
        EXPECT_EQ(box.ReadFile("X.WPM"), c.bytes);
        EXPECT_EQ(Names(), std::vector<std::string>{"X.WPM"});
    }
    const std::string path = Write("X.WPM", base);
    // The layout is good here, so the refusal depends on the length of the new text alone.
    EXPECT_EQ(RewriteDescriptionPacket(path, std::string(40, 'x')).outcome, Outcome::TooLong);
    EXPECT_EQ(box.ReadFile("X.WPM"), base);
    EXPECT_EQ(RewriteDescriptionPacket(DosPath("NONE.WPM"), "x").message, "Error opening " + DosPath("NONE.WPM"));
}

// Every open, read, write, sync, rename and close of the rewrite fails once in
// turn: the file is the old one (and the outcome a failure with the path) or
// the whole new one (and the outcome Done), and no temporary is left.
TEST_F(DescriptionRewriteTest, EveryFailingCallLeavesTheOldFileOrTheWholeNewOne) {
    const std::string old = Built("Eight ch", 140000);  // a body of three copy blocks
    const std::string path = Write("A.WPM", old);
    ASSERT_TRUE(RewriteDescriptionPacket(path, "Twenty characters!!!").Ok());
    // The result of an undisturbed rewrite is the yardstick for each successful outcome below.
    const std::string fresh = box.ReadFile("A.WPM");
    WriteMacro(box.Host("A.WPM"), old);

    // Counting starts afresh here, so the numbers cover one complete rewrite and tell the loop
    // below how many calls of each kind there are to fail.
    dos::ClearFaults();
    ASSERT_TRUE(RewriteDescriptionPacket(path, "Twenty characters!!!").Ok());
    using dos::FaultCall;
    const FaultCall kinds[] = {FaultCall::Open, FaultCall::Read, FaultCall::Write,
                               FaultCall::Fsync, FaultCall::Rename, FaultCall::Close, FaultCall::Attribute};
    unsigned counts[dos::kFaultCallKinds];
    for (const FaultCall kind : kinds) counts[static_cast<int>(kind)] = dos::FaultCallCount(kind);
    // A kind with no calls would make its loop run zero times and pass without testing anything.
    for (const FaultCall kind : kinds) EXPECT_GT(counts[static_cast<int>(kind)], 0u) << static_cast<int>(kind);
    // Three blocks of body and at least one write for what comes before them.
    EXPECT_GE(counts[static_cast<int>(FaultCall::Write)], 4u);

    for (const FaultCall kind : kinds) {
        for (unsigned n = 1; n <= counts[static_cast<int>(kind)]; ++n) {
            SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(kind)) + " number " + std::to_string(n));
            // The old file is put back before the fault is armed, so each round starts from the
            // same state and the count runs on the calls of the rewrite.
            WriteMacro(box.Host("A.WPM"), old);
            dos::ClearFaults();
            dos::InjectFault(kind, n, dos::kReadFault);
            const DescriptionRewrite result = RewriteDescriptionPacket(path, "Twenty characters!!!");
            const std::string now = box.ReadFile("A.WPM");
            // AttributesLost is not Ok, yet the new contents are already in place by then, so it
            // is judged like a success.
            if (result.Ok() || result.outcome == DescriptionRewrite::Outcome::AttributesLost) {
                EXPECT_EQ(now, fresh);
            } else {
                // Compared as a bool to keep 140000 bytes out of the failure message.
                EXPECT_TRUE(now == old) << result.message;
                EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
            }

            // Holds after success and failure alike, whichever step was hit.
            EXPECT_EQ(Names(), std::vector<std::string>{"A.WPM"});
        }
    }
}

TEST_F(DescriptionRewriteTest, AReadOnlyFileIsNotWrittenAndALinkIsFollowedAndKept) {
    const std::string old = Built("Eight ch");
    const std::string path = Write("RO.WPM", old);
    chmod(box.Host("RO.WPM").c_str(), 0444);
    const DescriptionRewrite refused = RewriteDescriptionPacket(path, "New");
    // Replacing a file by a rename needs write permission on its directory, not on the file
    // itself, so the rename alone would not stop this. The refusal has to come from the file's own
    // mode.
    EXPECT_EQ(refused.outcome, Outcome::WriteFailed);
    EXPECT_EQ(refused.message, "An error has occured while writing " + path);
    EXPECT_EQ(box.ReadFile("RO.WPM"), old);

    fs::create_directories(box.path() / "REAL");
    Write("REAL/T.WPM", old);
    // The target is relative to the directory of the link, so the link leads to REAL/T.WPM
    // wherever the sandbox lies.
    ASSERT_EQ(symlink("REAL/T.WPM", box.Host("L.WPM").c_str()), 0);
    ASSERT_TRUE(RewriteDescriptionPacket(DosPath("L.WPM"), "Through the link").Ok());
    // A rename onto the link's own name would put a regular file in its place and leave the target
    // with the old text.
    EXPECT_TRUE(fs::is_symlink(box.path() / "L.WPM"));
    EXPECT_EQ(ReadDescription(DosPath("REAL/T.WPM")).text, "Through the link");
    EXPECT_EQ(Names("REAL"), std::vector<std::string>{"T.WPM"});
}

TEST_F(DescriptionRewriteTest, AFullDiskKeepsTheOldFile) {
    const fs::path small = box.path() / "FULL";
    fs::create_directories(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a 64k tmpfs here (" << std::strerror(errno) << "); needs CAP_SYS_ADMIN";
    // Unmounts on every way out, including the return of a failed ASSERT, and before TearDown,
    // because locals are destroyed when the test body ends. The lazy detach works even if
    // something in the mount is still open.
    struct Unmount {
        fs::path dir;
        ~Unmount() { umount2(dir.c_str(), MNT_DETACH); }
    } unmount{small};
    // About 40000 of the 65536 bytes are taken by the old file, so a complete new copy cannot fit
    // beside it and the disk fills up in the middle of the rewrite.
    const std::string old = Built("Eight ch", 40000);
    const std::string path = Write("FULL/A.WPM", old);
    const DescriptionRewrite result = RewriteDescriptionPacket(path, "Twenty characters!!!");
    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    // The host's reason must come through as the cause, not just the general write failure.
    EXPECT_EQ(result.error, dos::kDiskFull);
    EXPECT_EQ(box.ReadFile("FULL/A.WPM"), old);
    // The half-written copy has to be gone, or it would go on filling the disk.
    EXPECT_EQ(Names("FULL"), std::vector<std::string>{"A.WPM"});
}

// The new file is not a normal one: hidden and system stay, archive is set.
TEST_F(DescriptionRewriteTest, TheRewrittenFileKeepsItsAttributeBits) {
    const std::string path = Write("A.WPM", Built("Eight ch"));
    ASSERT_EQ(dos::SetAttributes(path, dos::kAttrHidden | dos::kAttrSystem), dos::kOk);
    uint8_t attr = 0;
    ASSERT_EQ(dos::GetAttributes(path, attr), dos::kOk);
    // Reading the bits back shows whether this file system keeps them; where it does not, there is
    // nothing to test.
    if (attr != (dos::kAttrHidden | dos::kAttrSystem)) GTEST_SKIP() << "no extended attributes here";

    ASSERT_TRUE(RewriteDescriptionPacket(path, "Hidden still").Ok());
    ASSERT_EQ(dos::GetAttributes(path, attr), dos::kOk);
    // The contents arrive in a new file, so the two old bits have to be carried over to it, while
    // archive is added as on any written file.
    EXPECT_EQ(attr, dos::kAttrHidden | dos::kAttrSystem | dos::kAttrArchive);
    EXPECT_EQ(ReadDescription(path).text, "Hidden still");
}

}  // namespace
}  // namespace quillery::test
