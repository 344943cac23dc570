// The listing file name of a macro: LST in place of its extension, beside it
// or in the output directory, which is joined with a backslash when it lacks one.
#include "listing/output_name.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

TEST(ListingOutputName, ReplacesOrAddsTheExtensionAndHonoursTheOutputDirectory) {
    struct Case {
        const char* macro;
        const char* outputDirectory;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\MACROS\\LETTER.WPM", "", "C:\\MACROS\\LETTER.LST"},
        {"C:\\MACROS\\LETTER.WPM", "D:\\LIST\\", "D:\\LIST\\LETTER.LST"},
        {"C:\\MACROS\\LETTER", "", "C:\\MACROS\\LETTER.LST"},
        {"C:\\MAC.OLD\\LETTER", "", "C:\\MAC.OLD\\LETTER.LST"},
        {"C:\\MAC.OLD\\LETTER", "D:\\", "D:\\LETTER.LST"},
        {"C:LETTER.SHM", "", "C:LETTER.LST"},
        {"C:\\WHIL&OUT.WPM", "", "C:\\WHIL&OUT.LST"},
        // An output directory typed without its final backslash is joined with
        // one; a bare drive names its current directory and gets none.
        {"C:\\MACROS\\LETTER.WPM", "D:\\LIST", "D:\\LIST\\LETTER.LST"},
        {"C:\\MACROS\\LETTER.WPM", "D:", "D:LETTER.LST"},
        {"C:\\MACROS\\LETTER.WPM", "LIST", "LIST\\LETTER.LST"},
    };
    for (const Case& c : cases) EXPECT_EQ(ListingOutputName(c.macro, c.outputDirectory), c.expected) << c.macro;
}

}  // namespace
}  // namespace quillery
