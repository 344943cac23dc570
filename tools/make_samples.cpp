// Writes a sample directory of WordPerfect 5.x family macros of our own
// (make_samples DIR), or the fuzzers' seed corpora (make_samples --seeds DIR:
// a subdirectory per fuzz target, named as the target without "fuzz_"), odd
// and ordinary macro files and the other inputs the readers take. Existing
// files are overwritten; the same seeds every time.
#include "support/macro_builder.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quillery::test;
using namespace quillery::test::code;
using Words = std::vector<Word>;
using namespace std::string_literals;

// The left operand is taken by value, so appending to it leaves the caller's list alone, and a
// chain of + grows from left to right.
Words operator+(Words a, const Words& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The short helpers from here to V() each return a list, even for a single word, so that all of
// them can be joined with +.
Words T(std::string_view text) { return Text(text); }
Words C(uint8_t command) { return {Cmd(command)}; }
Words K(uint8_t key) { return {KeyW(key)}; }
Words P(uint8_t productCommand) { return {ProductW(productCommand)}; }
Words E() { return Enter(); }
// With n of zero or less the list stays empty.
Words E(int n) {
    Words w;
    for (int i = 0; i < n; ++i) w = w + Enter();
    return w;
}
// A character of a WordPerfect character set.
Words X(uint8_t set, uint8_t code) { return {CharsetW(set, code)}; }
// {VARIABLE}name~, how WordPerfect 5.1 macros read a named variable.
Words V(std::string_view name) { return C(kVariable) + T(name) + T("~"); }

// The name may hold a folder, as in "LETTERS/THANKS.WPM": Put() makes the folder, while
// MacroSeeds() keeps just the last part.
struct Sample {
    std::string name;  // DOS name, relative to the sample directory
    MacroBuilder macro;
};

// The minor version follows from the major one: 0 goes with 0, and any other major version gets 1.
MacroBuilder Macro(std::string description, Words body, uint8_t product = 1, uint8_t major = 1) {
    MacroBuilder m;
    m.productType = product;
    m.majorVersion = major;
    m.minorVersion = major == 0 ? 0 : 1;
    m.descriptions = {std::move(description)};
    m.body = std::move(body);
    return m;
}

// Product-specific key codes and commands used below.
constexpr uint8_t kShellProduct = 2, kEditorProduct = 7, kPlanProduct = 9, kDrProduct = 15;
// Key codes are reused between products: 76 is kPlanSort here, kEdTop and kDrStretch below. A body
// built from these codes therefore needs the matching product passed to Macro().
constexpr uint8_t kPlanGoToA1 = 99, kPlanRecalculate = 40, kPlanFormatColumn = 51, kPlanSort = 76,
                  kPlanGraph = 64, kPlanEdit = 37;
constexpr uint8_t kEdTop = 76, kEdBottom = 64, kEdDupLine = 49, kEdDate = 48, kEdCopyLine = 61;
constexpr uint8_t kShF7 = 38, kShCtrlF1 = 68, kShAltF2 = 57;
// These are product commands and go through P(), while the three Shell keys above go through K().
// The lists look alike, and both helpers take a uint8_t, so the compiler does not notice a mix-up.
constexpr uint8_t kShSaveScreen = 1, kShRestoreScreen = 2, kShExecDos = 21, kShCr = 10,
                  kShFileExists = 15, kShInMemory = 18;
constexpr uint8_t kDrGridSnap = 74, kDrConstrain = 64, kDrStretch = 76, kDrExport = 72;
// Passed to P(), unlike the four kDr codes above, which are keys for K().
constexpr uint8_t kDrStep1 = 1, kDrStep10 = 2;

// The "1" after the date key is a menu choice typed into the program, not text of the letter; the
// pause stands where the user types the body.
Sample Letter() {
    return {"LETTER.WPM",
            Macro("Business letter: date, address, closing",
                  K(kFlushRightKey) + K(kDateOutlineKey) + T("1") + E(3) +
                      T("Ms. Ann Example") + E() + T("Example Trading Company") + E() +
                      T("12 Harbour Street") + E() + T("Springfield") + E(2) +
                      T("Dear Ms. Example:") + E(2) +
                      T("Thank you for your letter of the 14th. ") + C(kPause) + E(2) +
                      T("Sincerely,") + E(4) + T("Quill Writer") + E())};
}

// Bold and underline are switches, so their keys come in pairs around the text. Leaving one out
// would turn the format round for everything after it.
Sample Memo() {
    return {"MEMO.WPM",
            Macro("Interoffice memo heading",
                  K(kCenterKey) + K(kBoldKey) + T("MEMORANDUM") + K(kBoldKey) + E(3) +
                      K(kBoldKey) + T("TO:") + K(kBoldKey) + K(kTabKey) + C(kPause) + E() +
                      K(kBoldKey) + T("FROM:") + K(kBoldKey) + K(kTabKey) + T("Quill Writer") + E() +
                      K(kBoldKey) + T("DATE:") + K(kBoldKey) + K(kTabKey) + K(kDateOutlineKey) +
                      T("1") + E() + K(kBoldKey) + T("SUBJECT:") + K(kBoldKey) + K(kTabKey) +
                      K(kUnderlineKey) + C(kPause) + K(kUnderlineKey) + E(2))};
}

// The loop takes a variable, a start, a stop and a step, each closed by a tilde: n runs from 1 to
// count, which is 10, by 1. The typed line end is E(), a key; the "\n" inside T() is a character
// of the macro text.
Sample NumberedList() {
    return {"NUMLIST.WPM",
            Macro("Ten numbered lines ({FOR} loop)",
                  C(kComment) + T("Types ten numbered lines~\n") + C(kDisplayOff) + T("\n") +
                      C(kAssign) + T("count~10~\n") + C(kFor) + T("n~1~") + V("count") +
                      T("~1~\n\t") + V("n") + T(".") + K(kTabKey) + T("Item ") + V("n") + E() +
                      C(kEndFor) + T("\n") + C(kDisplayOn) + C(kBell) + T("\n"))};
}

Sample Counter() {
    return {"COUNTER.WPM",
            Macro("Count to five with {WHILE} and {VAR 0}",
                  C(kAssign) + T("0~0~\n") + C(kWhile) + Words{Var(0)} + T("<5~\n\t") + C(kAssign) +
                      T("0~") + Words{Var(0)} + T("+1~\n\tLine ") + Words{Var(0)} + E() +
                      C(kEndWhile) + T("\n"))};
}

// {CASE} takes pairs of a value and a label, and one more tilde closes the list. V() already ends
// the variable's name with a tilde, so the one that follows ends the expression. A key other than
// 1, 2 or 3 matches no pair and falls through to the bell and back to the menu label.
Sample Menu() {
    return {"MENU.WPM",
            Macro("One-key menu: Save, Print or Quit",
                  C(kComment) + T("A {CHAR} menu that loops until Quit~\n") + C(kLabel) +
                      T("menu~\n") + C(kChar) + T("choice~1 Save  2 Print  3 Quit: ~\n") + C(kCase) +
                      V("choice") + T("~1~save~2~print~3~quit~~\n") + C(kBell) + C(kGo) +
                      T("menu~\n") + C(kLabel) + T("save~\n\t") + K(kSaveKey) + K(kEnterKey) +
                      T("y\n\t") + C(kGo) + T("menu~\n") + C(kLabel) + T("print~\n\t") +
                      K(kPrintKey) + T("1\n\t") + C(kGo) + T("menu~\n") + C(kLabel) + T("quit~\n\t") +
                      C(kQuit) + T("\n"))};
}

// The variable stands between quotes so that an empty answer still leaves a complete comparison,
// ""="".
Sample AskName() {
    return {"ASKNAME.WPM",
            Macro("Ask for a name and greet ({TEXT}, {IF})",
                  C(kText) + T("name~Your name: ~\n") + C(kIf) + T("\"") + V("name") +
                      T("\"=\"\"~\n\t") + C(kBell) + C(kPrompt) + T("No name given~") + C(kWait) +
                      T("20~\n") + C(kElse) + T("\n\tHello, ") + V("name") + T("!") + E() +
                      C(kEndIf) + T("\n"))};
}

// {GO} jumps over the subroutine. Without it the macro would run on into the stamp label after the
// call had come back, stamp a second time and meet {RETURN} with no call open.
Sample Stamp() {
    return {"STAMP.WPM",
            Macro("Date stamp through a subroutine",
                  C(kCall) + T("stamp~\n") + Words{AltW('Q')} + Words{KeyMacroW(3)} +
                      Words{W('B', 250)} + T("\n") + C(kGo) + T("done~\n") + C(kLabel) +
                      T("stamp~\n\t") + K(kHomeKey) + K(kHomeKey) + K(kUpKey) + K(kDateOutlineKey) +
                      T("1") + E() + T("\t") + C(kReturn) + T("\n") + C(kLabel) + T("done~\n"))};
}

// The chained name is that of the BACKUP.WPM sample without its extension, so the two have to be
// renamed together.
Sample SaveAll() {
    return {"SAVEALL.WPM",
            Macro("Save, then chain to BACKUP",
                  K(kSaveKey) + K(kEnterKey) + T("y\n") + C(kChain) + T("backup~\n"))};
}

Sample Backup() {
    return {"BACKUP.WPM",
            Macro("Copy the document to drive A:",
                  K(kSaveKey) + T("a:\\") + K(kEnterKey) + T("\n") + C(kPrompt) +
                      T("Backup copy written to A:~") + C(kWait) + T("10~\n"))};
}

Sample Symbols() {
    // Tabs typed as characters, accented letters (set 1), box drawing (set 3),
    // currency and bullets (set 4), card suits (set 5), math (set 6), Greek
    // (set 8), and a carriage-return character word as recorded macros hold.
    const Words box = X(3, 10) + X(3, 8) + X(3, 8) + X(3, 8) + X(3, 11) + E() + X(3, 9) + T(" A ") +
                      X(3, 9) + E() + X(3, 13) + X(3, 8) + X(3, 8) + X(3, 8) + X(3, 12) + E();
    // T() is broken off wherever a character from a set is needed, as in "Caf" + X(1, 41). Each
    // row of the box is five cells wide: a corner or side, three cells, and a corner or side. The
    // last line ends in both a carriage-return character and an Enter key, two different words.
    return {"SYMBOLS.WPM",
            Macro("Tabs, accents, boxes and symbols",
                  T("Caf") + X(1, 41) + T("\tStra") + X(1, 23) + T("e\tGar") + X(1, 39) + T("on") +
                      E() + box + X(4, 0) + T(" Price:\t") + X(4, 11) + T("12 ") + X(4, 19) + T("50") +
                      E() + X(5, 0) + X(5, 1) + X(5, 2) + X(5, 3) + T("\t20") + X(6, 35) + T("C ") +
                      X(6, 1) + T("2 ") + X(6, 3) + T(" 5 ") + X(6, 8) + T(" 2") + E() + X(8, 0) +
                      T(" ") + X(8, 32) + T(" ") + X(8, 5) + Words{Ch('\r')} + E())};
}

Sample Secret() {
    // An encrypted macro: the stored body words are scrambled; the listing shows them as stored.
    MacroBuilder m = Macro("Payroll update", {});
    // The builder is told the key, but the words it gets below are scrambled already.
    m.encryptionKey = 0x5A3C;
    std::string plain = WordBytes(T("Salary table") + E() + C(kQuit));
    // The mask starts at 0x3C, the low byte of the key, and grows by 7 with each byte: 0x3C, 0x43,
    // 0x4A. The cast keeps its low eight bits, so it wraps round past 255.
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(static_cast<uint8_t>(plain[i]) ^ static_cast<uint8_t>(0x3C + 7 * i));
    // Two bytes make one word, the code first and then the class. The test on i + 1 keeps the
    // second read within the string.
    for (size_t i = 0; i + 1 < plain.size(); i += 2)
        m.body.push_back(W(static_cast<uint8_t>(plain[i]), static_cast<uint8_t>(plain[i + 1])));
    return {"SECRET.WPM", m};
}

// The save and restore commands enclose the DOS call, and kShCr comes before the tilde, so it is
// part of the text given to kShExecDos.
Sample ShellMacro() {
    return {"CLIPDIR.SHM",
            Macro("Shell: directory listing, then back",
                  P(kShSaveScreen) + C(kComment) + T("Run DIR from the Shell~\n") + P(kShFileExists) +
                      T("C:\\COMMAND.COM~\n") + P(kShExecDos) + T("dir /w") + P(kShCr) + T("~\n") +
                      P(kShRestoreScreen) + K(kShF7) + K(kShCtrlF1) + T("\n") + P(kShInMemory) +
                      T("WP~\n\t") + K(kShAltF2) + T("\n") + C(kSystem) + T("1~\n"),
                  kShellProduct)};
}

// Each cell entry, column width and sort range is closed by an Enter key; the "\n" characters
// between them do not take its place.
Sample PlanMacro() {
    return {"BUDGET.PLM",
            Macro("PlanPerfect: sort and total a budget",
                  K(kPlanGoToA1) + T("Budget 1992") + K(kEnterKey) + T("\n") + K(kDownKey) +
                      K(kPlanEdit) + T("@SUM(B2:B12)") + K(kEnterKey) + T("\n") + K(kPlanFormatColumn) +
                      T("2") + K(kEnterKey) + T("\n") + K(kPlanSort) + T("A2:B12") + K(kEnterKey) +
                      T("\n") + K(kPlanRecalculate) + K(kPlanGraph) + T("1\n"),
                  kPlanProduct)};
}

Sample EditorMacro() {
    return {"HEADER.EDM",
            Macro("Program Editor: stamp a file header",
                  K(kEdTop) + T("; File: ") + C(kPause) + K(kEnterKey) + T("\n; Date: ") + K(kEdDate) +
                      K(kEnterKey) + T("\n") + K(kEdDupLine) + K(kEdCopyLine) + K(kEdBottom) + T("\n"),
                  kEditorProduct)};
}

// The one sample that passes a major version, and with 0 it gets version 0.0, which gives readers
// a header unlike the others.
Sample DrMacro() {
    return {"BOXES.DRM",
            Macro("DR: draw and stretch a box",
                  P(kDrStep1) + K(kDrGridSnap) + K(kDrConstrain) + T("\n") + K(kRightKey) +
                      K(kRightKey) + K(kDownKey) + K(kDrStretch) + T("\n") + P(kDrStep10) +
                      K(kDrExport) + T("BOXES.PCX") + K(kEnterKey) + T("\n"),
                  kDrProduct, 0)};
}

Sample Thanks() {
    return {"LETTERS/THANKS.WPM",
            Macro("Thank-you note closing",
                  T("Thank you again for your help.") + E(2) + T("With kind regards,") + E(4) +
                      T("Quill Writer") + E())};
}

Sample Remind() {
    return {"LETTERS/REMIND.WPM",
            Macro("Payment reminder paragraph",
                  T("Our records show that invoice ") + C(kPause) + T(" is still open. ") +
                      T("Please let us know if payment has already been made.") + E(2))};
}

// The order here sets the numbers of the macro seeds: LETTER.WPM is 000, REMIND.WPM is 016 and the
// first odd shape 017. A sample put in the middle renames every seed after it, and seed files
// under the old names stay in the directory.
std::vector<Sample> Samples() {
    return {Letter(), Memo(),   NumberedList(), Counter(),    Menu(),      AskName(),
            Stamp(),  SaveAll(), Backup(),      Symbols(),    Secret(),    ShellMacro(),
            PlanMacro(), EditorMacro(), DrMacro(), Thanks(), Remind()};
}

// Nothing ties this text to Samples(), so a sample added or renamed there has to be entered here
// by hand. Lines end in CR LF, as DOS programs expect.
constexpr std::string_view kReadme =
    "Sample macros of the WordPerfect 5.x family, made for trying out Quillery.\r\n"
    "\r\n"
    "  LETTER, MEMO      recorded letters and headings\r\n"
    "  NUMLIST, COUNTER  loops with {FOR}, {WHILE} and {ASSIGN}\r\n"
    "  MENU, ASKNAME     a {CHAR} menu with labels and {GO}; {TEXT} and {IF}\r\n"
    "  STAMP             {CALL} and {RETURN}, Alt keys and key macros\r\n"
    "  SAVEALL, BACKUP   a macro that chains to another\r\n"
    "  SYMBOLS           tabs and WordPerfect character-set characters\r\n"
    "  SECRET            an encrypted macro\r\n"
    "  CLIPDIR.SHM       a Shell macro\r\n"
    "  BUDGET.PLM        a PlanPerfect macro\r\n"
    "  HEADER.EDM        a Program Editor macro\r\n"
    "  BOXES.DRM         a DR macro\r\n"
    "  LETTERS\\          two more letter macros\r\n";

// A failure to make the folder or remove the old file throws and reaches main(); removing a file
// that is not there is no failure.
void Put(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // A sample made read-only while trying the program is replaced all the same.
    std::filesystem::remove(file);
    // Used for any bytes, the README and the damaged seeds included, not just for whole macros.
    WriteMacro(file.string(), bytes);
}

void WriteSamples(const std::filesystem::path& dir) {
    for (const Sample& s : Samples()) Put(dir / s.name, s.macro.Build());
    Put(dir / "README.TXT", std::string(kReadme));
}

// The bytes are binary: NUL may occur anywhere, so they have to be handled with their size and not
// as a C string.
struct Seed {
    std::string name;
    std::string bytes;
};

// The macro seeds: every sample, then the odd shapes a reader must survive.
std::vector<Seed> MacroSeeds() {
    std::vector<Seed> seeds;
    // The number in front is the count of seeds so far, which keeps names unique and the files in
    // the order they are made.
    auto seed = [&](std::string_view what, const std::string& bytes) {
        // Room for six digits, the underscore and the closing NUL.
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%03zu_", seeds.size());
        seeds.push_back({std::string(prefix) + std::string(what), bytes});
    };
    // filename() drops the LETTERS folder, so a seed's name holds no path separator and the file
    // lands directly in its target's directory.
    for (const Sample& s : Samples()) seed("sample_" + std::filesystem::path(s.name).filename().string(), s.macro.Build());

    MacroBuilder base;
    base.descriptions = {"Seed macro"};
    base.body = T("Hi") + E() + C(kAssign) + T("x~1~") + Words{Var(0)} + T("\t ");
    // The unchanged bytes, kept for the seeds further down that cut or patch a finished file
    // instead of changing the builder.
    const std::string plain = base.Build();

    // "m = base" starts a new variant. Where it is missing, the next seed builds on the one
    // before.
    MacroBuilder m = base;
    m.descriptions.clear();
    seed("no_description", m.Build());
    m = base;
    // One description of no characters, as against no description at all in the seed above.
    m.descriptions = {""};
    seed("empty_description", m.Build());
    m.descriptions = {"first", "second wins"};
    seed("two_descriptions", m.Build());
    m.descriptions = {"   padded with blanks   "};
    seed("blank_padded_description", m.Build());
    m.descriptions = {std::string(59, 'D')};
    seed("description_60", m.Build());
    m = base;
    m.indexBlocks = 3;
    seed("chain_of_three", m.Build());
    // The three index blocks of the seed before are kept, so the loop runs through a chain and not
    // just one block.
    m.chainLoops = true;
    seed("looping_chain", m.Build());
    m = base;
    m.indexBlocks = 1;
    m.chainLoops = true;
    seed("block_points_to_itself", m.Build());
    m = base;
    m.encryptionKey = 0x1234;
    seed("encrypted", m.Build());
    m = base;
    // More than 65,535, so a size or position held in 16 bits would wrap: 70,000 would turn into
    // 4,464.
    m.padToSize = 70000;
    seed("large_70000", m.Build());
    // The first four are the product constants above and 99 is none of them. The same five extra
    // words go into each file, so one code is looked up under every product.
    for (uint8_t product : {uint8_t{2}, uint8_t{7}, uint8_t{9}, uint8_t{15}, uint8_t{99}}) {
        m = base;
        m.productType = product;
        m.body = m.body + P(5) + P(1) + K(76) + K(108) + C(53);
        seed("product_" + std::to_string(product), m.Build());
    }

    // Every class once, with a few codes each.
    m = base;
    // Without the base text the body is exactly 256 classes times 5 codes, 1,280 words.
    m.body.clear();
    for (int cls = 0; cls < 256; ++cls)
        for (int code : {0, 10, 65, 126, 255}) m.body.push_back(W(static_cast<uint8_t>(code), static_cast<uint8_t>(cls)));
    seed("every_class", m.Build());
    m = base;
    // Words are two bytes long, so a single byte after them leaves half a word.
    m.tail = "\x41";
    seed("odd_trailing_byte", m.Build());
    m.endWord = false;
    // Cleared because m still carries the odd byte; the missing end word is then the one
    // difference from base.
    m.tail.clear();
    seed("no_end_word", m.Build());

    // The cuts run from an empty file up to one that lacks just its last byte.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{15}, size_t{16}, size_t{20}, size_t{26},
                       size_t{31}, size_t{40}, size_t{56}, size_t{60}, plain.size() - 1})
        seed("truncated_at_" + std::to_string(cut), Truncated(plain, cut));

    // From here single fields are overwritten in the finished bytes. Each seed starts again from
    // plain, so a reader meets one wrong field at a time.
    std::string s = plain;
    // So close to the top of 32 bits that adding 16 gives 0; a bounds check that adds first would
    // let it pass.
    PutU32(s, layout::kBodyPointer, 0xFFFFFFF0u);
    seed("body_pointer_past_end", s);
    s = plain;
    PutU32(s, layout::kBodyPointer, 3);
    seed("body_pointer_inside_prefix", s);
    s = plain;
    PutU32(s, layout::kFirstEntryPosition, 1000000);
    seed("packet_position_past_end", s);
    s = plain;
    // In 32 bits, position plus this length comes out one below the position, which looks like an
    // end inside the file.
    PutU32(s, layout::kFirstEntryLength, 0xFFFFFFFFu);
    seed("packet_length_huge", s);
    s = plain;
    PutU32(s, layout::kFirstEntryLength, 0);
    seed("packet_length_zero", s);
    s = plain;
    // The largest signed 32-bit value: one more turns negative where positions are held as int.
    PutU32(s, layout::kFirstBlockNext, 0x7FFFFFFF);
    seed("next_block_past_end", s);
    s = plain;
    PutU32(s, layout::kFirstBlockNext, 17);
    seed("next_block_overlapping", s);
    // None, one, and far more entries than this short file has bytes for.
    for (uint16_t count : {uint16_t{0}, uint16_t{1}, uint16_t{0xFFFF}}) {
        s = plain;
        PutU16(s, layout::kFirstBlockEntryCount, count);
        seed("entry_count_" + std::to_string(count), s);
    }
    s = plain;
    // WordPerfect files begin with the byte 0xFF and "WPC"; this spoils the "W".
    s[1] = 'X';
    seed("wrong_identifier", s);
    seed("text_file", "Not a macro at all.\r\n");
    seed("prefix_only", Truncated(plain, 16));
    return seeds;
}

