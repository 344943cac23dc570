// The help file we ship against the program: every topic a screen opens is
// there, every cross-reference leads to a topic, and every line fits the
// help window.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/help_file.h"

using namespace quillery::ui;

namespace {

const std::string kSourceDir = std::string(QUILLERY_SOURCE_DIR) + "/src";

// The topics the screens open whatever form their code takes: the index
// (main list, one-key menus), the editor menu, the four setup screens, the
// viewer, and the output mode, tab set and cancel menus.
const std::set<uint16_t> kScreenTopics = {0, 2, 3, 4, 5, 6, 10, 15};

// The text width inside the help window.
constexpr size_t kHelpWidth = 74;

HelpFile ShippedHelp() {
    return LoadHelpFile(std::string(QUILLERY_SOURCE_DIR) + "/data/QUILLERY.HLP");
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
    const std::regex call(R"(\b(ShowHelp|MenuChoice)\s*\()");
    const std::regex number(R"(\d+)");
    const std::regex name(R"((?:[A-Za-z_]\w*(?:::|\.|->))*([A-Za-z_]\w*))");
    for (const auto& [file, text] : sources) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
            const std::vector<std::string> args = CallArguments(text, open);
            const size_t topicArg = (*it)[1] == "ShowHelp" ? 0 : 1;
            if (args.size() != topicArg + 1) continue;
            const std::string arg = Trimmed(args[topicArg]);
            std::smatch m;
            if (std::regex_match(arg, number)) {
                found.topics.insert(static_cast<uint16_t>(std::stoi(arg)));
                ++found.calls;
            } else if (std::regex_match(arg, m, name)) {
                const std::string constant = m[1];
                ++found.calls;
                // A lower-case name is a parameter: the callers are scanned.
                const bool constantName = !std::islower(static_cast<unsigned char>(constant[0])) ||
                                          (constant.size() > 1 && constant[0] == 'k' &&
                                           std::isupper(static_cast<unsigned char>(constant[1])));
                if (!constantName) continue;
                const std::regex definition("\\b" + constant + R"(\s*(?:=|\{)\s*(\d+))");
                bool defined = false;
                for (const auto& [otherFile, otherText] : sources) {
                    std::smatch d;
                    if (!std::regex_search(otherText, d, definition)) continue;
                    found.topics.insert(static_cast<uint16_t>(std::stoi(d[1])));
                    defined = true;
                    break;
                }
                if (!defined) found.problems.push_back(file + ": " + (*it)[1].str() + "(... " + arg + ")");
            }
            // Anything else (a declaration "uint16_t topic") opens nothing.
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
