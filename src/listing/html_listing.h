// A macro's listing for a web page: the lines of the DOS Text listing, each
// cut into runs of one kind (text, command, key, variable, label, macro name),
// and its cross-reference. Made by a decode sink of its own, so the decoder
// is the one source of every listed character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "macro/macro_image.h"

namespace quillery {

enum class RunKind : uint8_t { Text, Command, Key, Variable, Label, MacroName };

struct ListingRun {
    RunKind kind = RunKind::Text;
    std::string text;    // code page 437, as the DOS Text listing has it
    std::string target;  // MacroName: the macro file the command starts
};

struct HtmlLine {
    std::vector<ListingRun> runs;
};

struct HtmlXrefRow {
    char kind = 0;      // 'V', 'L' or 'F'
    std::string name;   // as the listing's cross-reference keeps it (at most 19 characters)
    std::vector<uint16_t> lines;
};

struct HtmlListing {
    std::vector<HtmlLine> lines;  // lines[0] is line 1
    std::vector<HtmlXrefRow> xref;  // in the order of the listing's table
    // The macro files the macro starts ({CHAIN}, {NEST}, ...), whole, in order.
    std::vector<std::string> startedMacros;
};

// The DOS Text settings that change the listed characters.
struct HtmlListingOptions {
    bool dotForSpace = false;
    bool genuineTabs = false;
};

// Decodes the image from its position to its end.
HtmlListing DecodeHtmlListing(MacroImage& image, const HtmlListingOptions& options);

}  // namespace quillery