// A 17-line configuration file with the given lines (the rest empty).
std::string ConfigLines(const std::vector<std::string_view>& lines) {
    std::string text;
    // Entries past the seventeenth are dropped, so this function cannot produce a file of the
    // wrong length.
    for (size_t i = 0; i < 17; ++i) text += std::string(i < lines.size() ? lines[i] : "") + "\r\n";
    return text;
}

// A tar archive (ustar) of the members, a name ending in "/" a folder; a
// declared size, when given, replaces the true one in the header.
struct TarMember {
    std::string name;
    std::string bytes;
    // The largest value means that no size was given and Tar() takes bytes.size().
    uint64_t declaredSize = UINT64_MAX;
};

std::string Tar(const std::vector<TarMember>& members) {
    std::string out;
    for (const TarMember& m : members) {
        // Starting from NUL bytes leaves the fields not written below empty, such as the link name
        // and the owner names.
        std::string h(512, '\0');
        const bool folder = !m.name.empty() && m.name.back() == '/';
        // The name field holds 100 bytes; a longer name is cut there, and one of exactly 100 has
        // no closing NUL.
        m.name.copy(h.data(), std::min<size_t>(m.name.size(), 100));
        // Writes width - 1 octal digits with leading zeros and a NUL: mode 0644 in a field of 8
        // becomes "0000644".
        const auto octal = [&](size_t at, size_t width, unsigned long long value) {
            std::snprintf(h.data() + at, width, "%0*llo", static_cast<int>(width - 1), value);
        };
        octal(100, 8, folder ? 0755 : 0644);
        octal(108, 8, 0);
        octal(116, 8, 0);
        octal(124, 12, m.declaredSize != UINT64_MAX ? m.declaredSize : m.bytes.size());
        // A fixed time instead of the clock, so that the archive bytes are the same on every run.
        octal(136, 12, 744000000);
        // The checksum is defined with its own field read as eight blanks, so they must be in
        // place before the sum is taken.
        h.replace(148, 8, 8, ' ');
        h[156] = folder ? '5' : '0';
        // Split in two literals because "\000" would be read as a single octal escape. The length
        // is given since the text holds a NUL.
        h.replace(257, 8, "ustar\0" "00", 8);
        unsigned sum = 0;
        // Summed as unsigned bytes, since a plain char may be negative; all the other fields have
        // to be written by now.
        for (const char c : h) sum += static_cast<unsigned char>(c);
        // Six digits and a NUL fill seven of the eight bytes, and the last keeps its blank. The
        // highest possible sum, 512 * 255 = 130,560, fits six octal digits.
        std::snprintf(h.data() + 148, 7, "%06o", sum);
        // Members are filled up to whole blocks of 512: 700 bytes get 324 more. The outer
        // remainder keeps a size that already fits from gaining an empty block. The padding goes
        // by the true size, not the declared one.
        out += h + m.bytes + std::string((512 - m.bytes.size() % 512) % 512, '\0');
    }
    // Two blocks of NUL bytes mark the end of a tar archive.
    return out + std::string(1024, '\0');
}

