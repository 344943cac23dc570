// The help window: topics shown in a framed window, scrolled, with
// cross-references chosen by Tab or the arrows and followed by Enter.
#include "ui/help_viewer.h"

#include <algorithm>

#include "ui/help_file.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/window.h"

namespace quillery::ui {
namespace {

constexpr std::string_view kMoreText = " PgUp/PgDn for more ";
constexpr std::string_view kIndexTitle = " Topic Index ";
constexpr std::string_view kExitText = " F7-Exit ";
constexpr Key kbShiftTab{0, 0x0F};

// A cross-reference as laid out: display line, column (0-based) and length.
struct Place {
    int line;
    int col;
    int len;
    uint16_t topic;
};

// Gives the part after the last slash, or the whole path when there is none; the messages show
// this name.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

HelpLine Plain(std::string text) { return HelpLine{std::move(text), {}}; }

// Breaks lines longer than the width at a blank outside a cross-reference
// (or, failing one, at the width); continuation lines keep the indent.
std::vector<HelpLine> Wrap(const std::vector<HelpLine>& lines, int width) {
    std::vector<HelpLine> out;
    for (const HelpLine& source : lines) {
        HelpLine rest = source;
        // The indent is capped at half the width, so each continuation line has room for text. The
        // cap also covers a line of blanks only, where the search finds nothing and returns the
        // largest size_t.
        const size_t lead = std::min(rest.text.find_first_not_of(' '), static_cast<size_t>(width / 2));
        for (;;) {
            const int len = static_cast<int>(rest.text.size());
            if (len <= width) {
                out.push_back(std::move(rest));
                break;
            }
            // Looks at rest as it is in the current round, so it sees the references as already
            // moved by earlier breaks.
            auto insideRef = [&](int col) {
                return std::any_of(rest.refs.begin(), rest.refs.end(),
                                   [&](const HelpRef& r) { return col >= r.col && col < r.col + r.len; });
            };
            // A break must lie beyond the indent. Otherwise the head would hold blanks only, and
            // the tail, which gets the indent back, might not become shorter.
            const int minBreak = static_cast<int>(lead) + 1;
            int cut = -1;
            // Begins at width itself, not one before: a blank just past the edge lets the head
            // fill the width exactly.
            for (int c = width; c >= minBreak; --c)
                if (rest.text[static_cast<size_t>(c)] == ' ' && !insideRef(c)) { cut = c; break; }
            const bool atBlank = cut >= 0;
            if (!atBlank) cut = width;

            HelpLine head{rest.text.substr(0, static_cast<size_t>(cut)), {}};
            HelpLine tail;
            const int skip = atBlank ? 1 : 0;
            // How far the tail's cells move left. With width 12, "  see the Files" breaks at the
            // blank in column 9, so the shift is 9 + 1 - 2 = 8 and a reference at column 10 lands
            // at column 2, behind the indent.
            const int shift = cut + skip - static_cast<int>(lead);
            tail.text = std::string(lead, ' ') + rest.text.substr(static_cast<size_t>(cut + skip));
            for (const HelpRef& r : rest.refs) {
                // A reference that runs across a forced cut is split, and both parts lead to the
                // same topic. With width 10 and no indent, one at column 4 of length 10 leaves 6
                // cells in the head and 4 at column 0 of the tail.
                if (r.col < cut) head.refs.push_back({r.col, std::min(r.len, cut - r.col), r.topic});
                if (r.col + r.len > cut + skip) {
                    const int from = std::max(r.col, cut + skip);
                    tail.refs.push_back({from - shift, r.col + r.len - from, r.topic});
                }
            }
            // Blanks at the end of the head go, but not those of a cross-reference.
            size_t keep = head.text.find_last_not_of(' ') + 1;
            // A reference must stay within its line's text, since Draw cuts its words out of that
            // text by column and length.
            for (const HelpRef& r : head.refs) keep = std::max(keep, static_cast<size_t>(r.col + r.len));
            head.text.erase(keep);
            out.push_back(std::move(head));
            rest = std::move(tail);
        }
    }
    return out;
}

}  // namespace

// The window and the topic in view. Show fills lines and refs; the movement methods change only
// top and selected, and Draw paints the result. Two rules hold between calls: top lies from 0 to
// MaxTop(), and selected is -1 or an index into refs.
struct HelpWindow::Impl {
    Impl(const std::string& hostPath, HelpFile helpFile, int rowTop, int colLeft, int rowBottom, int colRight,
         uint8_t text, uint8_t frame, uint8_t highlight)
        : window(rowTop, colLeft, rowBottom, colRight, FrameStyle::Double, frame, text),
          fileName(BaseName(hostPath)), file(std::move(helpFile)),
          textAttr(text), highlightAttr(highlight) {}

