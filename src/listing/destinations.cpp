// The listing destinations.
#include "listing/destinations.h"

#include <cerrno>

#include "frame/shell.h"
#include "ui/cp437.h"

namespace quillery {

void RunDestination::PrinterText(std::string_view text) {
    // The printer object's write status is not examined by the listing.
    if (printer_.IsOpen()) printer_.WriteText(text);
}

uint16_t RunDestination::FileWrite(const uint8_t* data, size_t count) {
    if (!file_.IsOpen()) return dos::kInvalidHandle;
    size_t put = 0;
    const uint16_t error = file_.Write(data, count, put);
    if (error != dos::kOk) return error;
    return put == count ? dos::kOk : dos::kDiskFull;
}

void RunDestination::ClipboardSave(const uint8_t* data, uint16_t count) {
    quillery::ClipboardSave(data, count);
}

void RunDestination::ClipboardAppend(const uint8_t* data, uint16_t count) {
    quillery::ClipboardAppend(data, count);
}

uint16_t StreamDestination::Write(const void* data, size_t count) {
    if (count == 0) return dos::kOk;
    if (std::fwrite(data, 1, count, stream_) != count) {
        failed_ = true;
        const uint16_t error = errno != 0 ? dos::DosErrorFromErrno(errno) : uint16_t{dos::kOk};
        return error != dos::kOk ? error : uint16_t{dos::kGeneralFailure};
    }
    return dos::kOk;
}

void StreamDestination::PrinterText(std::string_view text) { Write(text.data(), text.size()); }

uint16_t StreamDestination::FileWrite(const uint8_t* data, size_t count) { return Write(data, count); }

void StreamDestination::ClipboardSave(const uint8_t* data, uint16_t count) { Write(data, count); }

void StreamDestination::ClipboardAppend(const uint8_t* data, uint16_t count) { Write(data, count); }

void Utf8Destination::PrinterText(std::string_view text) { inner_.PrinterText(ui::Cp437ToUtf8(text)); }

uint16_t Utf8Destination::FileWrite(const uint8_t* data, size_t count) {
    scratch_ = ui::Cp437ToUtf8({reinterpret_cast<const char*>(data), count});
    return inner_.FileWrite(reinterpret_cast<const uint8_t*>(scratch_.data()), scratch_.size());
}

void Utf8Destination::ClipboardSave(const uint8_t* data, uint16_t count) { inner_.ClipboardSave(data, count); }

void Utf8Destination::ClipboardAppend(const uint8_t* data, uint16_t count) {
    inner_.ClipboardAppend(data, count);
}

}  // namespace quillery
