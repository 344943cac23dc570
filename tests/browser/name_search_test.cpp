// The list's incremental name search: where it finds, and every way it ends.
#include <gtest/gtest.h>
#include <optional>

#include "browser_fixture.h"
#include "ui/fake_terminal.h"

namespace quillery::test {
namespace {

using ui::CharKey;
using ui::Key;

// What F3 (help, the search goes on) sees of the search.
struct Probe {
    bool active;
    std::string text;
    // Counted from 1, like the indexes given to SetCursorIndex.
    uint16_t cursor;
    bool operator==(const Probe&) const = default;
};

// GoogleTest uses this operator to print the probes of a failed comparison in readable form.
std::ostream& operator<<(std::ostream& os, const Probe& p) {
    return os << "{" << p.active << ", \"" << p.text << "\", " << p.cursor << "}";
}

class NameSearchTest : public BrowserTest {};

TEST_F(NameSearchTest, FindsFromTheCursorEntryAndEndsAsTheKeysSay) {
    MakeDir("MACROS");
    Macro("MACROS/AB.WPM", "Quick");
    // The description has 19 letters and its sixteenth is P. In the last case the typed p would
    // therefore still match, so only the limit of fifteen can end the search there.
    Macro("MACROS/ABC.WPM", "ABCDEFGHIJKLMNOPQRS");
    Macro("MACROS/B.WPM", "");
    const Key kProbe = ui::kbF3;
    struct Case {
        const char* name;
        DisplayMode mode;
        uint16_t start;
        std::vector<Key> keys;
        // What each F3 among the keys must see, in order; a case without F3 expects none.
        std::vector<Probe> probes;
        ui::PickCommand command;
        // The number registered with the command key that ended the turn, or 0 when the turn ended
        // another way.
        uint16_t user;
        // How often the search-end callback runs. It is 1 throughout, also where a single key both
        // ends the search and leaves the list.
        int ends;
    };
    // Entries by name: ".", "..", AB.WPM, ABC.WPM, B.WPM.
    const Case cases[] = {
        {"each character extends the text; the cursor entry itself counts", DisplayMode::Short, 1,
         {CharKey('a'), kProbe, CharKey('b'), kProbe, ui::kbEsc},
         {{true, "A", 3}, {true, "AB", 3}}, ui::PickCommand::Leave, 0, 1},
        {"the search starts at the cursor entry, not at the top", DisplayMode::Short, 4,
         {CharKey('a'), kProbe, ui::kbEsc}, {{true, "A", 4}}, ui::PickCommand::Leave, 0, 1},
        {"from the cursor on, wrapping to the first entry", DisplayMode::Short, 5,
         {CharKey('A'), kProbe, ui::kbEsc}, {{true, "A", 3}}, ui::PickCommand::Leave, 0, 1},
        {"a character that matches nothing ends it and is used up", DisplayMode::Short, 1,
         {CharKey('b'), kProbe, CharKey('a'), kProbe, ui::kbEsc},
         {{true, "B", 5}, {false, "", 5}}, ui::PickCommand::Leave, 0, 1},
        {"a key that is not a character ends it and does nothing else", DisplayMode::Short, 1,
         {CharKey('a'), ui::kbTab, kProbe, CharKey('a')}, {{false, "", 3}}, ui::PickCommand::Character, 0, 1},
        {"Down ends it, then moves", DisplayMode::Short, 1,
         {CharKey('a'), ui::kbDown, kProbe, ui::kbEsc}, {{false, "", 4}}, ui::PickCommand::Leave, 0, 1},
        {"Enter ends it, then selects", DisplayMode::Short, 1,
         {CharKey('a'), ui::kbEnter}, {}, ui::PickCommand::Select, 0, 1},
        {"a command key ends it, then ends the turn with its command", DisplayMode::Short, 1,
         {CharKey('a'), CharKey('*')}, {}, ui::PickCommand::User, 200, 1},
        {"Esc ends it, then leaves", DisplayMode::Short, 1,
         {CharKey('a'), ui::kbEsc}, {}, ui::PickCommand::Leave, 0, 1},
        {"Long: descriptions first, names where there is none", DisplayMode::Long, 1,
         {CharKey('q'), kProbe, ui::kbEsc}, {{true, "Q", 3}}, ui::PickCommand::Leave, 0, 1},
        {"Long: A finds the description, not the name AB", DisplayMode::Long, 1,
         {CharKey('a'), kProbe, ui::kbEsc}, {{true, "A", 4}}, ui::PickCommand::Leave, 0, 1},
        {"Long: B finds the entry without a description by its name", DisplayMode::Long, 1,
         {CharKey('b'), kProbe, ui::kbEsc}, {{true, "B", 5}}, ui::PickCommand::Leave, 0, 1},
        {"fifteen characters at most: the sixteenth ends it", DisplayMode::Long, 1,
         {CharKey('a'), CharKey('b'), CharKey('c'), CharKey('d'), CharKey('e'), CharKey('f'), CharKey('g'),
          CharKey('h'), CharKey('i'), CharKey('j'), CharKey('k'), CharKey('l'), CharKey('m'), CharKey('n'),
          CharKey('o'), kProbe, CharKey('p'), kProbe, ui::kbEsc},
         {{true, "ABCDEFGHIJKLMNO", 4}, {false, "", 4}}, ui::PickCommand::Leave, 0, 1},
    };
    for (const Case& c : cases) {
        ui::FakeTerminalScope scope;
        MacroDirList& list = NewList("C:\\MACROS\\*.*", c.mode);
        // A registered command key is taken as a command even during a search, so the * is never
        // added to the search text.
        ASSERT_TRUE(list.AddCommandKey(CharKey('*'), 200));
        list.Refresh();
        // The cursor has to be placed before the search starts, because the search looks from the
        // cursor entry onward.
        list.SetCursorIndex(c.start);
        std::vector<Probe> probes;
        int ends = 0;
        // The callback runs inside Process, the only time the search can be watched while it is
        // still active.
        list.SetHelpProc([&] { probes.push_back({list.NameSearchActive(), list.SearchText(), list.CurrentIndex()}); });
        list.SetSearchEndProc([&] { ++ends; });
        list.StartNameSearch();
        // All keys are queued before Process is called, since it reads them until one ends the
        // turn.
        for (Key k : c.keys) scope.terminal().Script(k);
        const ui::PickResult result = list.Process();
        EXPECT_EQ(result.command, c.command) << c.name;
        EXPECT_EQ(result.user, c.user) << c.name;
        EXPECT_EQ(probes, c.probes) << c.name;
        EXPECT_EQ(ends, c.ends) << c.name;
        // Whichever way the turn ended, no search state may be left over for the next one.
        EXPECT_FALSE(list.NameSearchActive()) << c.name;
        EXPECT_EQ(list.SearchText(), "") << c.name;
    }
}

}  // namespace
}  // namespace quillery::test
