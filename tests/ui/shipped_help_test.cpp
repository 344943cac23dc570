// The help file we ship against the program: every topic a screen opens is
// there, every cross-reference leads to a topic, and every line fits the
// help window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/help_file.h"
#include "frame/help_file_read.h"

using namespace quillery::ui;
using quillery::ReadHelpFile;

namespace {

const std::string kSourceDir = std::string(QUILLERY_SOURCE_DIR) + "/src";

// The topics the screens open whatever form their code takes: the index
// (main list, one-key menus), the editor menu, the four setup screens, the
// viewer, and the output mode, tab set and cancel menus.
const std::set<uint16_t> kScreenTopics = {0, 2, 3, 4, 5, 6, 10, 15};

// The text width inside the help window.
constexpr size_t kHelpWidth = 74;

HelpFile ShippedHelp() {
    return ReadHelpFile(std::string(QUILLERY_SOURCE_DIR) + "/data/QUILLERY.HLP");
}

std::map<std::string, std::string> SourceTexts() {
    std::map<std::string, std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceDir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        texts[entry.path().lexically_relative(kSourceDir).string()] = text.str();
    }
    return texts;
}

// The top-level arguments of the call whose "(" is at open, or none when the
// parentheses do not close. String and character literals are skipped.
std::vector<std::string> CallArguments(const std::string& text, size_t open) {
    std::vector<std::string> args(1);
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
            if (depth > 0) args.back() += text.substr(start, i - start + 1);
            continue;
        }
        if (c == '(' || c == '{' || c == '[') {
            if (depth++ == 0) continue;
        } else if (c == ')' || c == '}' || c == ']') {
            if (--depth == 0) return args;
        } else if (c == ',' && depth == 1) {
            args.emplace_back();
            continue;
        }
        args.back() += c;
    }
    return {};
}

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The last name of a qualified or member name ("ns::kTopic", "s.topic"), or
// empty when text is not one (a declaration "uint16_t topic", an expression).
std::string LastName(const std::string& text) {
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return "";
    size_t last = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IdentifierChar(text[i])) continue;
        const bool scope = text.compare(i, 2, "::") == 0 || text.compare(i, 2, "->") == 0;
        if (!scope && text[i] != '.') return "";
        i += scope ? 1 : 0;
        if (i + 1 >= text.size() || !IdentifierChar(text[i + 1])) return "";
        last = i + 1;
    }
    return text.substr(last);
}

// Each place where word stands as a whole name in text.
std::vector<size_t> WordPlaces(const std::string& text, const std::string& word) {
    std::vector<size_t> places;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t after = at + word.size();
        if ((at == 0 || !IdentifierChar(text[at - 1])) && (after == text.size() || !IdentifierChar(text[after])))
            places.push_back(at);
    }
    return places;
}

size_t SkipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// The value of a constant defined as "name = number" or "name{number}".
std::optional<uint16_t> ConstantValue(const std::map<std::string, std::string>& sources, const std::string& name) {
    for (const auto& [file, text] : sources) {
        for (size_t at : WordPlaces(text, name)) {
            size_t i = SkipBlanks(text, at + name.size());
            if (i >= text.size() || (text[i] != '=' && text[i] != '{')) continue;
            i = SkipBlanks(text, i + 1);
            size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            if (end > i) return static_cast<uint16_t>(std::stoi(text.substr(i, end - i)));
        }
    }
    return std::nullopt;
}

// What the help calls of the sources open.
struct HelpCalls {
    std::set<uint16_t> topics;
    std::vector<std::string> problems;  // calls whose topic the scan cannot tell
    int calls = 0;
};

