// Loading a whole macro into memory for the listing and the viewer.
#include <algorithm>

#include "dos/fatal.h"
#include "macro/macro_file.h"
#include "macro/vocabulary.h"

namespace quillery {
namespace {

// Closes the file, reports, and leaves no image behind.
bool FailLoad(const std::string& message) {
    if (MacroFile.IsOpen()) CloseMacroFile();
    ReleaseMacroImage();
    ReportMacroMessage(message);
    return false;
}

}  // namespace

bool LoadMacroImage() {
    ReleaseMacroImage();
    const std::string path = InputFileName;
    if (!OpenMacroFile(path)) return FailLoad("Error opening " + path);

    ReadPrefix();
    if (!IsWordPerfectFile()) return FailLoad("This does not appear to be a WordPerfect File");

    uint32_t fileSize = 0;
    uint16_t err = MacroFile.Size(fileSize);
    if (err != dos::kOk) dos::FatalError("An error has occured while reading the size of " + path, err);

    // A WordPerfect file has at least its 16 prefix bytes, so the last word
    // below always lies inside the image.
    const auto size = static_cast<uint16_t>(std::min<uint32_t>(fileSize, kMaxMacroImageSize));
    MacroImage.bytes.assign(size, 0);
    size_t got = 0;
    // From the start again, the prefix included.
    err = MacroFile.ReadAt(0, MacroImage.bytes.data(), size, got);
    // A file that shrank since its size was taken would leave part of the
    // image unread: that is a failed read too.
    if (err != dos::kOk || got != size) return FailLoad("An error has occured while reading " + path);

    if (!CloseMacroFile()) {
        ReleaseMacroImage();
        ReportMacroMessage("An error has occured while closing " + path);
        return false;
    }

    // The last word is always a line feed, so the last listing line ends.
    MacroImage.size = size;
    MacroImage.bytes[size - 2] = 10;
    MacroImage.bytes[size - 1] = 0;
    // A body pointer at or beyond the end leaves nothing to decode; it must
    // not wrap around into the image.
    MacroImage.position = static_cast<uint16_t>(std::min<uint32_t>(PrefixInfo.bodyPointer, size));

    BuildActiveKeyNames(PrefixInfo.productType);
    return true;
}

void ReleaseMacroImage() {
    MacroImage.bytes.clear();
    MacroImage.bytes.shrink_to_fit();
    MacroImage.size = 0;
    MacroImage.position = 0;
}

}  // namespace quillery
