// Key names per product, command names and capture kinds, product commands
// and the character-set maps, at the edges of their tables.
#include "macro/vocabulary.h"

#include <gtest/gtest.h>

#include <string>

using namespace quillery;

namespace {

// Checks the lookups of the macro vocabulary against lists of expected values, many of them on
// either side of a table's edge. Key names come from an ActiveKeyNames object built for one
// product; the other lookups are plain functions called with their codes. A failing case reports
// the codes it was looked up with.
constexpr uint8_t kWordPerfect = 1, kShell = 2, kEditor = 7, kPlanPerfect = 9, kDraw = 15;

struct KeyCase {
    uint8_t product;
    uint8_t code;
    // A view of a string literal, which lives as long as the program, so the case needs no copy.
    std::string_view name;
};

}  // namespace

TEST(VocabularyKeyName, ProductsSeeTheirOwnNames) {
    // Product 3 has no names of its own and gets the WordPerfect name for 76. A product may also
    // rename only some keys: the shell changes 76 but keeps 110 as {Block Copy}.
    const KeyCase cases[] = {
        {kWordPerfect, 76, "{Merge/Sort}"}, {kPlanPerfect, 76, "{Sort}"},
        {kEditor, 76, "{Top}"},             {kShell, 76, "{Ctrl-F9}"},
        {kDraw, 76, "{Stretch}"},           {3, 76, "{Merge/Sort}"},  // no overrides
        {kShell, 108, "{Ctrl-PgUp}"},       {kShell, 110, "{Block Copy}"},  // not overridden
        {kShell, 11, "{Ctrl-End}"},         {kEditor, 0, "{Null}"},
        {kEditor, 105, "{INVALID}"},        {kPlanPerfect, 110, "{Unknown}"},
        {kDraw, 58, "{Position Disply}"},   {kWordPerfect, 0, "{Compose}"},
        {kWordPerfect, 28, "{^\\}"},        {kWordPerfect, 98, "{ }"},
        {kWordPerfect, 110, "{Block Copy}"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(ActiveKeyNames(c.product).KeyName(c.code), c.name)
            << "product " << int(c.product) << " code " << int(c.code);
    }
}

TEST(VocabularyKeyName, CodesBeyondTheTableAreUnknownForEveryProduct) {
    for (uint8_t product : {kWordPerfect, kShell, kEditor, kPlanPerfect, kDraw, uint8_t{0}, uint8_t{255}}) {
        const ActiveKeyNames names(product);
        // Code 110 still has a name in WordPerfect, so 111 is the first beyond the table; 255 is
        // the highest a byte can hold.
        for (int code : {111, 200, 255})
            EXPECT_EQ(names.KeyName(static_cast<uint8_t>(code)), "{Unknown}") << int(product) << " " << code;
    }
}

// Each table starts from the base names, whatever tables were built before
// or live beside it.
TEST(VocabularyKeyName, TablesOfDifferentProductsAreIndependent) {
    // All five objects exist before the first name is read, so a table shared between them would
    // show one product's names in another. WordPerfect, built right after PlanPerfect, must still
    // name 104.
    const ActiveKeyNames plan(kPlanPerfect);
    const ActiveKeyNames wordPerfect(kWordPerfect);
    const ActiveKeyNames shell(kShell);
    const ActiveKeyNames editor(kEditor);
    const ActiveKeyNames draw(kDraw);
    EXPECT_EQ(plan.KeyName(104), "{Unknown}");
    EXPECT_EQ(wordPerfect.KeyName(104), "{Item Down}");
    EXPECT_EQ(shell.KeyName(11), "{Ctrl-End}");
    EXPECT_EQ(editor.KeyName(11), "{Del to EOL}");
    EXPECT_EQ(editor.KeyName(76), "{Top}");
    EXPECT_EQ(draw.KeyName(0), "{Compose}");
    EXPECT_EQ(plan.KeyName(76), "{Sort}");
}

TEST(VocabularyCommandName, MacroCommandsAndTheShellSystemCommand) {
    // Code 53 is {PROG SYSTEM} for the shell but {SYSTEM} for WordPerfect and PlanPerfect. Code 60
    // is a gap inside the table; 63 has a name and 64 has none.
    const KeyCase cases[] = {
        {kWordPerfect, 53, "{SYSTEM}"},  {kShell, 53, "{PROG SYSTEM}"},
        {kPlanPerfect, 53, "{SYSTEM}"},  {kShell, 52, "{VARIABLE}"},
        {kWordPerfect, 1, "{ASSIGN}"},   {kWordPerfect, 11, "{;}"},
        {kWordPerfect, 58, "{~}"},       {kWordPerfect, 60, "{Unknown}"},
        {kWordPerfect, 63, "{SHELL VARIABLE}"},
        {kWordPerfect, 0, "{Unknown}"},  {kShell, 0, "{Unknown}"},
        {kWordPerfect, 64, "{Unknown}"}, {kShell, 255, "{Unknown}"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(CommandName(c.code, c.product), c.name) << "product " << int(c.product) << " code " << int(c.code);
}

TEST(VocabularyCaptureKind, OnlyNamingCommandsCapture) {
    const struct {
        uint8_t code;
        // The number 0, not the character, means that the command captures nothing.
        char kind;
    } cases[] = {
        {1, 'V'},  {4, 'L'},  {9, 'F'},  {18, 'V'}, {20, 'L'}, {22, 'L'}, {24, 'F'}, {26, 'F'},
        {47, 'V'}, {63, 'V'}, {2, 0},    {21, 0},   {53, 0},   {60, 0},   {0, 0},    {64, 0},
        {252, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CaptureKind(c.code), c.kind) << "code " << int(c.code);
}

TEST(VocabularyProductCommandName, ShellAndStepCommandsOnlyInTheirProducts) {
    // Code 1 is {SAVE SCREEN} in the shell, {STEP 1} in Draw and unknown in WordPerfect. The
    // shell's names reach 21 and Draw's reach 3; 0 is unknown in both.
    const KeyCase cases[] = {
        {kShell, 5, "{EXEC ADD}"},       {kShell, 1, "{SAVE SCREEN}"},
        {kShell, 21, "{EXEC DOS}"},      {kShell, 22, "{Unknown}"},
        {kShell, 0, "{Unknown}"},        {kWordPerfect, 5, "{Unknown}"},
        {kWordPerfect, 1, "{Unknown}"},  {kPlanPerfect, 5, "{Unknown}"},
        {kDraw, 1, "{STEP 1}"},          {kDraw, 3, "{STEP 25}"},
        {kDraw, 4, "{Unknown}"},         {kDraw, 0, "{Unknown}"},
        {kDraw, 21, "{Unknown}"},        {kEditor, 2, "{Unknown}"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(ProductCommandName(c.code, c.product), c.name)
            << "product " << int(c.product) << " code " << int(c.code);
}

TEST(VocabularyCharsetByte, MapsAndTheirLimits) {
    const struct {
        uint8_t set;
        uint8_t code;
        // 254 comes back where a map has no entry: set 3 gives 216 for code 47, but 254 for 48.
        // Sets without a map, such as 0 and 13, give it too.
        uint8_t byte;
    } cases[] = {
        {1, 23, 225},  {1, 139, 152}, {1, 24, 254},  {1, 233, 254}, {1, 234, 254},
        {2, 5, 254},   {2, 30, 254},  {3, 0, 176},   {3, 47, 216},  {3, 48, 254},
        {4, 0, 7},     {4, 21, 252},  {5, 12, 127},  {5, 19, 10},   {6, 21, 13},
        {6, 31, 250},  {6, 218, 244}, {7, 3, 251},   {8, 49, 234},  {12, 200, 254},
        {12, 255, 254}, {13, 0, 254}, {18, 65, 254}, {0, 65, 254},  {255, 1, 254},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharsetByte(c.set, c.code), c.byte) << "set " << int(c.set) << " code " << int(c.code);
}
