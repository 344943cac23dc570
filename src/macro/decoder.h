// The macro token decoder: turns each word of a macro body (code, class) into
// listing text, key and command names and WordPerfect function codes, written
// into a DecodeSink; captures variable, label and file names for the
// cross-reference; and, for the viewer, decodes screen lines.
#pragma once

#include <cstdint>
#include <string>

#include "macro/decode_sink.h"

namespace quillery {

// The settings the decoder reads, filled by its caller from the configuration.
struct DecodeOptions {
    // The output is WordPerfect document text (WP Doc, Presentation, the
    // Clipboard modes); false for DOS Text and Printer.
    bool wordPerfectMode = false;
    bool boldCommands = false;
    bool dotForSpace = false;
    bool genuineTabs = false;
    bool crossReference = false;
};

// Name capture for the cross-reference.
struct VariableCaptureState {
    bool captureActive = false;
    char captureKind = 0;       // 'V', 'L' or 'F'
    std::string capturedName;   // at most 255 characters
};

// Set by the viewer while it runs: names are framed by the highlight marker
// byte 1 instead of being made bold, and line feeds show screen lines.
extern bool LookMode;
// The name of the last key or command word decoded.
extern std::string TokenText;
extern VariableCaptureState VariableCapture;

// Where DecodeWord writes and the settings it follows. The sink must outlive
// the decoding; with no sink set DecodeWord does nothing.
void SetDecodeTarget(DecodeSink* sink, const DecodeOptions& options);
// Empties the capture (name empty, capture off); the listing run calls it at
// the start of every listing made with the cross-reference.
void ResetVariableCapture();

// Appends the output of one word to the line. Names come from the tables of
// the product in PrefixInfo.productType. Cannot fail: codes outside a table
// give "{Unknown}", classes without a meaning give nothing (or "{Reserved}"
// in the viewer for classes 19-127).
void DecodeWord(uint8_t code, uint8_t wordClass);

// The viewer's decoding: takes words from MacroImage.position while a whole
// word remains, until the sink's ListingLineNumber exceeds count; then sets
// ListingLineNumber to 1 and empties the line. The viewer sets LookMode.
void DecodeLines(uint16_t count);

}  // namespace quillery
