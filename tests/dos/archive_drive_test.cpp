// Archives as read-only drives: members found, opened and described in
// place, names decoded as stored, every change refused as on a
// write-protected disk, and hostile members left out with a report.
#include <filesystem>
#include <gtest/gtest.h>

#include "dos/archive.h"
#include "dos/archive_names.h"
#include "dos/copy_file.h"
#include "dos/directory_handle.h"
#include "dos/dos.h"
#include "dos/dos_path.h"
#include "dos/replacing_write.h"
#include "dos_fixture.h"
#include "support/archive_maker.h"
#include "support/macro_builder.h"

namespace quillery::test {
namespace {

// These tests map an archive as a drive letter and check that the dos calls see its members as
// they would see files on a disk. Most of them write an archive through MapArchive, which gives it
// the letter Z:, then search, open or read it by DOS path or through a DirectoryHandle. Others
// look at how stored names are decoded, how changes are refused, how a free letter is picked at
// run time and which reports damage leaves. The last test needs no drive at all: it feeds raw
// stored names to the splitter that accepts or refuses them.
constexpr time_t kStamp = 744000000;  // 30 July 1993

// The description is the only part that varies, so two members built with different descriptions
// differ in their bytes, and a read that returned the wrong member would show.
std::string Macro(const std::string& description) {
    MacroBuilder macro;
    macro.body = Text("hello");
    macro.descriptions = {description};
    return macro.Build();
}

// The fixture keeps the host path of the current archive, so a test can patch the file and map it
// again, or name it to the dos calls directly.
class ArchiveDriveTest : public DosTest {
protected:
    // Writes the archive beside the drives and maps it as Z:.
    void MapArchive(ArchiveKind kind, const std::vector<ArchiveItem>& items, const std::string& name = "COLLECT.ZIP") {
        // The archive has to exist on the host before the drive list names it. The list is written
        // as letter=path pairs split by semicolons, and C: stays a real folder so that copies have
        // somewhere to go.
        archive_ = box_.Host(name);
        ASSERT_TRUE(WriteArchive(archive_, kind, items));
        UseDrives("C=" + C() + ";Z=" + archive_);
        ASSERT_TRUE(dos::IsArchiveDrive('Z'));
    }
    // Names are returned in the order the search yields them, unsorted here, so the expected lists
    // also fix that order. Folders are included by default because a search with mask 0 asks for
    // plain files only.
    static std::vector<std::string> Names(const std::string& mask, uint8_t attrMask = dos::kAttrDirectory) {
        std::vector<std::string> names;
        dos::SearchRec rec;
        // Whatever stops the search ends the loop, so a bad path and an empty result both give an
        // empty list. Tests that care about the error call FindFirst themselves.
        for (uint16_t err = dos::FindFirst(mask, attrMask, rec); err == dos::kOk; err = dos::FindNext(rec))
            names.push_back(rec.name);
        return names;
    }
    // Opens the folder and reads its names.
    static std::vector<dos::DirectoryName> ReadFolder(dos::DirectoryHandle& dir, const std::string& path) {
        // The handle comes from the caller and stays open afterwards, so the names returned can
        // still be passed to its OpenFile.
        std::vector<dos::DirectoryName> names;
        EXPECT_EQ(dir.Open(path), dos::kOk) << path;
        EXPECT_EQ(dir.ReadNames(names), dos::kOk) << path;
        return names;
    }
    std::string archive_;
};

// The letter is stamped two minutes after the rest, so a stamp taken from the wrong member shows.
// DOS times count in steps of two seconds, and 120 is even, so packing loses nothing.
const std::vector<ArchiveItem> kNested = {
    {"MP.WPM", Macro("first"), kStamp},
    {"MACROS/", "", kStamp},
    {"MACROS/LETTER.WPM", Macro("a letter"), kStamp + 120},
    {"SUB/DEEP/DEEPEST.WPM", Macro("deep"), kStamp},  // folders without headers of their own
};

TEST_F(ArchiveDriveTest, FoldersFilesSizesAndStampsComeFromTheArchiveInEveryFormat) {
    for (const ArchiveKind kind : {ArchiveKind::Zip, ArchiveKind::SevenZip, ArchiveKind::TarGz}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each format gets a host name of its own, and mapping it as Z: takes the place of the
        // archive from the round before.
        MapArchive(kind, kNested, kind == ArchiveKind::Zip ? "C.ZIP" : kind == ArchiveKind::SevenZip ? "C.7Z" : "C.TGZ");
        // The root lists no dot entries, while the subfolder below lists both. SUB appears
        // although no header names it, because it is derived from the path of DEEPEST.WPM.
        EXPECT_EQ(Names("Z:\\*.*"), (std::vector<std::string>{"MACROS", "MP.WPM", "SUB"}));
        EXPECT_EQ(Names("Z:\\SUB\\DEEP\\*.*"), (std::vector<std::string>{".", "..", "DEEPEST.WPM"}));
        dos::SearchRec rec;
        // The path is in lower case while the stored name is in upper case. The attribute mask is
        // 0, yet the member is found: read-only and archive bits do not hide a file from a plain
        // search.
        ASSERT_EQ(dos::FindFirst("z:\\macros\\letter.wpm", 0, rec), dos::kOk);
        EXPECT_EQ(rec.size, Macro("a letter").size());
        EXPECT_EQ(rec.time, dos::PackDosTime(kStamp + 120));
        EXPECT_EQ(rec.attr, dos::kAttrArchive | dos::kAttrReadOnly);
        uint8_t attr = 0;
        EXPECT_EQ(dos::GetAttributes("Z:\\SUB", attr), dos::kOk);
        EXPECT_EQ(attr & dos::kAttrDirectory, dos::kAttrDirectory);
        EXPECT_TRUE(dos::IsDirectory("Z:\\"));
        EXPECT_TRUE(dos::IsDirectory("Z:\\SUB\\DEEP"));
        EXPECT_TRUE(dos::FileExists("Z:\\MP.WPM"));
        // The expected bytes are cut at 64 because ReadDos returns only the start of the file.
        EXPECT_EQ(ReadDos("Z:\\SUB\\DEEP\\DEEPEST.WPM"), Macro("deep").substr(0, 64));
        // The folder is entered in lower case, but the current directory reads back in the case
        // the archive stores.
        EXPECT_EQ(dos::ChangeDirectory("Z:\\sub\\deep"), dos::kOk);
        std::string current;
        dos::GetCurrentDirectory('Z', current);
        EXPECT_EQ(current, "Z:\\SUB\\DEEP");
        // A member that is a file cannot become the current directory, and the answer is a missing
        // path, the same as for the search below in a folder that does not exist.
        EXPECT_EQ(dos::ChangeDirectory("Z:\\MP.WPM"), dos::kPathNotFound);
        EXPECT_EQ(dos::FindFirst("Z:\\NONE\\*.*", 0, rec), dos::kPathNotFound);
    }
}

TEST_F(ArchiveDriveTest, AnOpenedFolderReadsDescribesAndOpensItsMembers) {
    MapArchive(ArchiveKind::Zip, kNested);
    dos::DirectoryHandle dir;
    ASSERT_EQ(dir.Open("Z:\\MACROS"), dos::kOk);
    EXPECT_TRUE(dir.IsOpen());
    EXPECT_FALSE(dir.IsDriveRoot());
    std::vector<dos::DirectoryName> names;
    ASSERT_EQ(dir.ReadNames(names), dos::kOk);
    // One name comes back: unlike a search of a subfolder, ReadNames gives no dot entries.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].dos, "LETTER.WPM");
    EXPECT_EQ(names[0].kind, dos::EntryKind::File);
    dos::File file;
    dos::SearchRec rec;
    ASSERT_EQ(dir.OpenFile(names[0], file, rec), dos::kOk);
    EXPECT_EQ(rec.time, dos::PackDosTime(kStamp + 120));
    const std::string whole = Macro("a letter");
    uint32_t size = 0;
    EXPECT_EQ(file.Size(size), dos::kOk);
    EXPECT_EQ(size, whole.size());
    // The buffer is ten bytes longer than the member and the read starts at offset 4, so the call
    // must succeed with a short count of size minus 4.
    std::string back(whole.size() + 10, '\0');
    size_t got = 0;
    EXPECT_EQ(file.ReadAt(4, back.data(), back.size(), got), dos::kOk);
    EXPECT_EQ(back.substr(0, got), whole.substr(4));
    // Seek sets the place for Read whatever ReadAt did before: three bytes from offset 2 must
    // equal whole.substr(2, 3).
    EXPECT_EQ(file.Seek(2), dos::kOk);
    EXPECT_EQ(file.Read(back.data(), 3, got), dos::kOk);
    EXPECT_EQ(back.substr(0, got), whole.substr(2, 3));
    size_t put = 0;
    // The member was opened for reading through the folder, so the refusal comes at the write and
    // not at the open.
    EXPECT_EQ(file.Write("x", 1, put), dos::kWriteProtected);
    EXPECT_TRUE(dir.DescribeParent(rec));
    EXPECT_EQ(rec.attr & dos::kAttrDirectory, dos::kAttrDirectory);
    dos::DirectoryName found;
    ASSERT_EQ(dir.Find("letter.wpm", found), dos::kOk);
    EXPECT_EQ(found.host, "LETTER.WPM");
    EXPECT_EQ(found.kind, dos::EntryKind::File);
    EXPECT_EQ(dir.Find("NONE.WPM", found), dos::kFileNotFound);
    // A filter of extensions leaves files out, never folders.
    dos::DirectoryHandle root;
    ASSERT_EQ(root.Open("Z:\\"), dos::kOk);
    // The function answers true for extensions to keep. Here it refuses WPM, which drops MP.WPM
    // and leaves the two folders. The vector still held a name from the earlier reading, so a
    // count of two also shows that ReadNames replaces the contents.
    ASSERT_EQ(root.ReadNames(names, [](std::string_view ext) { return ext != "WPM"; }), dos::kOk);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].dos, "MACROS");
    EXPECT_EQ(names[1].dos, "SUB");
}

