// 8.3 names for host entries: validity, generated aliases and their lookup.
#include "dos/short_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// The table marks the edges of the 8.3 form: a base of one to eight characters, at most one dot,
// and one to three characters after it. ABCDEFGH.IJK is the longest name that passes; a ninth base
// letter or a fourth extension letter fails, as do .bashrc with its empty base and TRAIL. with
// nothing behind its dot. Blanks, plus signs, brackets and bytes outside ASCII are refused too.
TEST(ShortNames, ValidityFollowsDosRulesWhateverTheCase) {
    const std::pair<std::string, bool> cases[] = {
        {"LETTER.WPM", true},   {"letter.wpm", true},  {"A", true},          {"ABCDEFGH.IJK", true},
        {"W&O^~1.WPM", true},   {"ABCDEFGHI.WPM", false}, {"A.WPMX", false}, {"A.B.C", false},
        {"MY FILE.WPM", false}, {".bashrc", false},    {"TRAIL.", false},    {"", false},
        {"A+B.WPM", false},     {"A[1].WPM", false},   {"CAF\xC3\x89.WPM", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(detail::IsValidShortName(name), valid) << name;
}

TEST(ShortNames, AliasKeepsRecognisableLettersAndIsItselfAValidName) {
    const std::string alias = detail::AliasCandidate("long name letter.wpm", 0);
    // The alias is laid out as four letters, a tilde, a three-character code and the extension:
    // LONG at 0 to 3, the tilde at 4, the code at 5 to 7, and .WPM from index 8. The code itself
    // is not pinned down here.
    EXPECT_EQ(alias.substr(0, 5), "LONG~");
    EXPECT_EQ(alias.substr(8), ".WPM");
    EXPECT_TRUE(detail::IsValidShortName(alias));
    EXPECT_EQ(detail::AliasCandidate("long name letter.wpm", 0), alias);  // a function of the name
    // The second argument is the probe number. Another probe has to give another code, or two
    // names that collide could not be told apart.
    EXPECT_NE(detail::AliasCandidate("long name letter.wpm", 1), alias);
    for (const std::string name : {".profile", "\xE6\x97\xA5\xE6\x9C\xAC.wpm", "a.b.c.d", "x~y~z.backup"})
        EXPECT_TRUE(detail::IsValidShortName(detail::AliasCandidate(name, 0))) << name;
}

// The alias lookup that works out one family of names agrees with the
// naming of the whole directory: probes past colliding codes, real names
// shaped like aliases, names equal but for case, odd names.
TEST(ShortNames, AliasOwnerAgreesWithTheWholeDirectory) {
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) names.push_back("Long Name " + std::to_string(i) + ".wpm");
    // Two long names whose first codes collide.
    std::map<std::string, std::string> byFirstCode;
    // The loop needs no upper bound: a family has 36 * 36 * 36 = 46656 codes, so a repeat turns up
    // by the 46657th name at the latest. On a repeat emplace keeps the earlier entry, so
    // at->second is the older name of the pair.
    for (int i = 1000;; ++i) {
        const std::string name = "Long Name " + std::to_string(i) + ".wpm";
        const auto [at, fresh] = byFirstCode.emplace(detail::AliasCandidate(name, 0), name);
        if (fresh) continue;
        names.push_back(at->second);
        names.push_back(name);
        break;
    }
    for (const std::string name : {"long name 7.wpm", "LONG NAME 7.WPM", "LETTER.WPM", "letter.wpm", "Letter.wpm",
                                   "x~y~z.backup", ".profile", "a.b.c", "\xE6\x97\xA5.wpm", "NOEXT LONG", "noext~1"})
        names.push_back(name);
    // Real names that take an alias the long names would get.
    for (int i : {3, 11, 50}) names.push_back(detail::AliasCandidate("Long Name " + std::to_string(i) + ".wpm", 0));
    names.push_back(detail::UpperAscii(detail::AliasCandidate(".profile", 0)));
    // Long Name 12.wpm finds its first alias held by a real file that differs from it only in
    // case, which must block it just the same.
    std::string lower = detail::AliasCandidate("Long Name 12.wpm", 0);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(lower);
    std::reverse(names.begin(), names.end());  // as a directory gives them: not sorted

    const std::vector<detail::NameEntry> entries = detail::NamedEntries(names);
    std::set<std::string> candidates;
    size_t probed = 0;
    for (const detail::NameEntry& e : entries) {
        // Three probes per host name yield aliases in use as well as ones that no entry got, so
        // wrong hits show up along with misses.
        for (uint32_t probe = 0; probe < 3; ++probe) candidates.insert(detail::AliasCandidate(e.host, probe));
        // An alias other than probe 0 means the name had to move on. Long Name 3.wpm is one such
        // case, since its first alias was added above as a real file.
        if (e.dos != e.host && e.dos != detail::AliasCandidate(e.host, 0)) ++probed;
    }
    EXPECT_GE(probed, 5u);  // collisions took the later names past their first code
    for (const std::string& candidate : candidates) {
        // The expected owner comes from a plain scan of the full naming. Entries listed under
        // their own host name are left out: a real short name is not an alias, so the lookup must
        // find no owner for it.
        std::string expected = "<none>";
        for (const detail::NameEntry& e : entries)
            if (e.dos != e.host && e.dos == candidate) expected = e.host;
        std::string found = "<none>";
        // Resetting on failure keeps the comparison independent of whatever the call leaves in
        // found, including the result of an earlier round.
        if (!detail::AliasOwner(names, candidate, found)) found = "<none>";
        EXPECT_EQ(found, expected) << candidate;
        std::string lowerCandidate = candidate;
        for (char& c : lowerCandidate) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!detail::AliasOwner(names, lowerCandidate, found)) found = "<none>";
        EXPECT_EQ(found, expected) << lowerCandidate;
    }
    std::string found;
    // The directory is full of LONG aliases, yet these must miss because their shape is wrong: no
    // code, a code of two characters, a bare dot, a four-letter extension, or six letters before
    // the tilde.
    for (const std::string odd : {"", "~", "LONG~", "LONG~AB", "LONG~ABC.", "LONG~ABC.WPMX", "LONGER~ABC.WPM"})
        EXPECT_FALSE(detail::AliasOwner(names, odd, found)) << odd;
}