    Window window;
    std::string fileName;
    HelpFile file;
    uint8_t textAttr;
    uint8_t highlightAttr;
    // The cursor as it was before the window opened; Create fills these in and the destructor puts
    // them back.
    int savedRow = 1, savedCol = 1;
    CursorShape savedShape = CursorShape::Normal;

    std::vector<HelpLine> lines;
    // The references of all lines in reading order, by line and then by column. LineDown and
    // LineUp rely on that order to stop at the nearest one.
    std::vector<Place> refs;
    int top = 0;
    int selected = -1;

    // Leaves a margin of one column on each side. It is at least 1, so Wrap always has a width it
    // can work with.
    int TextWidth() const { return std::max(1, window.Cols() - 2); }
    int Rows() const { return window.Rows(); }
    // The last useful scroll position: 25 lines in 10 rows give 15, and a topic that fits gives 0.
    int MaxTop() const { return std::max(0, static_cast<int>(lines.size()) - Rows()); }
    bool Visible(int line) const { return line >= top && line < top + Rows(); }

    // Also turns every failure into text, so the rest of the window needs no error path. When the
    // file is not Ok, its message is shown whatever topic is asked for.
    std::vector<HelpLine> TopicLines(uint16_t topic, std::string& title) const {
        switch (file.state) {
            case HelpFileState::NotFound:
                title = " Help ";
                return {Plain("Help file " + fileName + " not found."), Plain(""),
                        Plain("Press F1, F7 or Esc to leave help.")};
            case HelpFileState::Unreadable:
                title = " Help ";
                return {Plain("Help file " + fileName + " cannot be read."), Plain(""),
                        Plain("Press F1, F7 or Esc to leave help.")};
            case HelpFileState::Damaged: {
                title = " Help ";
                std::vector<HelpLine> text{Plain("Help file " + fileName + " is damaged.")};
                std::string where = file.problemLine > 0
                                        ? "Line " + std::to_string(file.problemLine) + ": " : "";
                text.push_back(Plain(where + file.problem + "."));
                text.push_back(Plain(""));
                text.push_back(Plain("Press F1, F7 or Esc to leave help."));
                return text;
            }
            case HelpFileState::Ok: break;
        }
        // Topic 0 is answered before the lookup, so there is an index even when the file has no
        // topic 0.
        if (topic == 0) {
            title = std::string(kIndexTitle);
            return IndexLines(file);
        }
        const auto it = file.topics.find(topic);
        // The parser does not check where references lead, so one to an absent topic ends here
        // with a message.
        if (it == file.topics.end()) {
            title = " Help ";
            return {Plain("Help topic " + std::to_string(topic) + " is not in " + fileName + "."),
                    Plain(""), Plain("Press F3 for the topic index.")};
        }
        title = " " + it->second.title + " ";
        return it->second.lines;
    }

    // Wrapping comes first because refs records line numbers of the wrapped text. The old
    // selection is dropped before FixSelection runs, as its index belongs to the previous topic's
    // refs.
    void Show(uint16_t topic) {
        std::string title;
        lines = Wrap(TopicLines(topic, title), TextWidth());
        refs.clear();
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            for (const HelpRef& r : lines[static_cast<size_t>(i)].refs)
                refs.push_back({i, r.col, r.len, r.topic});
        top = 0;
        selected = -1;
        FixSelection(true);
        window.SetFrameText(FrameEdge::Top, FrameAlign::Center, title);
        window.SetFrameText(FrameEdge::Bottom, FrameAlign::Right, kExitText);
    }

