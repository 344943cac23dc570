// The record of user settings as a value: its fields, their enums and the
// helpers of the output modes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

enum class OutputMode : uint8_t {
    DosText = 0, WPDoc = 1, Presentation = 2, ClipboardAppend = 3, ClipboardSave = 4, Printer = 5
};
enum class SortOrder : uint8_t { None = 0, Name = 1, Extension = 2, Size = 3, DateTime = 4, Description = 5 };
enum class HeaderFontSize : uint8_t { Fine = 0, Small = 1, Large = 2 };
enum class TabSet : uint8_t { EveryHalfInch = 1, EveryQuarterInch = 2 };
enum class DisplayMode : uint8_t { Short = 0, Long = 1 };

// DOS Text and Printer end lines with CR LF; the other four write WordPerfect text.
constexpr bool IsTextMode(OutputMode mode) {
    return mode == OutputMode::DosText || mode == OutputMode::Printer;
}

constexpr bool IsClipboardMode(OutputMode mode) {
    return mode == OutputMode::ClipboardAppend || mode == OutputMode::ClipboardSave;
}

struct ConfigRecord {
    uint8_t reservedNumber = 60;
    std::string outputDirectory;
    std::string editorName = "ED.EXE";
    std::string editorLocation;
    std::string editorOptions;
    // Held as the byte read, so a hand-written 0 survives a load and a save.
    uint8_t tabSet = static_cast<uint8_t>(TabSet::EveryQuarterInch);
    OutputMode outputMode = OutputMode::WPDoc;
    bool verifyExit = true;
    bool verifyOverwrite = true;
    bool lineNumbers = true;
    bool boldCommands = true;
    bool dotForSpace = true;
    bool genuineTabs = true;
    bool crossReference = false;
    SortOrder sortOrder = SortOrder::Extension;
    HeaderFontSize headerFontSize = HeaderFontSize::Fine;
    DisplayMode displayMode = DisplayMode::Short;

    bool operator==(const ConfigRecord&) const = default;
};

// The 16-character name of an output mode, as the "Print Mode:" field and the
// setup screen show it: "DOS Text", "WP Doc", "Presentation", "Clipboard
// Append", "Clipboard Save", "Printer", padded with blanks.
std::string_view ModeName(OutputMode mode);

}  // namespace quillery
