// A whole macro loaded into memory for the listing and the viewer: a value
// that its loader hands over and that nothing else shares.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "macro/prefix.h"

namespace quillery {

// The largest image loaded (the largest single heap block DOS hands out).
constexpr uint16_t kMaxMacroImageSize = 0xFFF1;

// Bytes that a read fills: a vector of them grows without being zeroed first.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A macro file's first bytes, at most 65521, the prefix included, so image
// offsets equal file offsets; the last whole word of its body is always a
// line feed, so the last listing line ends.
struct MacroImage {
    std::vector<uint8_t, UninitializedAllocator<uint8_t>> bytes;
    // Where the body starts: the prefix's body pointer, or the end of the
    // image when it points beyond it.
    uint16_t bodyStart = 0;
    // The next word to decode.
    uint16_t position = 0;
    // The prefix of the file (productType selects the key names).
    PrefixFields prefixInfo;

    uint16_t Size() const { return static_cast<uint16_t>(bytes.size()); }
    // True while a whole word remains at position.
    bool WordRemains() const { return size_t{position} + 2 <= bytes.size(); }
};

// The product letters and version of the image's prefix ("WP5.1").
inline std::string VersionText(const MacroImage& image) { return VersionText(image.prefixInfo); }

// A loaded macro, or the message that says why there is none
// ("Error opening C:\MACROS\X.WPM") with the DOS error behind it (0 for a
// file that is not a WordPerfect file).
struct LoadedMacro {
    std::optional<MacroImage> image;
    std::string failure;
    uint16_t error = 0;
};

// Loads the macro at inputFileName (a DOS path): at most 65521 bytes, the
// last whole word of the body replaced by a line feed, the position at the
// body. The file is
// closed again on every path.
LoadedMacro LoadMacroImage(const std::string& inputFileName);
// The same from a file already open for reading, of fileSize bytes (as its
// caller took it from the open file), named inputFileName in the messages;
// the file is left open (positioned reads leave it where it was).
LoadedMacro LoadMacroImageOf(dos::File& file, uint32_t fileSize, const std::string& inputFileName);

}  // namespace quillery
