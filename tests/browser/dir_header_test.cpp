// The header rows of the directory list: the directory field to the last
// column, and the header of a reread that finds nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "browser_fixture.h"
#include "ui/screen.h"

namespace quillery::test {
namespace {

class DirHeaderTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        ui::TheScreen().Reset();
    }
    static std::string Row(int row) { return ui::TheScreen().RowText(row); }
    // Row 1 from column 28 to 80.
    static std::string DirectoryField() { return Row(1).substr(27); }
    static std::string Padded(std::string text, size_t width) {
        text.resize(width, ' ');
        return text;
    }
};

// A mask that reached the last column, then a shorter one (a long path
// entered and left): nothing of the longer stays.
TEST_F(DirHeaderTest, AShorterDirectoryClearsTheFieldToTheLastColumn) {
    const std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE";
    MakeDir(deep);
    Macro(deep + "/DEEP.WPM");
    const std::string longMask = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\*.*";
    const std::string shortMask = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\*.*";
    MacroDirList& list = NewList(longMask);
    list.Refresh();
    EXPECT_EQ(DirectoryField(), ("Directory " + longMask).substr(0, 53));

    list.SetDirectoryMask(shortMask, MacroDirList::kAllEntries);
    list.Refresh();
    EXPECT_EQ(DirectoryField(), Padded("Directory " + shortMask, 53));
    EXPECT_EQ(ui::TheScreen().At(1, 80).attr, 0x70);
    EXPECT_TRUE(reports.empty());
}

// A reread that finds nothing still writes the header: the directory read,
// Used 0 and Files 0, not the totals of the directory before.
TEST_F(DirHeaderTest, AnEmptyRereadShowsNoFilesAndNoBytes) {
    MakeDir("MACROS");
    Macro("MACROS/LETTER.WPM", "", 1234);
    Macro("MACROS/MEMO.WPM", "", 766);
    MacroDirList& list = NewList("C:\\MACROS\\*.*");
    list.Refresh();
    ASSERT_EQ(Row(2).substr(43, 16), "Used:      2,000");
    ASSERT_EQ(Row(2).substr(64, 14), "Files:       4");

    std::filesystem::remove_all(OnC("MACROS"));
    list.RequestReread();
    list.Refresh();
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(Row(2).substr(43, 16), "Used:          0");
    EXPECT_EQ(Row(2).substr(64, 14), "Files:       0");
    EXPECT_EQ(DirectoryField(), Padded("Directory C:\\MACROS\\*.*", 53));
    EXPECT_EQ(reports, (std::vector<ListReport>{{20003, "Path not found"}}));
}

// The first read finding nothing (a drive root without macros) writes the
// header as well.
TEST_F(DirHeaderTest, AnEmptyFirstReadWritesTheHeader) {
    Write("README.TXT");
    MacroDirList& list = NewList("C:\\*.*");
    list.Refresh();
    EXPECT_EQ(DirectoryField(), Padded("Directory C:\\*.*", 53));
    EXPECT_EQ(Row(2).substr(64, 14), "Files:       0");
    EXPECT_EQ(reports, (std::vector<ListReport>{{20018, "No matching files"}}));
}

}  // namespace
}  // namespace quillery::test
