// The help viewer: a framed window that shows the topics of a help file by
// number, scrolls them and follows cross-references between them. The help
// file format is described in docs/help-format.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ui/help_file.h"

namespace quillery::ui {

// How a turn of the help window ended.
enum class HelpCommand {
    Leave,  // F1, F7 or Esc
    Index,  // F3: the caller asks for the topic index (topic 0)
    Topic,  // the user followed a cross-reference; the topic number says where to
};

class HelpWindow {
public:
    // Opens a help window on the rectangle (frame included, 1-based screen
    // coordinates) over the help file read from hostPath (its name is shown).
    // Text is drawn in textAttr,
    // the frame and its texts in frameAttr, the chosen cross-reference in
    // highlightAttr (the others in textAttr made bright). A missing or damaged
    // file does not fail: the window opens and says so. Returns null with a
    // nonzero status only when the rectangle cannot hold a window.
    static std::unique_ptr<HelpWindow> Create(const std::string& hostPath, HelpFile file, int top, int left,
                                              int bottom, int right, uint8_t textAttr,
                                              uint8_t frameAttr, uint8_t highlightAttr,
                                              int& status);

    // Shows `topic` (0 is the topic index) and processes keys until the user
    // leaves, asks for the index or follows a cross-reference; for Topic,
    // `topic` is set to the topic followed. An unknown topic number shows a
    // message instead of text.
    HelpCommand Process(uint16_t& topic);

    // Puts back the screen under the window and the cursor.
    ~HelpWindow();

    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    struct Impl;

private:
    explicit HelpWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace quillery::ui