TEST_F(ArchiveDriveTest, ZipNamesAreCodePage437UnlessMarkedUtf8) {
    // libarchive marks a name that is not ASCII as UTF-8; the unmarked old
    // form is made by patching an ASCII name's bytes in both headers.
    MapArchive(ArchiveKind::Zip, {{"CAFX.WPM", Macro("cp437"), kStamp}, {"Ünï.WPM", Macro("utf8"), kStamp}});
    // The new name has the same eight bytes in length as the old one, so the offsets and sizes
    // recorded in the ZIP stay true. Its checksums cover the member's data and not its name.
    ASSERT_TRUE(PatchBytes(archive_, "CAFX.WPM", "CAF\x90.WPM"));  // 0x90 is É in code page 437
    // Maps the drives again, because Z: was set up from the bytes before the patch.
    UseDrives("C=" + C() + ";Z=" + archive_);
    dos::DirectoryHandle dir;
    const std::vector<dos::DirectoryName> names = ReadFolder(dir, "Z:\\");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].host, "CAFÉ.WPM");
    EXPECT_EQ(names[1].host, "Ünï.WPM");
    // Not ASCII, so not 8.3: shown under an alias that opens them.
    for (const dos::DirectoryName& name : names) {
        EXPECT_TRUE(name.dos.find('~') != std::string::npos) << name.dos;
        // ReadDos returns this marker text when the open fails, so anything else means the alias
        // led to the member.
        EXPECT_NE(ReadDos("Z:\\" + name.dos), "<cannot open>");
    }
}