// A family has 36^3 aliases: the names past them are left without one
// instead of being probed for ever, and the others stay unique.
TEST(ShortNames, AFamilyWithoutAliasesLeftLeavesTheRestOut) {
    constexpr size_t kAliases = 36 * 36 * 36;
    std::vector<std::string> names;
    // Starting at 1000000 keeps the numbers at seven digits. The names share their first four
    // letters and their extension, so they all compete for the same ENTR aliases.
    for (size_t i = 0; i < kAliases + 3; ++i) names.push_back("entry-" + std::to_string(1000000 + i) + ".txt");
    names.push_back("ENTR~000.TXT");  // a real name in the way of one alias
    const std::vector<detail::NameEntry> entries = detail::NamedEntries(names);
    ASSERT_EQ(entries.size(), names.size());
    std::set<std::string> seen;
    size_t without = 0;
    for (const detail::NameEntry& e : entries) {
        if (e.dos.empty()) {
            ++without;
            continue;
        }
        EXPECT_TRUE(seen.insert(e.dos).second) << e.dos;
    }
    // There are 46656 + 3 = 46659 long names, and the real file leaves 46655 aliases for them, so
    // four go without. They stay in the result with an empty dos field, which is why the sizes
    // match above.
    EXPECT_EQ(without, 4u);
    // The alias of the last name to get one still leads back to it.
    const auto last = std::find_if(entries.rbegin(), entries.rend(),
                                   [](const detail::NameEntry& e) { return !e.dos.empty() && e.dos != e.host; });
    ASSERT_NE(last, entries.rend());
    std::string owner;
    EXPECT_TRUE(detail::AliasOwner(names, last->dos, owner));
    EXPECT_EQ(owner, last->host);
}

class Aliases : public DosTest {
protected:
    std::vector<std::string> Listed(const std::string& mask = "C:\\*.*") {
        std::vector<std::string> names;
        SearchRec rec;
        // Any error ends the listing, so a mask that matches nothing gives an empty vector.
        for (uint16_t err = FindFirst(mask, 0x3F, rec); err == kOk; err = FindNext(rec)) names.push_back(rec.name);
        return names;
    }
};

