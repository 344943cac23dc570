// The entry lines of the two layouts and the number masks.
#include <gtest/gtest.h>

#include "browser/dir_entry.h"
#include "browser/number_mask.h"
#include "browser_fixture.h"

namespace quillery::test {
namespace {

// The width picks the layout: 38 gives the entry line alone, 80 puts the description in front of
// it, padded to 41 columns. "Write a letter" has 14 characters, so 27 blanks follow it before the
// name.
TEST(EntryText, LinesOfBothLayouts) {
    struct Case {
        DirEntry entry;
        int width;
        std::string text;
        bool highlight;
    };
    const uint32_t afternoon = Stamp(1991, 5, 6, 14, 30);
    const std::string blanks41(41, ' ');
    // The size is right-aligned in ten columns, so 12,345,678 fills them and touches the
    // extension. Hour 0 prints as 12 with an a, hour 12 as 12 with a p. The "." entry has a real
    // stamp and still shows blanks for it.
    const Case cases[] = {
        {{0x20, afternoon, 1234, "LETTER.WPM", ""}, 38, "LETTER  .WPM     1,234 05/06/91 02:30p", false},
        {{0x21, afternoon, 12345678, "RO.DRM", ""}, 38, "RO      .DRM12,345,678 05/06/91 02:30p", true},
        {{0x20, Stamp(2007, 12, 31, 0, 5), 0, "README", ""}, 38, "README  .            0 12/31/07 12:05a", false},
        {{0x20, Stamp(1980, 1, 1, 12, 0), 7, "X.PLM", ""}, 38, "X       .PLM         7 01/01/80 12:00p", false},
        {{0x10, afternoon, 0, "SUB", ""}, 38, "SUB     .        <Dir> 05/06/91 02:30p", true},
        {{0x10, afternoon, 0, "OLD.V1", ""}, 38, "OLD     .V1      <Dir> 05/06/91 02:30p", true},
        {{0x10, afternoon, 0, ".", ""}, 38, ".    Current     <Dir>                ", true},
        {{0x10, 0, 0, "..", "Parent Directory"}, 38, "..    Parent     <Dir>                ", true},
        {{0x20, afternoon, 1234, "LETTER.WPM", "Write a letter"}, 80,
         "Write a letter" + std::string(27, ' ') + "LETTER  .WPM     1,234 05/06/91 02:30p", false},
        {{0x10, 0, 0, "..", "Parent Directory"}, 80,
         "Parent Directory" + std::string(25, ' ') + "..    Parent     <Dir>" + std::string(16, ' '), true},
        {{0x10, afternoon, 0, "SUB", ""}, 80, blanks41 + "SUB     .        <Dir> 05/06/91 02:30p", true},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected value makes the test fail if BuildEntryText
        // leaves the flag untouched.
        bool highlight = !c.highlight;
        EXPECT_EQ(BuildEntryText(c.entry, c.width, highlight), c.text) << c.entry.name;
        EXPECT_EQ(highlight, c.highlight) << c.entry.name;
    }
}

// The text is as wide as its mask, ten columns or seven. 99,999,999 just fits the size mask;
// 100000000 does not, so it is divided by 1048576 and shown as 95.4 MB.
TEST(NumberMask, RightAlignedWithCommasAndScaledWhenTooLarge) {
    struct Case {
        uint64_t value;
        std::string_view mask;
        std::string text;
    };
    const Case cases[] = {
        {0, kSizeMask, "         0"},
        {3500, kSizeMask, "     3,500"},
        {99999999, kSizeMask, "99,999,999"},
        {100000000, kSizeMask, "   95.4 MB"},
        {86000000000ull, kSizeMask, "   80.1 GB"},
        {2, kCountMask, "      2"},
        {1234, kCountMask, "  1,234"},
        {999999, kCountMask, "999,999"},
        {5000000, kCountMask, " 4.8 MB"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskedNumber(c.value, c.mask), c.text) << c.value;
}

}  // namespace
}  // namespace quillery::test
