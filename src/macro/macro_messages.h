// How the macro layer reports a failure to the user without knowing the
// screen: the frame installs handlers that show the bottom-line message with
// the bell and wait for a key; the headless command line writes to standard
// error. Defaults: the text to standard error, the bell as byte 7 there.
#pragma once

#include <functional>
#include <string>

namespace quillery {

// Shows one failure message ("Error opening C:\MACROS\X.WPM") with the bell
// and returns once the user has seen it.
using MacroMessageHandler = std::function<void(const std::string& text)>;
// Sounds the bell alone.
using MacroBellHandler = std::function<void()>;

// Install a handler and return the previous one; an empty handler restores
// the default.
MacroMessageHandler SetMacroMessageHandler(MacroMessageHandler handler);
MacroBellHandler SetMacroBellHandler(MacroBellHandler handler);

void ReportMacroMessage(const std::string& text);
void SoundMacroBell();

}  // namespace quillery
