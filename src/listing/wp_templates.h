// The writable copies of the document templates, shared by the accessors
// and by WriteDocumentStart, which patches them.
#pragma once

#include <cstdint>
#include <vector>

namespace quillery::wp_templates {

struct Templates {
    std::vector<uint8_t> docPrefix;
    std::vector<uint8_t> tabSetHalfInch;
    std::vector<uint8_t> tabSetQuarterInch;
    std::vector<uint8_t> wpDocCodes;
    std::vector<uint8_t> presentationCodes;
    std::vector<uint8_t> lineNumberingOn;
    std::vector<uint8_t> lineNumberingOff;
    std::vector<uint8_t> justifyLeft;
};

// Built once, on first use, and kept for the life of the program.
const Templates& All();

}  // namespace quillery::wp_templates
