// Find first / find next: wildcards, the attribute mask rule, "." and "..",
// the record fields and the errors.
#include <sys/stat.h>
#include <utime.h>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// Runs DOS directory searches over a small tree built on the host disk and checks the names, their
// order, the record fields and the error numbers. SetUp fills C:\M with files that differ in case,
// extension and attribute, and the tests search it by DOS path. Found turns a whole search into
// one string, so a table row can expect either names or an error; the other tests step a SearchRec
// by hand to see what it holds between calls.
class Find : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        // The only file here with contents: its five bytes are the size the record test expects.
        Write("M/A.WPM", "12345");
        Write("M/b.wpm");
        Write("M/NOTE.TXT");
        Write("M/NOEXT");
        Write("M/H.WPM");
        Write("M/S.WPM");
        MakeDir("M/SUB");
        ASSERT_EQ(SetAttributes("C:\\M\\H.WPM", kAttrHidden), kOk);
        ASSERT_EQ(SetAttributes("C:\\M\\S.WPM", kAttrSystem), kOk);
    }
    // The names found, joined by blanks, or the error number.
    std::string Found(const std::string& mask, uint8_t attrMask) {
        SearchRec rec;
        uint16_t err = FindFirst(mask, attrMask, rec);
        if (err != kOk) return "error " + std::to_string(err);
        std::string names;
        // FindFirst has already put the first match in rec, so each name is taken before FindNext
        // overwrites it.
        for (; err == kOk; err = FindNext(rec)) names += (names.empty() ? "" : " ") + rec.name;
        EXPECT_EQ(err, kNoMoreFiles);
        return names;
    }
};

TEST_F(Find, AttributeMaskAndWildcardsSelectEntries) {
    // Names come in byte order, so lower-case b.wpm follows SUB. Bits 0x02, 0x04 and 0x10 add
    // hidden files, system files and directories to the normal ones. A wildcard without a match
    // gives 18, a plain name 2, a bad directory 3 and an unknown drive 15.
    struct Case {
        std::string mask;
        uint8_t attrMask;
        std::string expected;
    } cases[] = {
        {"C:\\M\\*.*", 0x00, "A.WPM NOEXT NOTE.TXT b.wpm"},
        {"C:\\M\\*.*", 0x21, "A.WPM NOEXT NOTE.TXT b.wpm"},  // read-only and archive do not select
        {"C:\\M\\*.*", 0x10, ". .. A.WPM NOEXT NOTE.TXT SUB b.wpm"},
        {"C:\\M\\*.*", 0x02, "A.WPM H.WPM NOEXT NOTE.TXT b.wpm"},
        {"C:\\M\\*.*", 0x04, "A.WPM NOEXT NOTE.TXT S.WPM b.wpm"},
        {"C:\\M\\*.*", 0x3F, ". .. A.WPM H.WPM NOEXT NOTE.TXT S.WPM SUB b.wpm"},
        {"C:\\M\\*.WPM", 0x3F, "A.WPM H.WPM S.WPM b.wpm"},
        {"c:\\m\\*.wpm", 0x00, "A.WPM b.wpm"},
        {"C:\\M\\?.WPM", 0x00, "A.WPM b.wpm"},
        {"C:\\M\\*", 0x10, ". .. NOEXT SUB"},  // "*" alone: no extension
        {"C:\\M\\NO*.*", 0x00, "NOEXT NOTE.TXT"},
        {"C:\\M\\NOTE.TXTX", 0x00, "NOTE.TXT"},  // the extension is cut to three
        {"C:\\M\\note.txt", 0x00, "NOTE.TXT"},
        {"C:\\M\\*.*", 0x08, "error 18"},  // volume labels only: there are none
        {"C:\\M\\*.DOC", 0x3F, "error 18"},
        {"C:\\M\\NONE.WPM", 0x3F, "error 2"},
        {"C:\\NODIR\\*.*", 0x3F, "error 3"},
        {"C:\\M\\A.WPM\\*.*", 0x3F, "error 3"},
        {"Q:\\*.*", 0x3F, "error 15"},
    };
    // The cast prints the mask as a number; a uint8_t would be streamed as a character.
    for (const auto& c : cases) EXPECT_EQ(Found(c.mask, c.attrMask), c.expected) << c.mask << " " << int(c.attrMask);
}

TEST_F(Find, RootHasNoDotEntriesAndRelativeMasksUseTheCurrentDirectory) {
    EXPECT_EQ(Found("C:\\*.*", 0x3F), "M");
    EXPECT_EQ(Found("*.*", 0x10), "M");
    ASSERT_EQ(ChangeDirectory("C:\\M\\SUB"), kOk);
    EXPECT_EQ(Found("*.*", 0x3F), ". ..");
    EXPECT_EQ(Found("..\\*.TXT", 0), "NOTE.TXT");
    EXPECT_EQ(Found("C:*.*", 0x10), ". ..");
    EXPECT_EQ(Found(OnC("M/*.TXT"), 0), "NOTE.TXT");
}

