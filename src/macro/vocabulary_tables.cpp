// The constant vocabulary: WordPerfect key names, the key names that other
// products of the family use instead, macro command names with their capture
// kinds, Shell and step commands, and the character-set maps.
#include "macro/vocabulary.h"
#include "macro/wp_codes.h"

#include <algorithm>

namespace quillery {

namespace {

// Holds the constant tables behind the key-name, command-name and character-set lookups, and
// checks their shape while compiling. Full tables are indexed directly by code, while the override
// rows and character pairs list just the exceptions to a default: the base key name, or byte 254.
// KeyNameOverrides picks a product's rows, which the ActiveKeyNames constructor copies over
// BaseKeyNames. The static_asserts at the end run the checking functions over the tables, so a
// misplaced or malformed row stops the build instead of producing a wrong name at run time.
constexpr bool FitsSlot(std::string_view name, size_t capacity) {
    // The empty test has to come first, because front and back of an empty view are undefined. A
    // lone "{" fails too, since its last character is not a closing brace.
    return !name.empty() && name.size() <= capacity && name.front() == '{' && name.back() == '}';
}

}  // namespace

// The position in the list is the key code, so a name inserted in the middle would shift all later
// ones. A missing name leaves an empty view at the end, which FitsSlot refuses. The extern
// declaration in the header gives this constexpr array external linkage; without it the array
// would be local to this file.
constexpr std::array<std::string_view, kKeyNameCount> BaseKeyNames = {
    "{Compose}",  // 0
    "{^A}",  // 1
    "{^B}",  // 2
    "{^C}",  // 3
    "{^D}",  // 4
    "{^E}",  // 5
    "{^F}",  // 6
    "{^G}",  // 7
    "{Home}",  // 8
    "{Tab}",  // 9
    "{Enter}",  // 10
    "{Del to EOL}",  // 11
    "{Del to EOP}",  // 12
    "{^M}",  // 13
    "{^N}",  // 14
    "{^O}",  // 15
    "{^P}",  // 16
    "{^Q}",  // 17
    "{^R}",  // 18
    "{^S}",  // 19
    "{^T}",  // 20
    "{^U}",  // 21
    "{^V}",  // 22
    "{Up}",  // 23
    "{Right}",  // 24
    "{Left}",  // 25
    "{Down}",  // 26
    "{Esc}",  // 27
    "{^\\}",  // 28
    "{^]}",  // 29
    "{Keyboard}",  // 30
    "{^_}",  // 31
    "{Cancel}",  // 32
    "{Search}",  // 33
    "{Help}",  // 34
    "{Indent}",  // 35
    "{List}",  // 36
    "{Bold}",  // 37
    "{Exit}",  // 38
    "{Underline}",  // 39
    "{End Field}",  // 40
    "{Save}",  // 41
    "{F11}",  // 42
    "{F12}",  // 43
    "{Setup}",  // 44
    "{Search Left}",  // 45
    "{Switch}",  // 46
    "{L/R Indent}",  // 47
    "{Date/Outline}",  // 48
    "{Center}",  // 49
    "{Print}",  // 50
    "{Format}",  // 51
    "{Merge Codes}",  // 52
    "{Retrieve}",  // 53
    "{Shft F11}",  // 54
    "{Shft F12}",  // 55
    "{Thesaurus}",  // 56
    "{Replace}",  // 57
    "{Reveal Codes}",  // 58
    "{Block}",  // 59
    "{Mark Text}",  // 60
    "{Flush Right}",  // 61
    "{Columns/Tables}",  // 62
    "{Style}",  // 63
    "{Graphics}",  // 64
    "{Macro}",  // 65
    "{Alt F11}",  // 66
    "{ALT F12}",  // 67
    "{Shell}",  // 68
    "{Spell}",  // 69
    "{Screen}",  // 70
    "{Move}",  // 71
    "{Text In/Out}",  // 72
    "{Tab Align}",  // 73
    "{Footnote}",  // 74
    "{Font}",  // 75
    "{Merge/Sort}",  // 76
    "{Macro Define}",  // 77
    "{Ctrl F11}",  // 78
    "{Ctrl F12}",  // 79
    "{Backspace}",  // 80
    "{Del}",  // 81
    "{Del Word}",  // 82
    "{Word Right}",  // 83
    "{Word Left}",  // 84
    "{End}",  // 85
    "{Home-Home-Left}",  // 86
    "{Invalid}",  // 87
    "{Goto}",  // 88
    "{Page Up}",  // 89
    "{Page Down}",  // 90
    "{Screen Down}",  // 91
    "{Screen Up}",  // 92
    "{Typeover}",  // 93
    "{Left Mar Rel}",  // 94
    "{HPg}",  // 95
    "{SHy}",  // 96
    "{-}",  // 97
    "{ }",  // 98
    "{Para Up}",  // 99
    "{Para Down}",  // 100
    "{Item Left}",  // 101
    "{Item Right}",  // 102
    "{Item Up}",  // 103
    "{Item Down}",  // 104
    "{Alt Home}",  // 105
    "{Del Word (Row)}",  // 106
    "{Menu Bar}",  // 107
    "{Block Append}",  // 108
    "{Block Move}",  // 109
    "{Block Copy}",  // 110
};
// Codes without a row keep their base name: 8 stays "{Home}", while 32 changes from "{Cancel}" to
// "{F1}". A row missing from the declared 67 would be filled with code 0 and an empty name, which
// RowsFit rejects.
constexpr std::array<KeyNameRow, 67> kShellKeys = {{
    {11, "{Ctrl-End}"},
    {12, "{Ctrl-Pg Dn}"},
    {32, "{F1}"},
    {33, "{F2}"},
    {34, "{F3}"},
    {35, "{F4}"},
    {36, "{F5}"},
    {37, "{F6}"},
    {38, "{F7}"},
    {39, "{F8}"},
    {40, "{F9}"},
    {41, "{F10}"},
    {44, "{Shift-F1}"},
    {45, "{Shift-F2}"},
    {46, "{Shift-F3}"},
    {47, "{Shift-F4}"},
    {48, "{Shift-F5}"},
    {49, "{Shift-F6}"},
    {50, "{Shift-F7}"},
    {51, "{Shift-F8}"},
    {52, "{Shift-F9}"},
    {53, "{Shift-F10}"},
    {54, "{Shift-F11}"},
    {55, "{Shift-F12}"},
    {56, "{Alt-F1}"},
    {57, "{Alt-F2}"},
    {58, "{Alt-F3}"},
    {59, "{Alt-F4}"},
    {60, "{Alt-F5}"},
    {61, "{Alt-F6}"},
    {62, "{Alt-F7}"},
    {63, "{Alt-F8}"},
    {64, "{Alt-F9}"},
    {65, "{Alt-F10}"},
    {66, "{Alt-F11}"},
    {67, "{Alt-F12}"},
    {68, "{Ctrl-F1}"},
    {69, "{Ctrl-F2}"},
    {70, "{Ctrl-F3}"},
    {71, "{Ctrl-F4}"},
    {72, "{Ctrl-F5}"},
    {73, "{Ctrl-F6}"},
    {74, "{Ctrl-F7}"},
    {75, "{Ctrl-F8}"},
    {76, "{Ctrl-F9}"},
    {77, "{Ctrl-F10}"},
    {78, "{Ctrl-F11}"},
    {79, "{Ctrl-F12}"},
    {82, "{Ctrl-Backspace}"},
    {83, "{Ctrl-Right}"},
    {84, "{Ctrl-Left}"},
    {87, "{User Input}"},
    {88, "{Ctrl-Home}"},
    {91, "{+ (Num Pad)}"},
    {92, "{- (Num Pad)}"},
    {94, "{Shift-Tab}"},
    {95, "{Ctrl-Enter}"},
    {99, "{Ctrl-Up}"},
    {100, "{Ctrl-Down}"},
    {101, "{Alt-Left}"},
    {102, "{Alt-Right}"},
    {103, "{Alt-Up}"},
    {104, "{Alt-Down}"},
    {105, "{UNKNOWN-KEY}"},
    {106, "{UNKNOWN-KEY}"},
    {107, "{UNKNOWN-KEY}"},
    {108, "{Ctrl-PgUp}"},
}};
// Code 0 is an ordinary key here and replaces "{Compose}", unlike code 0 of the command tables.
// The "{Unknown}" rows from 106 to 110 are needed as well: without them the base names, such as
// "{Menu Bar}" for 107, would show through.
constexpr std::array<KeyNameRow, 41> kEditorKeys = {{
    {0, "{Null}"},
    {35, "{Copy}"},
    {36, "{List Files}"},
    {37, "{Dup Word}"},
    {39, "{Switch}"},
    {40, "{Block}"},
    {47, "{Append}"},
    {48, "{Date}"},
    {49, "{Dup Line}"},
    {51, "{Options}"},
    {52, "{Middle}"},
    {54, "{Shift-F11}"},
    {55, "{Shift-F12}"},
    {56, "{Null}"},
    {61, "{Copy Line}"},
    {62, "{UNKNOWN KEY}"},
    {63, "{UNKNOWN KEY}"},
    {64, "{Bottom}"},
    {66, "{Alt-F11}"},
    {67, "{Alt-F12}"},
    {69, "{Wrap}"},
    {73, "{Functions}"},
    {74, "{UNKNOWN KEY}"},
    {75, "{UNKNOWN KEY}"},
    {76, "{Top}"},
    {77, "{Macro Def}"},
    {78, "{Ctrl-F11}"},
    {79, "{Ctrl-F12}"},
    {94, "{Reverse Tab}"},
    {99, "{UNKNOWN KEY}"},
    {100, "{UNKNOWN KEY}"},
    {101, "{Prev Structure}"},
    {102, "{Next Structure}"},
    {103, "{Structure Up}"},
    {104, "{Structure Down}"},
    {105, "{INVALID}"},
    {106, "{Unknown}"},
    {107, "{Unknown}"},
    {108, "{Unknown}"},
    {109, "{Unknown}"},
    {110, "{Unknown}"},
}};
// Names need not be unique after the overrides. Rows 89 and 90 give "{Screen Up}" and "{Screen
// Down}", which codes 92 and 91 still have from the base table, so a name cannot be turned back
// into one code.
constexpr std::array<KeyNameRow, 45> kPlanPerfectKeys = {{
    {11, "{Del EOR}"},
    {12, "{Del EOC}"},
    {35, "{Copy}"},
    {36, "{List Files}"},
    {37, "{Edit}"},
    {39, "{Format}"},
    {40, "{Recalculate}"},
    {47, "{Copy Values}"},
    {48, "{Tables}"},
    {49, "{List Names}"},
    {51, "{Format Column}"},
    {52, "{Calc Mode}"},
    {56, "{Link}"},
    {58, "{Edit Help}"},
    {60, "{Model}"},
    {61, "{Functions}"},
    {62, "{Lock}"},
    {63, "{Format Page}"},
    {64, "{Graph}"},
    {69, "{Data}"},
    {72, "{Convert}"},
    {73, "{Name}"},
    {74, "{Reset}"},
    {75, "{Format Wrksht}"},
    {76, "{Sort}"},
    {82, "{Clear Value}"},
    {83, "{Screen Right}"},
    {84, "{Screen Left}"},
    {87, "{Input}"},
    {89, "{Screen Up}"},
    {90, "{Screen Down}"},
    {93, "{Insert}"},
    {95, "{Auto Advance}"},
    {99, "{Go to A1}"},
    {100, "{Keypad +}"},
    {101, "{Ctrl-Up arrow}"},
    {102, "{Ctrl-Dn arrow}"},
    {103, "{Repeat}"},
    {104, "{Unknown}"},
    {105, "{Unknown}"},
    {106, "{Unknown}"},
    {107, "{Unknown}"},
    {108, "{Unknown}"},
    {109, "{Unknown}"},
    {110, "{Unknown}"},
}};
// The row for 35 repeats the base name "{Indent}", so it does not alter the result, but it counts
// towards the 24 rows asserted below. Codes 40 and 70 share the name "{ReDraw}".
constexpr std::array<KeyNameRow, 24> kDrKeys = {{
    {33, "{UNASSIGNED}"},
    {35, "{Indent}"},
    {36, "{List Files}"},
    {40, "{ReDraw}"},
    {45, "{UNASSIGNED}"},
    {47, "{UNASSIGNED}"},
    {48, "{Date Text}"},
    {52, "{Freehand}"},
    {56, "{UNASSIGNED}"},
    {57, "{UNASSIGNED}"},
    {58, "{Position Disply}"},
    {59, "{UNASSIGNED}"},
    {60, "{Zoom Area}"},
    {62, "{Grid Display}"},
    {63, "{UNASSIGNED}"},
    {64, "{Constrain}"},
    {69, "{UNASSIGNED}"},
    {70, "{ReDraw}"},
    {71, "{UNASSIGNED}"},
    {72, "{Export}"},
    {73, "{UNASSIGNED}"},
    {74, "{Grid Snap}"},
    {76, "{Stretch}"},
    {93, "{Step Change}"},
}};
// The position is the command code, with a filler at 0 so that {ASSIGN} falls on 1. The letter
// beside a name is what CaptureKind returns: 4, {CALL}, gives 'L' and 9, {CHAIN}, gives 'F'. Code
// 60 has no name of its own but must keep its place, or 61 to 63 would move down by one. For a
// Shell macro, CommandName answers 53 before it reaches this table.
constexpr std::array<MacroCommand, 64> MacroCommandNames = {{
    {"{Unknown}", 0},  // no command 0
    {"{ASSIGN}", 'V'},  // 1
    {"{BELL}", 0},  // 2
    {"{BREAK}", 0},  // 3
    {"{CALL}", 'L'},  // 4
    {"{CANCEL OFF}", 0},  // 5
    {"{CANCEL ON}", 0},  // 6
    {"{CASE}", 0},  // 7
    {"{CASE CALL}", 0},  // 8
    {"{CHAIN}", 'F'},  // 9
    {"{CHAR}", 0},  // 10
    {"{;}", 0},  // 11
    {"{DISPLAY OFF}", 0},  // 12
    {"{DISPLAY ON}", 0},  // 13
    {"{ELSE}", 0},  // 14
    {"{END FOR}", 0},  // 15
    {"{END IF}", 0},  // 16
    {"{END WHILE}", 0},  // 17
    {"{FOR}", 'V'},  // 18
    {"{FOR EACH}", 'V'},  // 19
    {"{GO}", 'L'},  // 20
    {"{IF}", 0},  // 21
    {"{LABEL}", 'L'},  // 22
    {"{LOOK}", 'V'},  // 23
    {"{NEST}", 'F'},  // 24
    {"{NEXT}", 0},  // 25
    {"{SHELL MACRO}", 'F'},  // 26
    {"{ON CANCEL}", 0},  // 27
    {"{ON ERROR}", 0},  // 28
    {"{ON NOT FOUND}", 0},  // 29
    {"{PAUSE}", 0},  // 30
    {"{PROMPT}", 0},  // 31
    {"{QUIT}", 0},  // 32
    {"{RESTART}", 0},  // 33
    {"{RETURN}", 0},  // 34
    {"{RETURN CANCEL}", 0},  // 35
    {"{RETURN ERROR}", 0},  // 36
    {"{RETURN NOT FOUND}", 0},  // 37
    {"{SPEED}", 0},  // 38
    {"{STEP ON}", 0},  // 39
    {"{TEXT}", 'V'},  // 40
    {"{STATE}", 0},  // 41
    {"{WAIT}", 0},  // 42
    {"{WHILE}", 0},  // 43
    {"{MACRO COMMANDS}", 0},  // 44
    {"{STEP OFF}", 0},  // 45
    {"{ORIGINAL KEY}", 0},  // 46
    {"{IF EXISTS}", 'V'},  // 47
    {"{MENU OFF}", 0},  // 48
    {"{MENU ON}", 0},  // 49
    {"{STATUS PROMPT}", 0},  // 50
    {"{INPUT}", 0},  // 51
    {"{VARIABLE}", 'V'},  // 52
    {"{SYSTEM}", 0},  // 53
    {"{MID}", 'V'},  // 54
    {"{NTOK}", 0},  // 55
    {"{KTON}", 0},  // 56
    {"{LEN}", 'V'},  // 57
    {"{~}", 0},  // 58
    {"{PAUSE KEY}", 0},  // 59
    {"{Unknown}", 0},  // 60
    {"{OTHERWISE}", 0},  // 61
    {"{SHELL ASSIGN}", 'V'},  // 62
    {"{SHELL VARIABLE}", 'V'},  // 63
}};
// The filler at 0 keeps {SAVE SCREEN} on code 1. It has to be a well-formed name, because AllFit
// tests index 0 along with the rest.
constexpr std::array<std::string_view, 22> ShellCommandNames = {
    "{Unknown}",
    "{SAVE SCREEN}",  // 1
    "{RESTORE SCREEN}",  // 2
    "{GET CURSOR}",  // 3
    "{PUT CURSOR}",  // 4
    "{EXEC ADD}",  // 5
    "{Screen Copy}",  // 6
    "{Screen Retrieve}",  // 7
    "{SHELL SYSTEM}",  // 8
    "{x-TAB-x}",  // 9
    "{x-CR-x}",  // 10
    "{ONORR}",  // 11
    "{ONOTF}",  // 12
    "{EXEC EOLM}",  // 13
    "{END EOLM}",  // 14
    "{FILE EXISTS}",  // 15
    "{FIND PROG}",  // 16
    "{MENU DESC}",  // 17
    "{IN MEMORY}",  // 18
    "{KBSTAT}",  // 19
    "{EXEC RPL}",  // 20
    "{EXEC DOS}",  // 21
};
// Codes 1 to 3 select the names directly; the numbers inside the names are not codes, so code 2
// gives "{STEP 10}".
constexpr std::array<std::string_view, 4> StepCommandNames = {
    "{Unknown}", "{STEP 1}", "{STEP 10}", "{STEP 25}",
};
// Each pair is a code in the set, then its code page 437 byte: code 23 gives 225. Code 28 has no
// pair, so CharsetByte returns 254 for it.
constexpr std::array<CharsetPair, 34> kSet1 = {{
    {23, 225}, {27, 160}, {29, 131}, {30, 142}, {31, 132}, {33, 133}, {34, 143}, {35, 134},
    {36, 146}, {37, 145}, {38, 128}, {39, 135}, {40, 144}, {41, 130}, {43, 136}, {45, 137},
    {47, 138}, {49, 161}, {51, 140}, {53, 139}, {55, 141}, {56, 165}, {57, 164}, {59, 162},
    {61, 147}, {62, 153}, {63, 148}, {65, 149}, {67, 163}, {69, 150}, {70, 154}, {71, 129},
    {73, 151}, {139, 152},
}};
// Codes 0 to 47 are all present and use each byte from 176 to 223 once, a handy check after an
// edit because PairsFit does not look for repeated bytes. Codes 48 to 67 belong to the set but
// give 254.
constexpr std::array<CharsetPair, 48> kSet3 = {{
    {0, 176}, {1, 177}, {2, 178}, {3, 219}, {4, 221}, {5, 223}, {6, 222}, {7, 220},
    {8, 196}, {9, 179}, {10, 218}, {11, 191}, {12, 217}, {13, 192}, {14, 195}, {15, 194},
    {16, 180}, {17, 193}, {18, 197}, {19, 205}, {20, 186}, {21, 201}, {22, 187}, {23, 188},
    {24, 200}, {25, 204}, {26, 203}, {27, 185}, {28, 202}, {29, 206}, {30, 213}, {31, 184},
    {32, 190}, {33, 212}, {34, 214}, {35, 183}, {36, 189}, {37, 211}, {38, 198}, {39, 210},
    {40, 181}, {41, 208}, {42, 199}, {43, 209}, {44, 182}, {45, 207}, {46, 215}, {47, 216},
}};
// Some results are below 32, such as 7 for code 0 and 9 for code 1. They stand for code page 437
// characters, yet the same values are the ASCII bell and tab, so output code must not take them
// for controls.
constexpr std::array<CharsetPair, 19> kSet4 = {{
    {0, 7}, {1, 9}, {5, 20}, {6, 21}, {7, 173}, {8, 168}, {9, 174}, {10, 175},
    {11, 156}, {12, 157}, {13, 158}, {14, 159}, {15, 166}, {16, 167}, {17, 171}, {18, 172},
    {19, 155}, {20, 253}, {21, 252},
}};
// Codes 9 and 19 give 13 and 10, the values of carriage return and line feed, so text holding
// these bytes cannot be split into lines by value alone.
constexpr std::array<CharsetPair, 19> kSet5 = {{
    {0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 11}, {5, 12}, {6, 15}, {7, 1},
    {8, 2}, {9, 13}, {10, 14}, {11, 22}, {12, 127}, {13, 19}, {15, 23}, {16, 169},
    {17, 28}, {18, 8}, {19, 10},
}};
// The last pair, 218, is the highest code that the set's 219 entries allow. Byte 13 also comes
// from code 9 of set 5, so a byte does not identify one character.
constexpr std::array<CharsetPair, 22> kSet6 = {{
    {1, 241}, {2, 243}, {3, 242}, {8, 246}, {13, 247}, {14, 240}, {16, 239}, {19, 236},
    {20, 170}, {21, 13}, {22, 24}, {23, 25}, {24, 29}, {25, 18}, {26, 16}, {27, 17},
    {28, 30}, {29, 31}, {30, 249}, {31, 250}, {35, 248}, {218, 244},
}};
// Codes 1 and 2 lie between the two pairs and give 254.
constexpr std::array<CharsetPair, 2> kSet7 = {{
    {0, 245}, {3, 251},
}};
// The pairs end at 49 although the set has 200 entries; codes from 50 up give 254.
constexpr std::array<CharsetPair, 13> kSet8 = {{
    {0, 224}, {5, 226}, {8, 235}, {10, 238}, {15, 233}, {24, 230}, {32, 227}, {35, 228},
    {36, 229}, {40, 231}, {43, 232}, {44, 237}, {49, 234},
}};
// The order is the set number less one, so sets without pairs need their empty row to keep later
// sets in place: set 3 is read from index 2. The spans point into the arrays above, which last as
// long as the program. The entry count serves PairsFit as a bound; the lookup bytes are built from
// the pairs alone.
constexpr std::array<CharsetMap, kCharsetCount> CharsetMaps = {{
    {234, kSet1},
    {28, {}},
    {68, kSet3},
    {69, kSet4},
    {35, kSet5},
    {219, kSet6},
    {223, kSet7},
    {200, kSet8},
    {44, {}},
    {102, {}},
    {100, {}},
    {255, {}},
}};

// The span views a table with static storage, so the caller may keep it and has nothing to
// release. Product 1 takes the default branch: its names are the base names, and an empty span
// leaves them unchanged.
std::span<const KeyNameRow> KeyNameOverrides(uint8_t productType) {
    switch (productType) {
        case wp::kShellProduct: return kShellKeys;
        case wp::kEditorProduct: return kEditorKeys;
        case wp::kPlanPerfectProduct: return kPlanPerfectKeys;
        case wp::kDrawPerfectProduct: return kDrKeys;
        default: return {};
    }
}

namespace {

// N is deduced, so one template serves tables of different lengths. The capacity is a parameter
// because the step names are held to a tighter limit than the others.
template <size_t N>
constexpr bool AllFit(const std::array<std::string_view, N>& names, size_t capacity) {
    return std::all_of(names.begin(), names.end(),
                       [capacity](std::string_view n) { return FitsSlot(n, capacity); });
}

// Checks one product's rows for range, name form and order; an array that is short of rows fails
// too, through the empty names at its end.
template <size_t N>
constexpr bool RowsFit(const std::array<KeyNameRow, N>& rows) {
    for (size_t i = 0; i < N; ++i) {
        // The ActiveKeyNames constructor uses code as an index without a test, so a row with 111
        // would write past its 111 names.
        if (rows[i].code >= kKeyNameCount || !FitsSlot(rows[i].name, kNameCapacity)) return false;
        // Comparing neighbours with >= refuses a repeat as well as a step back: 12 after 12 fails,
        // and so does 11 after 12. A repeated code would otherwise let the later row win silently.
        if (i > 0 && rows[i - 1].code >= rows[i].code) return false;  // ascending, no repeats
    }
    return true;
}

// Besides the name, checks that the capture letter is one of the kinds the header lists, so a
// mistyped letter such as 'v' stops the build.
constexpr bool CommandsFit() {
    return std::all_of(MacroCommandNames.begin(), MacroCommandNames.end(), [](const MacroCommand& c) {
        return FitsSlot(c.name, kNameCapacity) &&
               (c.capture == 0 || c.capture == 'V' || c.capture == 'L' || c.capture == 'F');
    });
}

// Walks the pairs of each set; a set with an empty span passes without a test.
constexpr bool PairsFit() {
    for (const CharsetMap& map : CharsetMaps)
        for (size_t i = 0; i < map.pairs.size(); ++i) {
            // A code must lie inside its set: 218 passes in set 6 because 219 is the bound. Byte
            // 254 is refused because it is already the result for a code with no pair.
            if (map.pairs[i].code >= map.entries || map.pairs[i].byte == 254) return false;
            // Strict order rules out two bytes for one code, where the later pair would overwrite
            // the earlier in the expanded map.
            if (i > 0 && map.pairs[i - 1].code >= map.pairs[i].code) return false;
        }
    return true;
}

static_assert(AllFit(BaseKeyNames, kNameCapacity));
static_assert(AllFit(ShellCommandNames, kNameCapacity));
// The longest names here, "{Unknown}", "{STEP 10}" and "{STEP 25}", have 9 characters, within the
// limit of 10.
static_assert(AllFit(StepCommandNames, 10));
// The row count stands both here and in the array's type, so adding or removing a row means
// changing both.
static_assert(RowsFit(kShellKeys) && kShellKeys.size() == 67);
static_assert(RowsFit(kEditorKeys) && kEditorKeys.size() == 41);
static_assert(RowsFit(kPlanPerfectKeys) && kPlanPerfectKeys.size() == 45);
static_assert(RowsFit(kDrKeys) && kDrKeys.size() == 24);
static_assert(CommandsFit());
static_assert(PairsFit());

}  // namespace

}  // namespace quillery
