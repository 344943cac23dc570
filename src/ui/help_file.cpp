// Reading and parsing the help file.
#include "ui/help_file.h"


#include "ui/cp437.h"

namespace quillery::ui {
namespace {

constexpr std::string_view kSignature = "QUILLERY HELP 1";
constexpr std::string_view kTopicLead = "@@topic ";
// Far beyond any real help file; a bigger file is not ours.
constexpr size_t kMaxFileSize = kMaxHelpFileSize;
constexpr int kTabWidth = 8;

// Starts from a new HelpFile, so the topics parsed before the fault are not handed out.
HelpFile Damaged(int line, std::string problem) {
    HelpFile file;
    file.state = HelpFileState::Damaged;
    file.problemLine = line;
    file.problem = std::move(problem);
    return file;
}

// Leaves pos at the first character that is no digit, for the caller to check what follows. The
// range test runs after each digit, so value never exceeds 655359 and cannot wrap. No digits at
// all is a failure.
bool ParseNumber(std::string_view text, size_t& pos, uint16_t& number) {
    const size_t start = pos;
    uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
        if (value > 0xFFFF) return false;
        ++pos;
    }
    number = static_cast<uint16_t>(value);
    return pos > start;
}

// Turns one line of topic text (already cp437) into its cells and references.
// Returns an empty problem text on success.
std::string ParseTextLine(std::string_view raw, HelpLine& line) {
    line = HelpLine{};
    size_t i = 0;
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\t') {
            // Tab stops count the cells written so far, not the bytes read: after 3 cells a tab
            // adds 5 blanks, after 8 cells it adds 8.
            line.text.append(kTabWidth - line.text.size() % kTabWidth, ' ');
            ++i;
        } else if (c == '{' && i + 1 < raw.size() && raw[i + 1] == '{') {
            // A doubled brace stands for one literal brace. It has to be tested before the single
            // brace, which opens a cross-reference.
            line.text += '{';
            i += 2;
        } else if (c == '{') {
            size_t pos = i + 1;
            HelpRef ref;
            if (!ParseNumber(raw, pos, ref.topic) || pos >= raw.size() || raw[pos] != ':')
                return "a cross-reference must start with {number:";
            const size_t close = raw.find('}', pos + 1);
            if (close == std::string_view::npos) return "a cross-reference has no closing brace";
            const std::string_view shown = raw.substr(pos + 1, close - pos - 1);
            if (shown.empty()) return "a cross-reference has no text";
            if (shown.find('{') != std::string_view::npos || shown.find('\t') != std::string_view::npos)
                return "a cross-reference text holds a brace or a tab";
            // One code page 437 byte is one cell, so the length of the text so far is the column.
            // "See {12:Files}" gives the text "See Files" and a reference at column 4, length 5,
            // to topic 12.
            ref.col = static_cast<int>(line.text.size());
            ref.len = static_cast<int>(shown.size());
            line.text += shown;
            line.refs.push_back(ref);
            i = close + 1;
        } else {
            line.text += c;
            ++i;
        }
    }
    return {};
}

}  // namespace

HelpFile UnreadHelpFile(HelpFileState state) {
    HelpFile file;
    file.state = state;
    return file;
}

HelpFile DamagedHelpFile(int line, std::string problem) { return Damaged(line, std::move(problem)); }

// Reads line by line and stops at the first fault, so the result is either a whole file or a
// Damaged one without topics. Line numbers count from 1, the signature line included.
HelpFile ParseHelpText(std::string_view bytes) {
    if (bytes.size() > kMaxFileSize) return Damaged(0, "the file is far too large");
    HelpFile file;
    HelpTopic* topic = nullptr;
    int lineNo = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view raw = bytes.substr(start, end - start);
        // At the last line this passes the end of the bytes and stops the loop, whether or not a
        // newline closes the file; a final newline adds no empty line.
        start = end + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        if (lineNo == 1) {
            // Compared as raw bytes and in full, so trailing blanks or a byte order mark before
            // the signature are refused.
            if (raw != kSignature) return Damaged(1, "the first line is not \"QUILLERY HELP 1\"");
            continue;
        }
        if (raw.find('\0') != std::string_view::npos) return Damaged(lineNo, "a zero byte");
        std::string text;
        // Converted before any markup is read, so that all later positions are cells.
        if (!Utf8ToCp437(raw, text)) return Damaged(lineNo, "the text is not UTF-8");

        if (text.rfind("@@", 0) == 0) {
            if (text.rfind(kTopicLead, 0) != 0) return Damaged(lineNo, "an unknown @@ line");
            size_t pos = kTopicLead.size();
            uint16_t number;
            if (!ParseNumber(text, pos, number) || pos >= text.size() || text[pos] != ' ')
                return Damaged(lineNo, "a topic line needs a number from 0 to 65535 and a title");
            const size_t titleStart = text.find_first_not_of(' ', pos);
            if (titleStart == std::string::npos) return Damaged(lineNo, "a topic has no title");
            // Must come before the lookup below, which would hand back the existing topic and let
            // its title be overwritten.
            if (file.topics.count(number)) return Damaged(lineNo, "a topic number is used twice");
            std::string title = text.substr(titleStart);
            title.erase(title.find_last_not_of(' ') + 1);
            // The pointer stays good while further topics are added, because a std::map does not
            // move its elements.
            topic = &file.topics[number];
            topic->title = std::move(title);
            continue;
        }
        if (!topic) {
            // Before the first topic only comments and blank lines may stand.
            if (text.empty() || text[0] == '#') continue;
            return Damaged(lineNo, "text before the first topic");
        }
        HelpLine line;
        // Within a topic a line starting with # is ordinary text; it is a comment only before the
        // first topic.
        const std::string problem = ParseTextLine(text, line);
        if (!problem.empty()) return Damaged(lineNo, problem);
        topic->lines.push_back(std::move(line));
    }
    if (lineNo == 0) return Damaged(0, "the file is empty");
    if (file.topics.empty()) return Damaged(0, "the file holds no topics");

    // Drops blank lines at the end of each topic, such as those that separate it from the next one
    // in the file. Blank lines at the start or in the middle stay.
    for (auto& entry : file.topics) {
        auto& lines = entry.second.lines;
        while (!lines.empty() && lines.back().text.find_first_not_of(' ') == std::string::npos)
            lines.pop_back();
    }
    return file;
}

std::vector<HelpLine> IndexLines(const HelpFile& file) {
    std::vector<HelpLine> lines;
    if (auto it = file.topics.find(0); it != file.topics.end()) {
        lines = it->second.lines;
        // The empty line sets the introduction apart from the list, so it is left out when topic 0
        // has no text.
        if (!lines.empty()) lines.push_back({});
    }
    for (const auto& [number, topic] : file.topics) {
        if (number == 0) continue;
        HelpLine line;
        line.text = "  " + topic.title;
        // Column 2 skips the two blanks of the indent: the title "Files" becomes "  Files" with a
        // reference over cells 2 to 6.
        line.refs.push_back(HelpRef{2, static_cast<int>(topic.title.size()), number});
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quillery::ui
