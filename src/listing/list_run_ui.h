// The screen side of a listing run: the progress fields, the overwrite
// questions, the keyboard poll with its cancel prompt, and the printer
// failure report. The Print command implements it on the progress screen;
// the headless command line implements it without a screen. The defaults are
// the headless behaviour: nothing is shown, every question is answered No, a
// new name is refused and no key is ever waiting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

// The answer of the cancel prompt.
enum class CancelRequest : uint8_t {
    None,         // go on
    CurrentFile,  // cancel the file being listed
    AllFiles,     // cancel it and all files after it
};

class ListRunUi {
public:
    virtual ~ListRunUi() = default;

    // Writes a progress value at column 14 of a progress row (5 input file,
    // 6 output file, 7 print mode, 8 file type, 10 line number) in the normal
    // text attribute.
    virtual void ShowField(int /*row*/, std::string_view /*text*/) {}
    // Clears row 25 and writes the status line "1 Cancel Job(s): 0".
    virtual void ShowStatusLine() {}
    // Shows the progress fields as they stand now: called before every
    // output call of the run, any of which may block (a slow printer, a
    // clipboard or file on a slow device), so the screen is true meanwhile.
    virtual void BeforeOutput() {}
    // The Yes/No question of the overwrite check; true only for Yes.
    virtual bool AskYesNo(std::string_view /*prompt*/) { return false; }
    // The one-line entry of a new output name, editing text in place (blanks
    // trimmed, no forced capitals, at most maxLen); false when left with Esc.
    virtual bool ReadPromptLine(std::string_view /*prompt*/, int /*maxLen*/, std::string& /*text*/) {
        return false;
    }
    // True when KeyWaiting may ever answer yes: the run then polls between
    // every two words; one that cannot be cancelled takes words faster.
    virtual bool WatchesKeyboard() const { return false; }
    // True when a key is waiting; never blocks.
    virtual bool KeyWaiting() { return false; }
    // Reads the waiting key and offers to cancel.
    virtual CancelRequest CancelPrompt() { return CancelRequest::None; }
    // The printer could not be opened: shows the message (a line ending with
    // "Status = " and the status number), sounds the bell and waits for Enter.
    virtual void PrinterFailed(std::string_view /*message*/) {}
};

}  // namespace quillery