    // Keeps the chosen cross-reference on screen: when it has scrolled away,
    // the first (or last) one in view is chosen, or none.
    void FixSelection(bool preferFirst) {
        // A selection still in view is kept, so scrolling does not make it jump.
        if (selected >= 0 && Visible(refs[static_cast<size_t>(selected)].line)) return;
        selected = -1;
        for (int i = 0; i < static_cast<int>(refs.size()); ++i) {
            if (!Visible(refs[static_cast<size_t>(i)].line)) continue;
            selected = i;
            // Without this return the loop runs on, and the last reference in view stays chosen.
            if (preferFirst) return;
        }
    }

    void Reveal(int line) {
        if (line < top) top = line;
        if (line >= top + Rows()) top = line - Rows() + 1;
    }

    // The index must be a valid one in refs; the callers see to that.
    void Choose(int index) {
        selected = index;
        Reveal(refs[static_cast<size_t>(index)].line);
    }

    void Next(int step) {
        if (refs.empty()) return;
        const int n = static_cast<int>(refs.size());
        // With nothing chosen, the move starts at the first or last reference of the whole topic,
        // which may be outside the view.
        if (selected < 0) {
            Choose(step > 0 ? 0 : n - 1);
            return;
        }
        // Goes round at both ends. Adding n keeps the remainder from being negative: from 0 of 3 a
        // step of -1 gives (0 - 1 + 3) % 3 = 2.
        Choose((selected + step + n) % n);
    }

    void LineDown() {
        // With no selection, the line above the view stands in, so a reference in the top row
        // still counts as below it.
        const int current = selected >= 0 ? refs[static_cast<size_t>(selected)].line : top - 1;
        for (int i = 0; i < static_cast<int>(refs.size()); ++i) {
            const Place& p = refs[static_cast<size_t>(i)];
            if (p.line <= current) continue;
            if (p.line <= top + Rows()) {
                Choose(i);
                return;
            }
            break;
        }
        if (top < MaxTop()) ++top;
        FixSelection(true);
    }

    // The mirror of LineDown. It walks refs backwards, so on a line with several references it
    // lands on the last of them.
    void LineUp() {
        const int current = selected >= 0 ? refs[static_cast<size_t>(selected)].line : top + Rows();
        for (int i = static_cast<int>(refs.size()) - 1; i >= 0; --i) {
            const Place& p = refs[static_cast<size_t>(i)];
            if (p.line >= current) continue;
            if (p.line >= top - 1) {
                Choose(i);
                return;
            }
            break;
        }
        if (top > 0) --top;
        // Moving up, the lowest reference in view is chosen, the one nearest to where the reader
        // was.
        FixSelection(false);
    }

    void ScrollTo(int newTop) {
        top = std::clamp(newTop, 0, MaxTop());
        FixSelection(true);
    }

