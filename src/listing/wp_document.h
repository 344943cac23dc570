// WordPerfect 5 document output: the fixed templates written before the
// listing text of the WP Doc and Presentation modes (document prefix, tab set,
// initial codes, line numbering, justification) and their patch points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "settings/config_record.h"
#include "listing/listing_destination.h"

namespace quillery {

using ByteSpan = std::span<const uint8_t>;

constexpr size_t kDocPrefixSize = 447;
constexpr size_t kTabSetSize = 212;
constexpr size_t kWpDocCodesSize = 383;
constexpr size_t kPresentationCodesSize = 755;
constexpr size_t kLineNumberingSize = 18;
constexpr size_t kJustifySize = 10;

// Patch points within WpDocCodes and PresentationCodes: the 12-character file
// name field and the two font-size attribute bytes around the header text.
constexpr size_t kDocNameLength = 12;
constexpr size_t kWpDocNameOffset = 73;
constexpr size_t kWpDocFontOffsets[2] = {71, 326};
constexpr size_t kPresentationNameOffset = 379;
constexpr size_t kPresentationFontOffsets[2] = {377, 489};

// The templates, as they stand now (the name field holds the last name put
// into it; the font-size bytes the last size).
// The WordPerfect font-attribute number of a header font size: Fine 4, Small 3, Large 2.
uint8_t HeaderFontAttribute(HeaderFontSize size);

ByteSpan DocPrefix();
ByteSpan TabSetHalfInch();
ByteSpan TabSetQuarterInch();
ByteSpan WpDocCodes();
ByteSpan PresentationCodes();
ByteSpan LineNumberingOn();
ByteSpan LineNumberingOff();
ByteSpan JustifyLeft();

// The bytes of a template as a text, for appending to the listing line.
inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

struct DocumentSettings {
    OutputMode mode = OutputMode::WPDoc;  // WPDoc or Presentation
    uint8_t tabSet = 2;                   // 1 half inch, 2 quarter inch, else none
    HeaderFontSize headerFontSize = HeaderFontSize::Fine;
    bool lineNumbers = false;
};

// Patches the name (the file name without directory; padded with blanks or
// cut to 12 characters) and the header font size into the template of the
// mode, then writes prefix, tab set, codes, line numbering (WP Doc with line
// numbers) and justification, each as one block write. Returns 0, or the DOS
// error of the first write that failed (nothing more is written after it).
uint16_t WriteDocumentStart(ListingDestination& out, const DocumentSettings& settings,
                            std::string_view name);

}  // namespace quillery