// Seeds of the archive reader: folders, hostile names and a lying size.
void WriteArchiveSeeds(const std::filesystem::path& dir) {
    MacroBuilder m;
    m.descriptions = {"Seed macro"};
    m.body = T("Hi") + E();
    const std::string macro = m.Build();
    // MACROS/ has an entry of its own, while the folders of DEEP/ER/C.WPM appear in that name
    // alone.
    Put(dir / "collection", Tar({{"MACROS/", ""}, {"MACROS/A.WPM", macro}, {"B.WPM", macro}, {"DEEP/ER/C.WPM", macro}}));
    // A name that climbs out of the folder, an absolute one and one with a control character,
    // followed by an ordinary member.
    Put(dir / "hostile", Tar({{"../UP.WPM", macro}, {"/ABS.WPM", macro}, {"CTRL\x1B.WPM", macro}, {"OK.WPM", macro}}));
    // The header declares far more bytes than the archive holds.
    Put(dir / "lying_size", Tar({{"BIG.WPM", macro, 07777777777ULL}}));
    // "A" comes first as a file and then as the folder of another member, and B.WPM is there
    // twice.
    Put(dir / "file_then_folder", Tar({{"A", macro}, {"A/B.WPM", macro}, {"B.WPM", macro}, {"B.WPM", macro}}));
}

