// The reason of a DOS error in words.
#include "cli/error_reason.h"

#include "dos/dos.h"

namespace quillery {

std::string ErrorReason(uint16_t dosError) {
    std::string text(dos::ErrorText(dosError));
    if (text == "DOS error") text += " (" + std::to_string(dosError) + ")";
    return text;
}

}  // namespace quillery