// Finds ShowHelp(topic) and MenuChoice(text, topic) calls. A topic is a
// number, or a constant (kName, or any name not in lower camel case)
// defined as "kName = number" or "kName{number}" somewhere in the sources; a
// lower-case name is a parameter passed on from a caller, whose own call is
// found in turn. Declarations are skipped.
HelpCalls ScanHelpCalls(const std::map<std::string, std::string>& sources) {
    HelpCalls found;
    for (const auto& [file, text] : sources) {
        for (const auto& [function, topicArg] : {std::pair<std::string, size_t>{"ShowHelp", 0}, {"MenuChoice", 1}}) {
            for (size_t at : WordPlaces(text, function)) {
                const size_t open = SkipBlanks(text, at + function.size());
                if (open >= text.size() || text[open] != '(') continue;
                const std::vector<std::string> args = CallArguments(text, open);
                if (args.size() != topicArg + 1) continue;
                const std::string arg = Trimmed(args[topicArg]);
                if (AllDigits(arg)) {
                    found.topics.insert(static_cast<uint16_t>(std::stoi(arg)));
                    ++found.calls;
                    continue;
                }
                const std::string name = LastName(arg);
                if (name.empty()) continue;  // a declaration opens nothing
                ++found.calls;
                // A lower-case name is a parameter: the callers are scanned.
                const bool constantName = !std::islower(static_cast<unsigned char>(name[0])) ||
                                          (name.size() > 1 && name[0] == 'k' &&
                                           std::isupper(static_cast<unsigned char>(name[1])));
                if (!constantName) continue;
                if (const auto value = ConstantValue(sources, name)) {
                    found.topics.insert(*value);
                } else {
                    found.problems.push_back(file + ": " + function + "(... " + arg + ")");
                }
            }
        }
    }
    return found;
}

}  // namespace

TEST(ShippedHelp, ParsesAndFitsTheWindow) {
    const HelpFile file = ShippedHelp();
    ASSERT_EQ(file.state, HelpFileState::Ok) << "line " << file.problemLine << ": " << file.problem;
    for (const auto& [number, topic] : file.topics) {
        EXPECT_FALSE(topic.title.empty()) << number;
        for (const HelpLine& line : topic.lines)
            EXPECT_LE(line.text.size(), kHelpWidth) << "topic " << number << ": " << line.text;
    }
}

TEST(ShippedHelp, HoldsEveryTopicTheProgramOpens) {
    const HelpFile file = ShippedHelp();
    ASSERT_EQ(file.state, HelpFileState::Ok);
    const HelpCalls calls = ScanHelpCalls(SourceTexts());
    ASSERT_GT(calls.calls, 0) << "no help call found under " << kSourceDir;
    for (const std::string& problem : calls.problems)
        ADD_FAILURE() << "topic of unknown value, name a constant \"kName = N\": " << problem;
    std::set<uint16_t> wanted = kScreenTopics;
    wanted.insert(calls.topics.begin(), calls.topics.end());
    for (uint16_t topic : wanted) EXPECT_TRUE(file.topics.count(topic)) << "topic " << topic << " is missing";
}

TEST(ShippedHelp, EveryCrossReferenceLeadsToATopic) {
    const HelpFile file = ShippedHelp();
    ASSERT_EQ(file.state, HelpFileState::Ok);
    for (const auto& [number, topic] : file.topics) {
        for (const HelpLine& line : topic.lines)
            for (const HelpRef& ref : line.refs)
                EXPECT_TRUE(file.topics.count(ref.topic)) << "topic " << number << " -> " << ref.topic;
    }
}

// The scan itself, on a small source set: the forms a help call takes.
TEST(ShippedHelp, ScanTellsTheTopicOfEachCallForm) {
    const std::map<std::string, std::string> sources = {
        {"a.cpp",
         "constexpr uint16_t kViewerTopic = 10;\n"
         "void ShowHelp(uint16_t topic);\n"                          // a declaration
         "void F() { ShowHelp(kViewerTopic); ShowHelp( 7 ); }\n"
         "uint8_t G(uint16_t helpTopic) { ShowHelp(helpTopic); }\n"  // passed on
         "void H() { MenuChoice(\"1 A, 2 B: 0\", 15); }\n"
         "void I() { MenuChoice(Menu(x, y), screens::kSetupTopic); }\n"
         "void J() { ShowHelp(kNowhere); }\n"},
        {"b.h", "inline constexpr uint16_t kSetupTopic{4};\n"},
    };
    const HelpCalls calls = ScanHelpCalls(sources);
    EXPECT_EQ(calls.topics, (std::set<uint16_t>{4, 7, 10, 15}));
    ASSERT_EQ(calls.problems.size(), 1u);
    EXPECT_NE(calls.problems[0].find("kNowhere"), std::string::npos);
}
