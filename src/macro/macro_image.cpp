// Loading a whole macro into memory for the listing and the viewer.
#include "macro/macro_image.h"

#include <algorithm>

#include "dos/dos.h"

namespace quillery {

namespace {

LoadedMacro Failed(std::string message, uint16_t error = 0) {
    return LoadedMacro{std::nullopt, std::move(message), error};
}

}  // namespace

LoadedMacro LoadMacroImage(const std::string& inputFileName) {
    dos::File file;
    if (const uint16_t error = file.Open(inputFileName, dos::OpenMode::Read); error != dos::kOk)
        return Failed("Error opening " + inputFileName, error);
    uint32_t fileSize = 0;
    if (const uint16_t error = file.Size(fileSize); error != dos::kOk)
        return Failed("An error has occured while reading " + inputFileName, error);
    LoadedMacro loaded = LoadMacroImageOf(file, fileSize, inputFileName);
    if (const uint16_t error = file.Close(); error != dos::kOk && loaded.image)
        return Failed("An error has occured while closing " + inputFileName, error);
    return loaded;
}

LoadedMacro LoadMacroImageOf(dos::File& file, uint32_t fileSize, const std::string& inputFileName) {
    // One read from the start brings the prefix and the body together: the
    // whole file, or its first 65521 bytes. A file that shrank since its
    // size was taken is a failed read.
    const size_t wanted = std::min<uint32_t>(fileSize, kMaxMacroImageSize);
    MacroImage image;
    image.bytes.resize(wanted);
    size_t got = 0;
    const uint16_t readError = file.ReadAt(0, image.bytes.data(), image.bytes.size(), got);
    if (readError != dos::kOk) return Failed("An error has occured while reading " + inputFileName, readError);
    image.bytes.resize(got);
    // A file shorter than the prefix is no WordPerfect file either.
    if (!IsWordPerfectPrefix(image.bytes.data(), got)) return Failed("This does not appear to be a WordPerfect File");
    if (got < wanted)
        return Failed("An error has occured while reading " + inputFileName, dos::kReadFault);

    const auto size = static_cast<uint16_t>(got);
    image.prefixInfo = ParsePrefix(image.bytes.data(), size);
    // A body pointer at or beyond the end leaves nothing to decode; it must
    // not wrap around into the image.
    image.bodyStart = static_cast<uint16_t>(std::min<uint32_t>(image.prefixInfo.bodyPointer, size));
    image.position = image.bodyStart;
    // The last word is always a line feed, so the last listing line ends:
    // the last whole word counted from the body start (the last two bytes
    // when the body has an even length; a damaged body of odd length leaves
    // one byte over). A WordPerfect file has at least its 16 prefix bytes, so
    // that word lies inside the image.
    const size_t body = size - image.bodyStart;
    const size_t lastWord = body >= 2 ? image.bodyStart + (body / 2 - 1) * 2 : size - 2u;
    image.bytes[lastWord] = 10;
    image.bytes[lastWord + 1] = 0;
    return {std::move(image), {}, 0};
}

}  // namespace quillery