TEST_F(ArchiveDriveTest, EveryChangeIsRefusedAsOnAWriteProtectedDisk) {
    MapArchive(ArchiveKind::Zip, kNested);
    dos::File file;
    EXPECT_EQ(file.Create("Z:\\NEW.WPM"), dos::kWriteProtected);
    // Asking for write access is enough to be refused, before a byte is written.
    EXPECT_EQ(file.Open("Z:\\MP.WPM", dos::OpenMode::ReadWrite), dos::kWriteProtected);
    EXPECT_EQ(dos::MakeDirectory("Z:\\NEWDIR"), dos::kWriteProtected);
    EXPECT_EQ(dos::RemoveDirectory("Z:\\MACROS"), dos::kWriteProtected);
    EXPECT_EQ(dos::EraseFile("Z:\\MP.WPM"), dos::kWriteProtected);
    EXPECT_EQ(dos::RenameFile("Z:\\MP.WPM", "Z:\\MQ.WPM"), dos::kWriteProtected);
    EXPECT_EQ(dos::SetAttributes("Z:\\MP.WPM", dos::kAttrArchive), dos::kWriteProtected);
    EXPECT_EQ(dos::SetFileTime("Z:\\MP.WPM", 0), dos::kWriteProtected);
    // The source does not exist yet, and that error is the one reported, ahead of the write
    // protection of the destination. Once X.WPM is written below, the same destination gives the
    // write-protect error.
    EXPECT_EQ(dos::CopyFile(OnC("X"), "Z:\\X.WPM"), dos::kFileNotFound);
    Write("X.WPM", "bytes");
    EXPECT_EQ(dos::CopyFile("C:\\X.WPM", "Z:\\X.WPM"), dos::kWriteProtected);
    // A replacing write fails in Begin, so a caller learns of the protection before it has
    // produced any output.
    dos::ReplacingWrite write;
    EXPECT_EQ(write.Begin("Z:\\MP.LST"), dos::kWriteProtected);
    // The archive itself is untouched.
    EXPECT_EQ(Names("Z:\\*.*"), (std::vector<std::string>{"MACROS", "MP.WPM", "SUB"}));
}

