// The help file: its topics by number, each a title and lines of code page 437
// text with cross-references to other topics. The format is described in
// docs/help-format.md.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillery::ui {

// A cross-reference: the cells [col, col + len) of a line lead to `topic`.
struct HelpRef {
    int col = 0;
    int len = 0;
    uint16_t topic = 0;
    bool operator==(const HelpRef&) const = default;
};

struct HelpLine {
    std::string text;  // code page 437, no markup
    std::vector<HelpRef> refs;
};

struct HelpTopic {
    std::string title;
    std::vector<HelpLine> lines;
};

enum class HelpFileState { Ok, NotFound, Unreadable, Damaged };

struct HelpFile {
    HelpFileState state = HelpFileState::Ok;
    int problemLine = 0;   // for Damaged: the line at fault (1-based), 0 for the whole file
    std::string problem;   // for Damaged: what is wrong there
    std::map<uint16_t, HelpTopic> topics;
};

// The largest help file read (a larger one is damaged).
inline constexpr size_t kMaxHelpFileSize = 1 << 20;

// A file that could not be read: NotFound or Unreadable, no topics.
HelpFile UnreadHelpFile(HelpFileState state);
// A damaged file: the line at fault (0: the whole file) and what is wrong there.
HelpFile DamagedHelpFile(int line, std::string problem);

// Parses the bytes of a help file.
HelpFile ParseHelpText(std::string_view bytes);

// The lines of the topic index: the text of topic 0 when the file has one,
// then one cross-reference line for every other topic in number order.
std::vector<HelpLine> IndexLines(const HelpFile& file);

}  // namespace quillery::ui