    // Repaints everything from top and selected, so the movement methods need not draw.
    void Draw() {
        window.Clear();
        for (int r = 0; r < Rows(); ++r) {
            const int line = top + r;
            if (line >= static_cast<int>(lines.size())) break;
            window.WriteText(r + 1, 2, lines[static_cast<size_t>(line)].text, textAttr);
        }
        const auto refAttr = static_cast<uint8_t>(textAttr | 0x08);
        // References are written over the plain text drawn above, so this loop has to come second.
        for (int i = 0; i < static_cast<int>(refs.size()); ++i) {
            const Place& p = refs[static_cast<size_t>(i)];
            if (!Visible(p.line)) continue;
            const std::string& text = lines[static_cast<size_t>(p.line)].text;
            window.WriteText(p.line - top + 1, p.col + 2,
                             text.substr(static_cast<size_t>(p.col), static_cast<size_t>(p.len)),
                             i == selected ? highlightAttr : refAttr);
        }
        // True when text is hidden in either direction, so the hint also stays at the end of a
        // long topic.
        const bool more = top > 0 || top + Rows() < static_cast<int>(lines.size());
        window.SetFrameText(FrameEdge::Bottom, FrameAlign::Left, more ? kMoreText : "");
    }
};

HelpWindow::HelpWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Refuses a bad rectangle with status 1 and null before the screen is touched. The smallest one
// accepted spans 3 rows and 5 columns, which leaves a single cell for text.
std::unique_ptr<HelpWindow> HelpWindow::Create(const std::string& hostPath, HelpFile file, int top, int left,
                                               int bottom, int right, uint8_t textAttr,
                                               uint8_t frameAttr, uint8_t highlightAttr,
                                               int& status) {
    // The frame, a margin on each side and at least one row and column of text.
    if (top < 1 || left < 1 || bottom > kScreenRows || right > kScreenCols || bottom - top < 2 ||
        right - left < 4) {
        status = 1;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(hostPath, std::move(file), top, left, bottom, right, textAttr, frameAttr,
                                       highlightAttr);
    Screen& screen = TheScreen();
    // Saved before the cursor is hidden, or the destructor would restore the hidden shape.
    impl->savedRow = screen.CursorRow();
    impl->savedCol = screen.CursorCol();
    impl->savedShape = screen.GetCursorShape();
    screen.SetCursorShape(CursorShape::Hidden);
    impl->window.Open();
    status = 0;
    return std::unique_ptr<HelpWindow>(new HelpWindow(std::move(impl)));
}

HelpWindow::~HelpWindow() {
    // The window closes first, so the cursor restored afterwards is the one that remains.
    impl_->window.Close();
    Screen& screen = TheScreen();
    screen.SetCursor(impl_->savedRow, impl_->savedCol);
    screen.SetCursorShape(impl_->savedShape);
}

// Shows one topic and returns as soon as the reader leaves it; following a reference is left to
// the caller, which calls again with the new number. The topic argument is changed only when the
// result is HelpCommand::Topic.
HelpCommand HelpWindow::Process(uint16_t& topic) {
    Impl& w = *impl_;
    w.Show(topic);
    TheScreen().SetCursorShape(CursorShape::Hidden);
    for (;;) {
        w.Draw();
        const Key key = WaitKey();
        if (key.ch == 27) return HelpCommand::Leave;
        // Shift-Tab has character 0 and so arrives as an extended key; it is compared whole, apart
        // from the Tab test on the character.
        if (key == kbShiftTab) {
            w.Next(-1);
            continue;
        }
        if (key.ch == 9) {
            w.Next(1);
            continue;
        }
        if (key.ch == 13) {
            // Enter does nothing when no reference is in view.
            if (w.selected >= 0) {
                topic = w.refs[static_cast<size_t>(w.selected)].topic;
                return HelpCommand::Topic;
            }
            continue;
        }
        // Scan codes are looked at only for extended keys, so typed characters are ignored.
        if (!key.IsExtended()) continue;
        switch (key.scan) {
            case scan::F1:
            case scan::F7: return HelpCommand::Leave;
            case scan::F3: return HelpCommand::Index;
            case scan::Right: w.Next(1); break;
            case scan::Left: w.Next(-1); break;
            case scan::Down: w.LineDown(); break;
            case scan::Up: w.LineUp(); break;
            // A full page with no line repeated, except near the end, where ScrollTo stops at the
            // last page.
            case scan::PgDn: w.ScrollTo(w.top + w.Rows()); break;
            case scan::PgUp: w.ScrollTo(w.top - w.Rows()); break;
            case scan::Home:
            case scan::CtrlHome:
            case scan::CtrlPgUp: w.ScrollTo(0); break;
            case scan::End:
            case scan::CtrlEnd:
            case scan::CtrlPgDn: w.ScrollTo(w.MaxTop()); break;
            default: break;
        }
    }
}

}  // namespace quillery::ui