TEST_F(ArchiveDriveTest, CopyToARealFolderKeepsTheMembersStamp) {
    MapArchive(ArchiveKind::Zip, kNested);
    ASSERT_EQ(dos::CopyFile("Z:\\MACROS\\LETTER.WPM", "C:\\LETTER.WPM"), dos::kOk);
    EXPECT_EQ(box_.ReadFile("c/LETTER.WPM"), Macro("a letter"));
    // The copy must carry the member's own time, two minutes after kStamp, and not the time at
    // which the copy was made.
    uint32_t stamp = 0;
    EXPECT_EQ(dos::GetFileTime("C:\\LETTER.WPM", stamp), dos::kOk);
    EXPECT_EQ(stamp, dos::PackDosTime(kStamp + 120));
}

TEST_F(ArchiveDriveTest, AnArchiveMappedAtRunTimeTakesTheHighestFreeLetterOnce) {
    archive_ = box_.Host("C.ZIP");
    ASSERT_TRUE(WriteArchive(archive_, ArchiveKind::Zip, kNested));
    // Z: is taken by a real folder, so the search for a free letter from the top ends at Y:.
    UseDrives("C=" + C() + ";Z=" + D());
    char letter = 0;
    std::string why;
    ASSERT_EQ(dos::MapArchive(archive_, letter, why), dos::kOk);
    EXPECT_EQ(letter, 'Y');
    char again = 0;
    // Mapping the same archive again gives back the letter it already has instead of using up X:,
    // which the damaged archive below then receives.
    EXPECT_EQ(dos::MapArchive(archive_, again, why), dos::kOk);
    EXPECT_EQ(again, 'Y');
    // The archive's host path leads into it.
    std::string dosPath;
    // The folder is spelled in lower case in the host path and comes back as the archive stores
    // it.
    EXPECT_EQ(dos::FromHostPath(archive_ + "/macros/LETTER.WPM", dosPath), dos::kOk);
    EXPECT_EQ(dosPath, "Y:\\MACROS\\LETTER.WPM");
    box_.WriteFile("PLAIN.WPM", Macro("not an archive"));
    EXPECT_FALSE(dos::IsArchiveFile(box_.Host("PLAIN.WPM")));
    // A damaged archive is mapped with what could be read, and reported.
    dos::TakeArchiveReports();
    // The text starts with the signature of a ZIP local header, so the file is taken for an
    // archive, but no complete header follows.
    box_.WriteFile("FAKE.ZIP", "PK\x03\x04 and nothing more");
    ASSERT_EQ(dos::MapArchive(box_.Host("FAKE.ZIP"), letter, why), dos::kOk);
    EXPECT_EQ(letter, 'X');
    // Taking the reports also empties the list. The call before the mapping cleared older ones, so
    // exactly one is expected here.
    const std::vector<dos::ArchiveReport> reports = dos::TakeArchiveReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].archive, box_.Host("FAKE.ZIP"));
    EXPECT_EQ(reports[0].member, "");
    EXPECT_NE(reports[0].reason.find("damaged"), std::string::npos);
}

TEST_F(ArchiveDriveTest, AMemberOfASolid7zBlockPastItsFirst64KBOpensAlone) {
    // Skipping members in a solid block loses the 7-Zip reader's place at
    // 64 KB: member 32 of 2 KB members started there.
    std::vector<ArchiveItem> items;
    // Forty members of 2048 bytes make 80 KB, and member 32 starts at 32 * 2048 = 65536, exactly
    // 64 KB.
    for (int i = 0; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "M%04d.WPM", i);
        std::string bytes = Macro("number " + std::to_string(i));
        // Brings each member to 2048 bytes, so that the offsets can be worked out from the index.
        bytes.resize(2048, '\0');
        items.push_back({name, bytes, kStamp});
    }
    MapArchive(ArchiveKind::SevenZip, items, "SOLID.7Z");
    // The order jumps back from 32 to 5, ahead to 39 and back to 32, so a member must open
    // correctly whatever was read before it.
    for (const int i : {32, 5, 39, 32}) {
        SCOPED_TRACE(i);
        dos::File file;
        ASSERT_EQ(file.Open("Z:\\" + items[i].name, dos::OpenMode::Read), dos::kOk);
        // The buffer is twice the size of a member, so running on into the next one would show in
        // the count.
        std::string back(4096, '\0');
        size_t got = 0;
        ASSERT_EQ(file.Read(back.data(), back.size(), got), dos::kOk);
        EXPECT_EQ(back.substr(0, got), items[i].bytes);
    }
    EXPECT_TRUE(dos::TakeArchiveReports().empty());
}

