// Loading a whole macro into memory for the listing and the viewer.
#include "macro/macro_image.h"

#include <algorithm>

#include "dos/dos.h"

namespace quillery {

LoadedMacro LoadMacroImage(const std::string& inputFileName) {
    const auto failed = [](std::string message, uint16_t error = 0) {
        return LoadedMacro{std::nullopt, std::move(message), error};
    };
    dos::File file;
    if (const uint16_t error = file.Open(inputFileName, dos::OpenMode::Read); error != dos::kOk)
        return failed("Error opening " + inputFileName, error);

    // One read from the start brings the prefix and the body together: the
    // whole file, or its first 65521 bytes. A file that shrank since its
    // size was taken is a failed read.
    uint32_t fileSize = 0;
    if (const uint16_t error = file.Size(fileSize); error != dos::kOk)
        return failed("An error has occured while reading " + inputFileName, error);
    const size_t wanted = std::min<uint32_t>(fileSize, kMaxMacroImageSize);
    MacroImage image;
    image.bytes.resize(wanted);
    size_t got = 0;
    const uint16_t readError = file.ReadAt(0, image.bytes.data(), image.bytes.size(), got);
    if (readError != dos::kOk) return failed("An error has occured while reading " + inputFileName, readError);
    image.bytes.resize(got);
    // A file shorter than the prefix is no WordPerfect file either.
    if (!IsWordPerfectPrefix(image.bytes.data(), got)) return failed("This does not appear to be a WordPerfect File");
    if (got < wanted)
        return failed("An error has occured while reading " + inputFileName, dos::kReadFault);
    if (const uint16_t error = file.Close(); error != dos::kOk)
        return failed("An error has occured while closing " + inputFileName, error);

    const auto size = static_cast<uint16_t>(got);
    image.prefixInfo = ParsePrefix(image.bytes.data(), size);
    // A WordPerfect file has at least its 16 prefix bytes, so the last word
    // lies inside the image.
    image.bytes[size - 2] = 10;
    image.bytes[size - 1] = 0;
    // A body pointer at or beyond the end leaves nothing to decode; it must
    // not wrap around into the image.
    image.bodyStart = static_cast<uint16_t>(std::min<uint32_t>(image.prefixInfo.bodyPointer, size));
    image.position = image.bodyStart;
    return {std::move(image), {}, 0};
}

}  // namespace quillery