// Seeds of the readers that take no macro file.
void WriteOtherSeeds(const std::filesystem::path& dir) {
    WriteArchiveSeeds(dir / "archive");
    const std::filesystem::path config = dir / "config";
    Put(config / "defaults", ConfigLines({"60", "", "ED.EXE", "", "", "2", "2", "1", "1", "1", "1", "1", "1",
                                          "0", "3", "1", "1"}));
    Put(config / "every_last", ConfigLines({"255", "C:\\LISTINGS", "VI", "/usr/bin", "-R", "0", "6", "0", "0",
                                            "0", "0", "0", "0", "1", "6", "3", "2"}));
    // Negative, too large, blank and non-numeric entries, still on the full 17 lines.
    Put(config / "out_of_range", ConfigLines({"-5", "  blanks  ", "", "", "", "999", "7", "2", "x", "", "", "",
                                              "", "", "0", "4", "3"}));
    // Written out by hand, since ConfigLines() would add CR LF and fill the file up to 17 lines.
    Put(config / "lf_only_short", "60\nD:\\OUT\n");
    Put(config / "empty", "");

    const std::filesystem::path help = dir / "help";
    // The reference to topic 1 can be followed, the one to 7 leads nowhere. A doubled brace, a
    // tab, a line to be broken and blank lines at the end are the other cases.
    Put(help / "small", "QUILLERY HELP 1\n# a comment\n@@topic 0 Topic Index\nSee {1:one} and {7:missing}.\n"
                        "@@topic 1 One\n\tTabbed {{literal} and {0:back to the index}\n"
                        "A line long enough to be broken at a blank somewhere past the width of the window, "
                        "with {0:a reference near the end}\n\n\n");
    Put(help / "crlf", "QUILLERY HELP 1\r\n@@topic 3 Three\r\nText\r\n");
    // The signature is right, but "@@bad" is no topic line.
    Put(help / "damaged", "QUILLERY HELP 1\n@@topic 2 Two\n@@bad\n");
    Put(help / "no_signature", "@@topic 0 Index\n");

    // Key events: a kind byte (0 function key, 1 character, 2 Alt) and a 32-bit value.
    const std::filesystem::path keys = dir / "keys";
    // Five bytes per event, with the low byte of the value first: event(1, 0x2591) is 01 91 25 00
    // 00.
    auto event = [](uint8_t kind, uint32_t value) {
        std::string e(1, static_cast<char>(kind));
        for (int i = 0; i < 4; ++i) e += static_cast<char>((value >> (8 * i)) & 0xFF);
        return e;
    };
    // A letter, two control characters, two characters beyond ASCII, one that needs more than 16
    // bits, and zero.
    Put(keys / "characters", event(1, 'a') + event(1, 13) + event(1, 27) + event(1, 0xE9) + event(1, 0x2591) +
                                 event(1, 0x1F600) + event(1, 0));
    Put(keys / "alt", event(2, 'x') + event(2, 'Q') + event(2, '0') + event(2, '9') + event(2, '-'));
    Put(keys / "function", event(0, 0403) + event(0, 0410) + event(0, 0514) + event(0, 0x7FFFFFFF));

    // A typed DOS path, a NUL, a host path.
    const std::filesystem::path paths = dir / "paths";
    // The s suffix matters: as a plain C string the literal would end at the NUL and the host path
    // would be lost.
    Put(paths / "plain", "C:\\MACROS\\X.WPM\0/tmp/macros/x.wpm"s);
    Put(paths / "dots", "..\\.\\A\\..\\B.\0/tmp/../tmp/./a b"s);
    Put(paths / "relative", "D:NAME.EXT\0relative/path"s);
    Put(paths / "wild", "*.W?M\0LONG NAME.WPM"s);
}