TEST_F(ArchiveDriveTest, AnLhaArchiveOfADosArchiverIsReadWithItsFoldersAndCodePage437Names) {
    // The archive is written by WriteLha, so MapArchive cannot be used and the drive is mapped by
    // hand. The backslash in the stored name separates folders, and byte 0x90 is the É of the name
    // expected below.
    archive_ = box_.Host("OLD.LZH");
    ASSERT_TRUE(WriteLha(archive_, {{"MP.WPM", Macro("first"), kStamp},
                                    {"LETTERS\\CAF\x90.WPM", Macro("caf\x82"), kStamp + 120}}));
    UseDrives("C=" + C() + ";Z=" + archive_);
    ASSERT_TRUE(dos::IsArchiveDrive('Z'));
    EXPECT_EQ(Names("Z:\\*.*"), (std::vector<std::string>{"LETTERS", "MP.WPM"}));
    dos::DirectoryHandle dir;
    const std::vector<dos::DirectoryName> names = ReadFolder(dir, "Z:\\LETTERS");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].host, "CAFÉ.WPM");
    dos::File file;
    dos::SearchRec rec;
    // Opens by the entry that was read and not by a path, so the test needs no knowledge of the
    // alias given to the name.
    ASSERT_EQ(dir.OpenFile(names[0], file, rec), dos::kOk);
    EXPECT_EQ(rec.time, dos::PackDosTime(kStamp + 120));
    EXPECT_EQ(rec.size, Macro("caf\x82").size());
    EXPECT_EQ(ReadDos("Z:\\MP.WPM"), Macro("first").substr(0, 64));
}

TEST_F(ArchiveDriveTest, AnArchiveInsideAnArchiveIsAFile) {
    // The inner archive is a complete one with members of its own, so if it were treated as a
    // folder the search at the end would find something.
    const std::string inner = box_.Host("INNER.ZIP");
    ASSERT_TRUE(WriteArchive(inner, ArchiveKind::Zip, kNested));
    MapArchive(ArchiveKind::Zip, {{"INNER.ZIP", box_.ReadFile("INNER.ZIP"), kStamp}});
    EXPECT_TRUE(dos::FileExists("Z:\\INNER.ZIP"));
    EXPECT_FALSE(dos::IsDirectory("Z:\\INNER.ZIP"));
    dos::SearchRec rec;
    EXPECT_EQ(dos::FindFirst("Z:\\INNER.ZIP\\*.*", 0, rec), dos::kPathNotFound);
}

// One stored name and what splitting it should give. The parts are compared only for accepted
// names.
struct MemberNameCase {
    const char* stored;
    bool accepted;
    std::vector<std::string> parts;
};

TEST(ArchiveMemberNames, PathsThatLeaveTheArchiveOrHoldControlBytesAreRefused) {
    // Both slashes separate parts, and empty or single-dot parts are dropped, so "./A//B.WPM"
    // becomes A and B.WPM. "A/../../EVIL.WPM" goes down one level and up two, which ends above the
    // root. "./" is refused because no part is left.
    const MemberNameCase cases[] = {
        {"A/B/C.WPM", true, {"A", "B", "C.WPM"}},
        {"A\\B.WPM", true, {"A", "B.WPM"}},
        {"./A//B.WPM", true, {"A", "B.WPM"}},
        {"DIR/", true, {"DIR"}},
        {"../EVIL.WPM", false, {}},
        {"A/../../EVIL.WPM", false, {}},
        {"/etc/passwd", false, {}},
        {"\\EVIL.WPM", false, {}},
        {"C:EVIL.WPM", false, {}},
        {"BAD\x1B[2J.WPM", false, {}},
        {"TAB\t.WPM", false, {}},
        {"DEL\x7F.WPM", false, {}},
        {"", false, {}},
        {"./", false, {}},
    };
    for (const MemberNameCase& c : cases) {
        std::vector<std::string> parts;
        std::string why;
        // A refusal must come with a reason in why, which the last check of the loop looks for.
        EXPECT_EQ(dos::detail::SplitMemberName(c.stored, parts, why), c.accepted) << c.stored;
        if (c.accepted) EXPECT_EQ(parts, c.parts) << c.stored;
        else EXPECT_FALSE(why.empty()) << c.stored;
    }
}

}  // namespace
}  // namespace quillery::test