TEST_F(Aliases, LongNamesAreListedUnderAliasesThatOpenTheRightFile) {
    Write("Long Name Letter.wpm", "letter");
    Write("Long Name Memo.wpm", "memo");
    Write("SHORT.WPM", "short");
    const auto names = Listed();
    ASSERT_EQ(names.size(), 3u);
    std::set<std::string> seen;
    for (const std::string& name : names) {
        EXPECT_TRUE(detail::IsValidShortName(name)) << name;
        seen.insert(detail::UpperAscii(name));
    }
    EXPECT_EQ(seen.size(), 3u);
    // The indexes rely on the listing following the host names, Letter before Memo before SHORT;
    // the codes in the aliases do not decide the order.
    EXPECT_EQ(ReadDos("C:\\" + names[0]), "letter");
    EXPECT_EQ(ReadDos("C:\\" + names[1]), "memo");
    EXPECT_EQ(ReadDos("C:\\" + detail::UpperAscii(names[1])), "memo");
    EXPECT_EQ(names[2], "SHORT.WPM");
    EXPECT_EQ(ReadDos("C:\\SHORT.WPM"), "short");
}

TEST_F(Aliases, AnAliasDoesNotMoveWhenOtherFilesComeAndGo) {
    Write("Long Name Memo.wpm", "memo");
    const std::string before = Listed()[0];
    Write("Long Name Aardvark.wpm");
    Write("long name memo.wpm");  // same letters, other case: a different file
    // The alias is searched for and not expected at index 0, because the new files may be listed
    // ahead of it.
    std::vector<std::string> after = Listed();
    EXPECT_NE(std::find(after.begin(), after.end(), before), after.end());
    EXPECT_EQ(ReadDos("C:\\" + before), "memo");
}

TEST_F(Aliases, AnAliasNeverTakesTheNameOfARealFile) {
    const std::string first = detail::AliasCandidate("My Macro.wpm", 0);
    Write("My Macro.wpm", "long one");
    Write(detail::UpperAscii(first), "real short one");
    const auto names = Listed();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(ReadDos("C:\\" + first), "real short one");
    // The test does not depend on which of the two files is listed first.
    const std::string other = names[0] == first ? names[1] : names[0];
    EXPECT_EQ(other, detail::AliasCandidate("My Macro.wpm", 1));
    EXPECT_EQ(ReadDos("C:\\" + other), "long one");
}

TEST_F(Aliases, NamesEqualButForCaseGetOneNameEach) {
    Write("LETTER.WPM", "upper");
    Write("letter.wpm", "lower");
    const auto names = Listed();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "LETTER.WPM");
    // Compared in upper case because DOS ignores case: an alias that merely spelled LETTER.WPM in
    // other letters would still clash.
    EXPECT_NE(detail::UpperAscii(names[1]), "LETTER.WPM");
    // The list shows names in upper case; each still reaches its own file.
    EXPECT_EQ(ReadDos("C:\\" + detail::UpperAscii(names[0])), "upper");
    EXPECT_EQ(ReadDos("C:\\" + detail::UpperAscii(names[1])), "lower");
}

TEST_F(Aliases, DirectoriesWithLongNamesCanBeEntered) {
    MakeDir("Old Macros");
    Write("Old Macros/A.WPM", "inside");
    const auto names = Listed();
    ASSERT_EQ(names.size(), 1u);
    ASSERT_EQ(ChangeDirectory("C:\\" + names[0]), kOk);
    std::string dir;
    ASSERT_EQ(GetCurrentDirectory(0, dir), kOk);
    // The current directory is reported under the alias, and the host path below maps to the same
    // spelling, so both directions agree.
    EXPECT_EQ(dir, "C:\\" + names[0]);
    EXPECT_EQ(ReadDos("A.WPM"), "inside");
    std::string dos;
    ASSERT_EQ(FromHostPath(OnC("Old Macros/A.WPM"), dos), kOk);
    EXPECT_EQ(dos, "C:\\" + names[0] + "\\A.WPM");
}

}  // namespace
}  // namespace quillery::test
