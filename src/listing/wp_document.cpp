// Writing the start of a WordPerfect document listing.
#include "listing/wp_document.h"

#include <algorithm>

#include "listing/wp_templates.h"
#include "macro/wp_codes.h"

namespace quillery {

namespace {

using wp_templates::All;

// Writes the opening blocks of a WordPerfect document listing from byte templates. The small
// accessors lend views of the shared templates without copying. WriteDocumentStart picks the code
// block for the output mode, patches the name and font into its own copy, and sends the chosen
// blocks to the destination in a fixed order.
ByteSpan Span(const std::vector<uint8_t>& bytes) { return {bytes.data(), bytes.size()}; }

void Patch(std::vector<uint8_t>& codes, size_t nameOffset, const size_t (&fontOffsets)[2],
           std::string_view name, uint8_t fontAttribute) {
    for (size_t i = 0; i < kDocNameLength; ++i) {
        // The name field has a fixed length: a longer name is cut and a shorter one padded with
        // blanks, so the codes after it keep their offsets. The offsets must lie inside codes, as
        // they are not checked here.
        codes[nameOffset + i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
    }
    for (size_t offset : fontOffsets) codes[offset] = fontAttribute;
}

}  // namespace

uint8_t HeaderFontAttribute(HeaderFontSize size) {
    switch (size) {
        case HeaderFontSize::Fine: return wp::kFinePrintAttribute;
        case HeaderFontSize::Small: return wp::kSmallPrintAttribute;
        case HeaderFontSize::Large: return wp::kLargePrintAttribute;
    }
    // Reached only by a value outside the enumeration, which then gets fine print.
    return wp::kFinePrintAttribute;
}

ByteSpan DocPrefix() { return Span(All().docPrefix); }
ByteSpan TabSetHalfInch() { return Span(All().tabSetHalfInch); }
ByteSpan TabSetQuarterInch() { return Span(All().tabSetQuarterInch); }
ByteSpan WpDocCodes() { return Span(All().wpDocCodes); }
ByteSpan PresentationCodes() { return Span(All().presentationCodes); }
ByteSpan LineNumberingOn() { return Span(All().lineNumberingOn); }
ByteSpan LineNumberingOff() { return Span(All().lineNumberingOff); }
ByteSpan JustifyLeft() { return Span(All().justifyLeft); }

uint16_t WriteDocumentStart(ListingDestination& out, const DocumentSettings& settings,
                            std::string_view name) {
    const wp_templates::Templates& t = All();
    const bool presentation = settings.mode == OutputMode::Presentation;
    const uint8_t font = HeaderFontAttribute(settings.headerFontSize);
    // The name and font go into a copy: the templates are shared by every
    // listing run, and runs may go side by side.
    std::vector<uint8_t> codes = presentation ? t.presentationCodes : t.wpDocCodes;
    if (presentation) {
        Patch(codes, kPresentationNameOffset, kPresentationFontOffsets, name, font);
    } else {
        Patch(codes, kWpDocNameOffset, kWpDocFontOffsets, name, font);
    }

    // Five is the most that can be needed: the prefix, one of the two tab sets, the codes, line
    // numbering and justification. The tab set tests exclude each other, and any other setting
    // writes no tab block.
    ByteSpan blocks[5];
    size_t count = 0;
    blocks[count++] = DocPrefix();
    if (settings.tabSet == static_cast<uint8_t>(TabSet::EveryHalfInch)) blocks[count++] = TabSetHalfInch();
    if (settings.tabSet == static_cast<uint8_t>(TabSet::EveryQuarterInch)) {
        blocks[count++] = TabSetQuarterInch();
    }
    // This is a view of the local copy, so codes must stay alive and unchanged until the loop
    // below has written it.
    blocks[count++] = Span(codes);
    // Line numbering is left out in presentation mode even when the setting asks for it.
    if (!presentation && settings.lineNumbers) blocks[count++] = LineNumberingOn();
    blocks[count++] = JustifyLeft();

    for (size_t i = 0; i < count; ++i) {
        const uint16_t error = out.FileWrite(blocks[i].data(), blocks[i].size());
        // The first failure stops the writing and goes back to the caller as it is; blocks already
        // written are not taken back.
        if (error != 0) return error;
    }
    return 0;
}

}  // namespace quillery
