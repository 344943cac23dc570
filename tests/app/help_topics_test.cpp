// The help we ship read against the program: each key a key table of a topic
// names does what its line says (the list keys, text entry), the help
// window's keys do what the index says, and the variables, commands and
// options a topic names are the ones the program has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "browser/browser_fixture.h"
#include "cli/cli_main.h"
#include "frame/dialogs.h"
#include "frame/screen_recorder.h"
#include "ui/help_file.h"
#include "ui/help_viewer.h"
#include "ui/keys.h"
#include "frame/help_file_read.h"

namespace quillery::test {
namespace {

using ui::Key;

// Holds the shipped help text to what the program does. Helpers turn a topic into one string of
// prose or a map from key name to description. For topics 7 and 17 each key is paired with its
// expected words and effect, the help table must match that list in both directions, and the key
// is then played on a fake terminal. Topic 0 is tried in a help window, while topics 14 and 18 are
// compared with the names quoted in the sources and with the usage text.
const std::string kHelpPath = std::string(QUILLERY_SOURCE_DIR) + "/data/QUILLERY.HLP";

const ui::HelpTopic& Topic(uint16_t number) {
    // Read once, on the first call, and shared by the later ones; the state is still checked at
    // each call, so an unreadable file fails every test that asks for a topic.
    static const ui::HelpFile file = ReadHelpFile(kHelpPath);
    EXPECT_EQ(file.state, ui::HelpFileState::Ok);
    static const ui::HelpTopic none;
    const auto it = file.topics.find(number);
    EXPECT_NE(it, file.topics.end()) << "topic " << number;
    return it == file.topics.end() ? none : it->second;
}

// The whole text of a topic, its lines joined by blanks.
std::string Prose(uint16_t number) {
    std::string text;
    for (const ui::HelpLine& line : Topic(number).lines) {
        // Dropping the indent lets a sentence wrapped over two lines be found as one string with
        // single blanks; lines that are blank throughout add nothing.
        const size_t first = line.text.find_first_not_of(' ');
        if (first != std::string::npos) text += (text.empty() ? "" : " ") + line.text.substr(first);
    }
    return text;
}

bool IsUpperName(char c) { return (c >= 'A' && c <= 'Z') || c == '_'; }

// Each word of text that starts with lead and goes on with characters that
// keep, lead included.
std::vector<std::string> WordsStarting(const std::string& text, const std::string& lead, bool (*keep)(char)) {
    std::vector<std::string> words;
    // Resuming one character after the last start, not after the word's end, also finds a lead
    // inside a word: with "--" and a keep that accepts hyphens, "--a--b" gives "--a--b" and "--b".
    for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
        size_t end = at + lead.size();
        while (end < text.size() && keep(text[end])) ++end;
        // A lead with nothing kept after it, such as a bare "--", is not a word.
        if (end > at + lead.size()) words.push_back(text.substr(at, end - at));
    }
    return words;
}

// The rows of a key table: "  Keys<two blanks or more>what they do", keys
// separated by ", ". A row's keys go by their names.
std::map<std::string, std::string> KeyTable(uint16_t number) {
    std::map<std::string, std::string> rows;
    for (const ui::HelpLine& line : Topic(number).lines) {
        const std::string& text = line.text;
        // A row is indented by exactly two blanks; deeper lines are skipped. The size test must
        // come before text[2] is looked at.
        if (!text.starts_with("  ") || text.size() < 3 || text[2] == ' ') continue;
        // The search starts past the indent, which is itself two blanks. Single blanks do not end
        // the keys, so "Ctrl-Q Ctrl-R" stays one name.
        const size_t gap = text.find("  ", 2);
        if (gap == std::string::npos) continue;
        const size_t what = text.find_first_not_of(' ', gap);
        if (what == std::string::npos) continue;
        std::stringstream keys(text.substr(2, gap - 2));
        for (std::string key; std::getline(keys, key, ',');) {
            const size_t first = key.find_first_not_of(' ');
            // "  Up, Ctrl-E  the entry above" becomes two entries with the same description; a key
            // named in two rows keeps the later one.
            rows[key.substr(first)] = text.substr(what);
        }
    }
    return rows;
}

// The keys of a name as the tables write it ("Ctrl-Q Ctrl-R" is two keys).
std::vector<Key> KeysOf(const std::string& name) {
    static const std::map<std::string, Key> named = {
        {"Up", ui::kbUp},         {"Down", ui::kbDown},     {"Left", ui::kbLeft},
        {"Right", ui::kbRight},   {"PgUp", ui::kbPgUp},     {"PgDn", ui::kbPgDn},
        {"Home", ui::kbHome},     {"End", ui::kbEnd},       {"Enter", ui::kbEnter},
        {"Esc", ui::kbEsc},       {"F1", ui::kbF1},         {"Ins", ui::kbIns},
        {"Del", ui::kbDel},       {"Backspace", ui::kbBackspace},
        {"Ctrl-Left", Key{0, ui::scan::CtrlLeft}}, {"Ctrl-Right", Key{0, ui::scan::CtrlRight}},
    };
    std::vector<Key> keys;
    std::stringstream words(name);
    for (std::string word; words >> word;) {
        // The map is tried first, so Ctrl-Left and Ctrl-Right are found there. What remains must
        // be "Ctrl-" and one character, six in all, with the character at index 5.
        if (const auto it = named.find(word); it != named.end()) {
            keys.push_back(it->second);
        } else if (word.size() == 6 && word.starts_with("Ctrl-")) {
            keys.push_back(ui::CtrlKey(word[5]));
        } else {
            // Fails the test but carries on, so the other words of the name are still turned into
            // keys.
            ADD_FAILURE() << "a key the test does not know: " << word;
        }
    }
    return keys;
}

// Every key of the table is one the test checks, with the words it checks.
void ExpectTableIs(uint16_t number, const std::map<std::string, std::string>& checked) {
    const std::map<std::string, std::string> table = KeyTable(number);
    // This direction catches a key added to the help without a check, and a description that was
    // reworded.
    for (const auto& [key, what] : table) {
        const auto it = checked.find(key);
        if (it == checked.end()) {
            ADD_FAILURE() << "topic " << number << " names " << key << " (" << what << "), which no test checks";
        } else {
            EXPECT_EQ(what, it->second) << "topic " << number << ", key " << key;
        }
    }
    // The other direction: a key that is checked here but has gone from the help.
    for (const auto& [key, what] : checked) EXPECT_TRUE(table.count(key)) << "topic " << number << " lacks " << key;
}

class HelpTopics : public BrowserTest {};

// Topic 7: the list keys, in both displays.
TEST_F(HelpTopics, TheListKeysMoveAsTopic7Says) {
    // The middle of the 47 entries made below, so a window either way lands on 5 or 43. Neither is
    // clamped at an end, and paging cannot be mistaken for Home or End.
    const uint16_t kStart = 24;
    constexpr int kWindow = 19;  // rows 4-22
    struct Move {
        std::string what;
        int to;  // 0: the turn ends with select
    };
    std::map<std::string, Move> moves;
    for (const char* key : {"Up", "Ctrl-E", "Ctrl-W"}) moves[key] = {"the entry above", kStart - 1};
    for (const char* key : {"Down", "Ctrl-X", "Ctrl-Z"}) moves[key] = {"the entry below", kStart + 1};
    for (const char* key : {"Left", "Ctrl-S"}) moves[key] = {"the entry before", kStart - 1};
    for (const char* key : {"Right", "Ctrl-D"}) moves[key] = {"the entry after", kStart + 1};
    for (const char* key : {"PgUp", "Ctrl-R"}) moves[key] = {"one window up", kStart - kWindow};
    for (const char* key : {"PgDn", "Ctrl-C"}) moves[key] = {"one window down", kStart + kWindow};
    for (const char* key : {"Home", "Ctrl-Q Ctrl-R"}) moves[key] = {"the first entry", 1};
    // -1 stands for the last entry; the comparison at the end replaces it with the list's own
    // count.
    for (const char* key : {"End", "Ctrl-Q Ctrl-C"}) moves[key] = {"the last entry", -1};
    moves["Enter"] = {"enter the directory, or view the macro", 0};
    // Must leave the cursor where it was and not end the turn, so that F7 is still what ends it.
    moves["Ins"] = {"nothing", kStart};
    std::map<std::string, std::string> checked;
    for (const auto& [key, move] : moves) checked[key] = move.what;
    ExpectTableIs(7, checked);
    EXPECT_NE(Prose(7).find("Both displays show one entry to a row"), std::string::npos);

    MakeDir("M");
    for (int n = 1; n <= 45; ++n) Macro("M/M" + std::to_string(100 + n) + ".WPM");
    for (const DisplayMode mode : {DisplayMode::Short, DisplayMode::Long}) {
        MacroDirList& list = NewList("C:\\M\\*.*", mode);
        list.Refresh();
        // The start entry and the paging targets depend on this count, so the test stops here if
        // it is off.
        ASSERT_EQ(list.EntryCount(), 47);  // ".", ".." and the macros
        for (const auto& [key, move] : moves) {
            SCOPED_TRACE(std::string(mode == DisplayMode::Short ? "Short: " : "Long: ") + key);
            // A new terminal for each key, so that keys left unread by one case cannot reach the
            // next.
            ui::FakeTerminalScope scope;
            for (const Key k : KeysOf(key)) scope.terminal().Script(k);
            // Ends the turn after a key that only moves the cursor. Enter ends it first, with
            // Select, and leaves F7 unread.
            scope.terminal().Script(ui::kbF7);
            // The list is reused for all the keys of a layout, so each case must put the cursor
            // back.
            list.SetCursorIndex(kStart);
            const ui::PickResult result = list.Process();
            if (move.to == 0) {
                EXPECT_EQ(result.command, ui::PickCommand::Select);
                continue;
            }
            EXPECT_EQ(result.command, ui::PickCommand::Leave);
            EXPECT_EQ(list.CurrentIndex(), move.to < 0 ? list.EntryCount() : move.to);
        }
    }
}

// Topic 17: the keys of every text entry, on "one two" with the cursor at its end.
TEST_F(HelpTopics, TheTextEntryKeysEditAsTopic17Says) {
    struct Edit {
        std::string what;
        std::vector<Key> before;  // keys before the one the table names
        std::vector<Key> after;   // and after it, up to the end of the entry
        bool accepted;
        std::string text;
    };
    // Typed after a key, it shows where the cursor went: Left from the end of "one two" gives "one
    // twXo". Typed before Enter, Esc or F1, it shows whether the change is kept or dropped.
    const Key x = ui::CharKey('X');
    const Key enter = ui::kbEnter;
    // The cursor starts at the end, so keys that need text to their right begin with Home. After
    // Home and Ins, X replaces the "o" and gives "Xne two"; inserting would give "Xone two".
    const std::map<std::string, Edit> edits = {
        {"Enter", {"accept", {x}, {}, true, "one twoX"}},
        {"Esc", {"cancel (the old text stays)", {x}, {}, false, "one two"}},
        {"F1", {"cancel (the old text stays)", {x}, {}, false, "one two"}},
        {"Left", {"one character", {}, {x, enter}, true, "one twXo"}},
        {"Right", {"one character", {ui::kbHome}, {x, enter}, true, "oXne two"}},
        {"Ctrl-Left", {"one word", {}, {x, enter}, true, "one Xtwo"}},
        {"Ctrl-Right", {"one word", {ui::kbHome}, {x, enter}, true, "one Xtwo"}},
        {"Home", {"to the start or the end", {}, {x, enter}, true, "Xone two"}},
        {"End", {"to the start or the end", {ui::kbHome}, {x, enter}, true, "one twoX"}},
        {"Backspace", {"delete the character left of the cursor", {}, {enter}, true, "one tw"}},
        {"Del", {"delete the character under the cursor", {ui::kbHome}, {enter}, true, "ne two"}},
        {"Ctrl-Y", {"delete the whole entry", {}, {x, enter}, true, "X"}},
        {"Ins", {"insert (line cursor) or overtype (block cursor)", {ui::kbHome}, {x, enter}, true, "Xne two"}},
    };
    std::map<std::string, std::string> checked;
    for (const auto& [key, edit] : edits) checked[key] = edit.what;
    ExpectTableIs(17, checked);

    for (const auto& [key, edit] : edits) {
        SCOPED_TRACE(key);
        RecordingScope scope;
        for (const Key k : edit.before) scope.terminal().Script(k);
        for (const Key k : KeysOf(key)) scope.terminal().Script(k);
        for (const Key k : edit.after) scope.terminal().Script(k);
        std::string text = "one two";
        EXPECT_EQ(ReadPromptLine("Name: ", false, false, 40, text), edit.accepted);
        EXPECT_EQ(text, edit.text);
        // Keys left over would mean that the entry ended before its last scripted key.
        EXPECT_TRUE(scope.terminal().ScriptDone());
    }

    // Insert shows the line cursor, overtype the block.
    RecordingScope scope{ui::kbIns, ui::kbIns, ui::kbEnter};
    std::string text = "one two";
    ReadPromptLine("Name: ", false, false, 40, text);
    const auto& waits = scope.terminal().waits;
    // One wait for each scripted key: before the first Ins, after it, and after the second. The
    // test stops on another count, as the lines below index all three.
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_EQ(waits[0].GetCursorShape(), ui::CursorShape::Normal);
    EXPECT_EQ(waits[1].GetCursorShape(), ui::CursorShape::Block);
    EXPECT_EQ(waits[2].GetCursorShape(), ui::CursorShape::Normal);
}

// Topic 0: the keys of the help window, on the index itself. Its first lines
// with cross-references: {5}, {6} on one line, {11} on the next, {19} after.
TEST_F(HelpTopics, TheHelpKeysChooseAsTopic0Says) {
    // The sentences are looked for word for word, so rewording the index means changing them here,
    // and the cases below with them.
    const std::string prose = Prose(0);
    for (const char* sentence :
         {"Tab or Right chooses the next topic named in the text, Shift-Tab or Left the one before, and Enter opens it.",
          "Up and Down choose the first topic named on the line above or below, and scroll a line when none is in sight;",
          "F3 comes back to this index. F1, F7 or Esc leaves help."}) {
        EXPECT_NE(prose.find(sentence), std::string::npos) << sentence;
    }
    const Key shiftTab{0, 0x0F};
    // The topic counts only when the command is Topic; the other rows carry 0 as a filler.
    struct Case {
        std::vector<Key> keys;
        ui::HelpCommand command;
        uint16_t topic;
    };
    // The topic numbers follow the order of references in the index, so moving one there changes
    // these rows. Tab goes from 5 to 6 on the same line; Down from either goes to 11, the first on
    // the next line; Down twice and Up goes 11, 19, 11.
    const Case cases[] = {
        {{ui::kbEnter}, ui::HelpCommand::Topic, 5},  // the first is chosen when the topic opens
        {{ui::kbTab, ui::kbEnter}, ui::HelpCommand::Topic, 6},
        {{ui::kbRight, ui::kbEnter}, ui::HelpCommand::Topic, 6},
        {{ui::kbTab, shiftTab, ui::kbEnter}, ui::HelpCommand::Topic, 5},
        {{ui::kbTab, ui::kbLeft, ui::kbEnter}, ui::HelpCommand::Topic, 5},
        {{ui::kbDown, ui::kbEnter}, ui::HelpCommand::Topic, 11},  // the first on the line below
        {{ui::kbTab, ui::kbDown, ui::kbEnter}, ui::HelpCommand::Topic, 11},
        {{ui::kbDown, ui::kbDown, ui::kbEnter}, ui::HelpCommand::Topic, 19},
        {{ui::kbDown, ui::kbDown, ui::kbUp, ui::kbEnter}, ui::HelpCommand::Topic, 11},
        {{ui::kbF3}, ui::HelpCommand::Index, 0},
        {{ui::kbF1}, ui::HelpCommand::Leave, 0},
        {{ui::kbF7}, ui::HelpCommand::Leave, 0},
        {{ui::kbEsc}, ui::HelpCommand::Leave, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case of " << c.keys.size() << " keys, topic " << c.topic);
        ui::FakeTerminalScope scope;
        for (const Key k : c.keys) scope.terminal().Script(k);
        int status = 0;
        // Created anew for each case, so the choice starts at the first reference again.
        auto window = ui::HelpWindow::Create(kHelpPath, ReadHelpFile(kHelpPath), 2, 2, 24, 79, 0x17, 0x1F, 0x71, status);
        ASSERT_NE(window, nullptr);
        uint16_t topic = 0;
        EXPECT_EQ(window->Process(topic), c.command);
        if (c.command == ui::HelpCommand::Topic) {
            EXPECT_EQ(topic, c.topic);
        }
        // Shows that the last key gave the command and not an earlier one.
        EXPECT_TRUE(scope.terminal().ScriptDone());
    }
}

// Reads the source tree while the test runs, so the tree must still be at the path compiled in.
// Comments are included in the text as well as code.
std::string SourceText() {
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(QUILLERY_SOURCE_DIR) + "/src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream content;
        content << in.rdbuf();
        text += content.str();
    }
    return text;
}

// Topic 14: the variables it names are those the program reads.
TEST_F(HelpTopics, TheVariablesOfTopic14AreThoseTheProgramReads) {
    // A row names its variables first: "  NAME, NAME   what it is".
    std::set<std::string> named;
    for (const ui::HelpLine& line : Topic(14).lines) {
        const std::string& text = line.text;
        // Only rows that open with an upper-case name count; other lines of the topic are passed
        // over.
        if (!text.starts_with("  ") || text.size() < 3 || !IsUpperName(text[2])) continue;
        for (size_t at = 2;;) {
            size_t end = at;
            while (end < text.size() && IsUpperName(text[end])) ++end;
            named.insert(text.substr(at, end - at));
            // Just a comma and one blank lead to another name, so "  ONE, TWO   text" gives ONE
            // and TWO and stops at the blanks after TWO.
            if (text.compare(end, 2, ", ") != 0) break;
            at = end + 2;
        }
    }
    const std::string sources = SourceText();
    // The C library reads TZ for the program.
    for (const std::string& name : named) {
        if (name == "TZ") continue;
        // The quotes are part of the search, so a name that is only the tail of a longer one does
        // not pass. It proves that the literal is in the sources, not how it is used.
        EXPECT_NE(sources.find('"' + name + '"'), std::string::npos) << name << " is named but never read";
    }
    // The reverse check covers only names with this prefix; other variables that the program reads
    // need not be in the topic for the test to pass.
    for (const std::string& quoted : WordsStarting(sources, "\"QUILLERY_", IsUpperName)) {
        // Takes off the opening quote that was part of the lead.
        const std::string name = quoted.substr(1);
        EXPECT_TRUE(named.count(name)) << name << " is read but topic 14 does not name it";
    }
    // Where the configuration file is: per user for an installed program.
    EXPECT_NE(Prose(14).find("QUILLERY.CFG in $XDG_CONFIG_HOME/quillery (~/.config/quillery) for an installed program"),
              std::string::npos);
}

// Topic 18: the commands and options are those of the command line.
TEST_F(HelpTopics, TheCommandsAndOptionsOfTopic18AreThoseOfTheCommandLine) {
    const std::string usage = UsageText();
    const std::string prose = Prose(18);
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto commandsIn = [&](const std::string& text) {
        std::set<std::string> words;
        // 9 is the length of "quillery " with its blank. The word ends at the first character that
        // is not a lower-case letter, so a command holds letters only.
        for (const std::string& w : WordsStarting(text, "quillery ", lower)) words.insert(w.substr(9));
        return words;
    };
    const std::set<std::string> commands = commandsIn(usage);
    // Without this an empty result from the usage text would let the next loop pass with nothing
    // checked.
    ASSERT_GE(commands.size(), 5u);
    for (const std::string& word : commands) {
        // The blank after the word keeps a command from matching the beginning of a longer one.
        EXPECT_NE(prose.find("quillery " + word + " "), std::string::npos) << word << " is not in topic 18";
    }
    // Any lower-case word after "quillery " in the topic is taken for a command, so running prose
    // there must not put one after the program's name.
    for (const std::string& word : commandsIn(prose)) {
        // "X" serves as the command's argument; any action other than a usage error is accepted.
        EXPECT_NE(ParseCommandLine({word, "X"}).action, CliAction::UsageError) << word;
        EXPECT_TRUE(commands.count(word)) << word << " is in topic 18 but not in the usage text";
    }
    auto optionChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; };
    const std::vector<std::string> usageOptions = WordsStarting(usage, "--", optionChar);
    const std::vector<std::string> topicOptions = WordsStarting(prose, "--", optionChar);
    // Compared as sets, since an option may be named several times and in a different order in the
    // two texts.
    EXPECT_EQ(std::set<std::string>(topicOptions.begin(), topicOptions.end()),
              std::set<std::string>(usageOptions.begin(), usageOptions.end()));
}

}  // namespace
}  // namespace quillery::test
