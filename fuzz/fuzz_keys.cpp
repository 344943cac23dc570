// Fuzzes the terminal's key table: what ncurses hands over (a function key
// code, a character, or Esc and a character) turned into PC keys. The input is
// a stream of events, each a kind byte and a 32-bit value. A character key is
// never an extended key, an Alt key always is, and a character above 127 is
// a code page 437 byte above 127.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <initializer_list>
#include <string_view>

#include "ui/curses/curses_keys.h"
#include "ui/curses/escape_sequence.h"
#include "ui/curses/mouse_report.h"
#include "ui/curses/ncurses_wide.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The table looks some keys up in the terminal description: a screen of
    // its own over /dev/null is enough for that.
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* in = std::fopen("/dev/null", "r");
    if (out == nullptr || in == nullptr || newterm("xterm", out, in) == nullptr) std::abort();
    quillery::ui::PrepareCursesKeys();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillery::ui;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (FunctionNumbering numbering : {FunctionNumbering::Xterm, FunctionNumbering::Vt220}) {
        TerminalKey terminalKey;
        Key pc;
        if (DecodeEscapeSequence(body, numbering, terminalKey) && ToPcKey(terminalKey, pc) && pc.ch == 0 &&
            pc.scan == 0)
            __builtin_trap();
        (void)EscapeSequenceComplete(body);
    }
    MouseReport report;
    if (DecodeMouseReport(body, report) && (report.row < 1 || report.col < 1)) __builtin_trap();
    for (size_t i = 0; i + 5 <= size; i += 5) {
        const uint32_t value = uint32_t{data[i + 1]} | uint32_t{data[i + 2]} << 8 | uint32_t{data[i + 3]} << 16 |
                               uint32_t{data[i + 4]} << 24;
        Key key{0xEE, 0xEE};
        switch (data[i] % 3) {
            case 0:
                // Enter and Backspace come as function keys too: any key may result.
                if (MapFunctionKey(static_cast<int>(value), key) && key == Key{0xEE, 0xEE}) __builtin_trap();
                break;
            case 1:
                if (MapCharacter(static_cast<wint_t>(value), key)) {
                    if (key.ch == 0) __builtin_trap();
                    if (value >= 0x80 && key.ch < 0x80) __builtin_trap();
                }
                break;
            default:
                if (MapAltCharacter(static_cast<wint_t>(value), key) && (key.ch != 0 || key.scan == 0))
                    __builtin_trap();
                break;
        }
    }
    return 0;
}
