// Windows on the PC screen: a rectangle with an optional single or double line
// frame and texts in the frame, which keeps the screen under it and puts it
// back when it closes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/screen.h"

namespace quillery::ui {

enum class FrameStyle : uint8_t { None, Single, Double };

// Where a text sits in the frame.
enum class FrameEdge : uint8_t { Top, Bottom };
enum class FrameAlign : uint8_t { Left, Center, Right };

class Window {
public:
    // The rectangle is in 1-based screen coordinates and includes the frame.
    Window(int top, int left, int bottom, int right, FrameStyle frame, uint8_t frameAttr,
           uint8_t textAttr);
    // Closes the window when it is still open.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when the rectangle lies on the screen and, with a frame, leaves at
    // least one cell inside.
    bool Valid() const;

    // Keeps the screen under the rectangle, draws the frame and clears the
    // inside. Does nothing for an invalid rectangle or an open window.
    void Open();
    // Puts back what was under the window.
    void Close();
    bool IsOpen() const { return open_; }

    // Sets (or, with an empty text, removes) the text at one place of the
    // frame and redraws the frame when the window is open. A text that does
    // not fit between the corners is cut.
    void SetFrameText(FrameEdge edge, FrameAlign align, std::string_view text);
    void DrawFrame();

    // The inside, in screen coordinates.
    int InnerTop() const { return top_ + inset_; }
    int InnerLeft() const { return left_ + inset_; }
    int InnerBottom() const { return bottom_ - inset_; }
    int InnerRight() const { return right_ - inset_; }
    int Rows() const { return InnerBottom() - InnerTop() + 1; }
    int Cols() const { return InnerRight() - InnerLeft() + 1; }

    // Blanks the inside in the text attribute.
    void Clear();
    // Writes text at a 1-based (row, col) of the inside, clipped at its edge.
    void WriteText(int row, int col, std::string_view text, uint8_t attr);
    // Blanks one row of the inside.
    void ClearRow(int row);
    // Moves the inside's rows up (the bottom rows blank) or down (the top rows blank).
    void ScrollUp(int rows = 1);
    void ScrollDown(int rows = 1);

    uint8_t TextAttr() const { return textAttr_; }
    uint8_t FrameAttr() const { return frameAttr_; }

private:
    struct FrameText {
        FrameEdge edge;
        FrameAlign align;
        std::string text;
    };
    void MoveRows(int from, int to);

    int top_, left_, bottom_, right_;
    int inset_;
    FrameStyle frame_;
    uint8_t frameAttr_, textAttr_;
    FrameText texts_[6];
    bool open_ = false;
    ScreenArea under_;
};

}  // namespace quillery::ui