TEST_F(Find, RecordCarriesAttributeSizeAndTimeStamp) {
    ASSERT_EQ(SetAttributes("C:\\M\\b.wpm", kAttrReadOnly), kOk);
    // The expected stamp holds a local time, so the zone is pinned to UTC before the search
    // converts it.
    setenv("TZ", "UTC0", 1);
    tzset();
    struct utimbuf times {};
    times.modtime = 1709646478;  // 2024-03-05 13:47:58 UTC
    times.actime = times.modtime;
    ASSERT_EQ(utime(OnC("M/A.WPM").c_str(), &times), 0);
    SearchRec rec;
    ASSERT_EQ(FindFirst("C:\\M\\A.WPM", 0, rec), kOk);
    EXPECT_EQ(rec.attr, kAttrArchive);
    EXPECT_EQ(rec.size, 5u);
    // High word 0x5865 is year 44 after 1980, month 3, day 5; low word 0x6DFD is 13 hours, 47
    // minutes and 29 two-second units, which makes 58 seconds.
    EXPECT_EQ(rec.time, 0x58656DFDu);
    ASSERT_EQ(FindFirst("C:\\M\\B.WPM", 0, rec), kOk);
    EXPECT_EQ(rec.attr, kAttrReadOnly);
    ASSERT_EQ(FindFirst("C:\\M\\SUB", 0x10, rec), kOk);
    EXPECT_EQ(rec.attr, kAttrDirectory);
    EXPECT_EQ(rec.size, 0u);
    unsetenv("TZ");
    tzset();
}

TEST_F(Find, EndReleasesTheSearchAndCopiesShareIt) {
    SearchRec rec;
    ASSERT_EQ(FindFirst("C:\\M\\A.WPM", 0, rec), kOk);
    EXPECT_EQ(FindNext(rec), kNoMoreFiles);
    EXPECT_FALSE(rec.state);
    EXPECT_EQ(FindNext(rec), kNoMoreFiles);

    ASSERT_EQ(FindFirst("C:\\M\\*.WPM", 0, rec), kOk);
    // The copy carries on from A.WPM, where rec stood, because both records refer to one search.
    SearchRec copy = rec;
    ASSERT_EQ(FindNext(copy), kOk);
    EXPECT_EQ(copy.name, "b.wpm");
    FindClose(rec);
    EXPECT_EQ(FindNext(rec), kNoMoreFiles);
    EXPECT_EQ(FindNext(copy), kNoMoreFiles);
}

TEST_F(Find, ResultsAreFixedAtTheFirstCall) {
    SearchRec rec;
    ASSERT_EQ(FindFirst("C:\\M\\*.WPM", 0, rec), kOk);
    EXPECT_EQ(rec.name, "A.WPM");
    std::filesystem::remove(OnC("M/b.wpm"));
    // C.WPM would sort between A.WPM and b.wpm, so a search that read the directory again would
    // return it next.
    Write("M/C.WPM");
    ASSERT_EQ(FindNext(rec), kOk);
    EXPECT_EQ(rec.name, "b.wpm");
    EXPECT_EQ(FindNext(rec), kNoMoreFiles);
}

TEST_F(Find, PipesAndBrokenLinksAreNotListed) {
    ASSERT_EQ(mkfifo(OnC("M/PIPE.WPM").c_str(), 0600), 0);
    std::filesystem::create_symlink(OnC("M/GONE"), OnC("M/LINK.WPM"));
    std::filesystem::create_symlink(OnC("M/A.WPM"), OnC("M/GOOD.WPM"));
    EXPECT_EQ(Found("C:\\M\\*.WPM", 0), "A.WPM GOOD.WPM b.wpm");
}

TEST_F(Find, RealMacroDirectoryListsEveryNameAsItIs) {
    const std::string real = RealDataDir();
    if (real.empty()) GTEST_SKIP() << "no real data";
    UseDrives("C=" + C() + ";R=" + real + "/macros");
    EXPECT_EQ(Found("R:\\*.WPM", 0x3F),
              "BORDER.WPM BORDER50.WPM CCSAMPLE.WPM MOUSERAN.WPM MP.WPM WHIL&OUT.WPM WHILEOUT.WPM WHIL^OUT.WPM");
    SearchRec rec;
    ASSERT_EQ(FindFirst("r:\\whil^out.wpm", 0, rec), kOk);
    EXPECT_EQ(rec.size, 23465u);
    // Both bits are reported although the mask was 0, since neither one keeps a file from being
    // found.
    EXPECT_EQ(rec.attr, kAttrReadOnly | kAttrArchive);
}

}  // namespace
}  // namespace quillery::test