void WriteSeeds(const std::filesystem::path& dir) {
    // One set of macros serves five targets; those that expect more than a macro get the extra
    // bytes before or after it.
    for (const Seed& seed : MacroSeeds()) {
        Put(dir / "describe" / seed.name, seed.bytes);
        Put(dir / "list" / seed.name, seed.bytes);
        // The compiler takes a macro, lists it and compiles the listing back.
        Put(dir / "compile" / seed.name, seed.bytes);
        // The viewer's input ends in keys and their count (and the dot-for-space bit).
        Put(dir / "viewer" / seed.name, seed.bytes + "\x03\x01\x03\x02\x00\x01\x85"s);
        // The rewrite's input starts with the fault (none) and the new text.
        Put(dir / "rewrite" / seed.name, "\x00\x00\x08"s + "New text" + seed.bytes);
    }
    // A rewritable macro with a fault in each kind of host call.
    MacroBuilder m;
    m.descriptions = {"Seed macro"};
    m.body = T("Hi") + E();
    // Six kinds with a first and a second call make twelve files, fault_0_1 to fault_5_2. The
    // third byte, 5, is the length of "Fault", just as the 8 above is that of "New text".
    for (uint8_t kind = 0; kind < 6; ++kind)
        for (uint8_t nth : {uint8_t{1}, uint8_t{2}})
            Put(dir / "rewrite" / ("fault_" + std::to_string(kind) + "_" + std::to_string(nth)),
                std::string{static_cast<char>(kind), static_cast<char>(nth), 5} + "Fault" + m.Build());
    WriteOtherSeeds(dir);
}

// Exit code 2 is for a wrong command line, while main() returns 1 when writing fails.
int Usage() {
    std::fprintf(stderr, "usage: make_samples DIR\n       make_samples --seeds DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool seeds = !args.empty() && args[0] == "--seeds";
    // The count is tested first, so args[0] is not read when there are no arguments. "--seeds"
    // without a directory has one argument instead of two and ends here, as does any other single
    // argument with a leading dash.
    if (args.size() != (seeds ? 2u : 1u) || (!seeds && args[0].starts_with("-"))) return Usage();
    // Files written before an exception stay where they are; running the program again replaces
    // them.
    try {
        const std::filesystem::path dir = args.back();
        std::filesystem::create_directories(dir);
        if (seeds)
            WriteSeeds(dir);
        else
            WriteSamples(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_samples: %s\n", e.what());
        return 1;
    }
    return 0;
}
