// The reporting hooks of the macro layer.
#include "macro/macro_messages.h"

#include <cstdio>
#include <utility>

namespace quillery {
namespace {

// Keeps the process's two handlers in function-local statics, built on first call, so even a
// static initialiser elsewhere can install one. The accessors return references, which lets the
// setters swap the stored handler in place and the reporting functions test it for empty before
// calling it.
MacroMessageHandler& MessageHandler() {
    static MacroMessageHandler handler;
    return handler;
}

MacroBellHandler& BellHandler() {
    static MacroBellHandler handler;
    return handler;
}

}  // namespace

MacroMessageHandler SetMacroMessageHandler(MacroMessageHandler handler) {
    return std::exchange(MessageHandler(), std::move(handler));
}

MacroBellHandler SetMacroBellHandler(MacroBellHandler handler) {
    return std::exchange(BellHandler(), std::move(handler));
}

void ReportMacroMessage(const std::string& text) {
    if (MessageHandler()) {
        MessageHandler()(text);
        return;
    }
    std::fprintf(stderr, "quillery: %s\n", text.c_str());
}

void SoundMacroBell() {
    if (BellHandler()) {
        BellHandler()();
        return;
    }
    std::fputc('\a', stderr);
}

}  // namespace quillery
