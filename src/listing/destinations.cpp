// The listing destinations.
#include "listing/destinations.h"

#include <cerrno>
#include <utility>

#include "frame/shell.h"
#include "ui/cp437.h"

namespace quillery {

namespace {

// The stream destination writes in blocks of this size.
constexpr size_t kStreamBlock = size_t{1} << 17;

}  // namespace

void RunDestination::PrinterText(std::string_view text) {
    // The printer object's write status is not examined by the listing.
    if (printer_.IsOpen()) printer_.WriteText(text);
}

// A file that is not open is reported as an invalid handle, so the caller sees an error and not a
// silent loss.
uint16_t RunDestination::FileWrite(const uint8_t* data, size_t count) {
    if (!file_.IsOpen()) return dos::kInvalidHandle;
    return file_.Write(data, count);
}

uint16_t RunDestination::ClipboardSave(const uint8_t* data, uint16_t count) {
    return clipboard_ != nullptr ? clipboard_->ClipboardSave(data, count) : uint16_t{dos::kInvalidHandle};
}

uint16_t RunDestination::ClipboardAppend(const uint8_t* data, uint16_t count) {
    return clipboard_ != nullptr ? clipboard_->ClipboardAppend(data, count) : uint16_t{dos::kInvalidHandle};
}

uint16_t ShellClipboardDestination::FileWrite(const uint8_t*, size_t) { return dos::kInvalidHandle; }

// The first match decides, so a clipboard that is the macro itself is reported as SameFile before
// its file type is looked at. Without a clipboard path there is nothing to refuse here; Write
// reports that case when the first bytes come.
ShellClipboardDestination::Refusal ShellClipboardDestination::Check(const std::string& macroDosPath) const {
    const std::string path = ClipboardPath();
    if (path.empty()) return Refusal::None;
    if (dos::SameFileAsHost(macroDosPath, path)) return Refusal::SameFile;
    if (dos::IsNonRegularHost(path)) return Refusal::NotAFile;
    return Refusal::None;
}

uint16_t ShellClipboardDestination::ClipboardSave(const uint8_t* data, uint16_t count) {
    return Write(true, data, count);
}

uint16_t ShellClipboardDestination::ClipboardAppend(const uint8_t* data, uint16_t count) {
    return Write(false, data, count);
}

// Opens the run's write on its first non-empty block and adds the later blocks to it. The first
// failure is kept in failed_ and returned for the rest of the run, so no block is written after a
// gap; EndRun clears it.
uint16_t ShellClipboardDestination::Write(bool save, const uint8_t* data, uint16_t count) {
    if (failed_ != dos::kOk) return failed_;
    const bool begun = save_.IsOpen() || append_.IsOpen();
    if (!begun) {
        // The old clipboard stays until the run's first byte.
        if (count == 0) return dos::kOk;
        const std::string path = ClipboardPath();
        if (path.empty()) return failed_ = dos::kInvalidFunction;
        // Settled once per run: later blocks follow this choice whatever their own save flag says,
        // so a run never has both writes open.
        replacing_ = save && firstSave_;
        failed_ = replacing_ ? save_.BeginHost(path, dos::LinkAtTarget::Replace) : append_.BeginHost(path);
        if (failed_ != dos::kOk) return failed_;
    }
    failed_ = replacing_ ? save_.Write(data, count) : append_.Write(data, count);
    return failed_;
}

// Must close each run, since the open write and the kept error would otherwise carry over into the
// next one. The error is taken out first, which lets the next run start afresh even after a
// failure.
uint16_t ShellClipboardDestination::EndRun(bool keep) {
    const uint16_t failed = std::exchange(failed_, dos::kOk);
    if (!keep || failed != dos::kOk) {
        save_.Abandon();
        append_.Abandon();
        return keep ? failed : uint16_t{dos::kOk};
    }
    // replacing_ may still be set from an earlier run, so the open check tells whether this run
    // wrote anything.
    if (replacing_ && save_.IsOpen()) {
        const uint16_t error = save_.Commit();
        // Cleared only after a successful commit: if the replacement fails, the next save still
        // replaces the clipboard instead of adding to it.
        if (error == dos::kOk) firstSave_ = false;
        return error;
    }
    return append_.IsOpen() ? append_.Commit() : uint16_t{dos::kOk};
}

uint16_t StreamDestination::WriteThrough(const void* data, size_t count) {
    if (count == 0) return dos::kOk;
    // Cleared so that an errno left by an earlier call is not taken for the cause of this failure.
    errno = 0;
    if (std::fwrite(data, 1, count, stream_) != count) {
        failed_ = true;
        const uint16_t error = errno != 0 ? dos::DosErrorFromErrno(errno) : uint16_t{dos::kOk};
        // A short write with no usable errno must still come back as an error, never as kOk.
        return error != dos::kOk ? error : uint16_t{dos::kGeneralFailure};
    }
    return dos::kOk;
}

// Collects small pieces and writes when the next one would not fit. With 100000 bytes pending,
// 40000 more exceed the block of 131072, so the 100000 go out and the 40000 start a new block.
uint16_t StreamDestination::Write(const void* data, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (pending_.size() + count <= kStreamBlock) {
        if (pending_.capacity() < kStreamBlock) pending_.reserve(kStreamBlock);
        pending_.insert(pending_.end(), bytes, bytes + count);
        return dos::kOk;
    }
    // What is pending goes out before the new bytes to keep the stream in order. If that fails,
    // the new bytes are not taken.
    const uint16_t error = Flush();
    if (error != dos::kOk) return error;
    // A piece of a whole block or more gains nothing from being collected and goes straight to the
    // stream.
    if (count >= kStreamBlock) return WriteThrough(bytes, count);
    pending_.insert(pending_.end(), bytes, bytes + count);
    return dos::kOk;
}

uint16_t StreamDestination::Flush() {
    uint16_t error = WriteThrough(pending_.data(), pending_.size());
    // Emptied after a failure too, so a later flush does not write the same bytes again.
    pending_.clear();
    if (error == dos::kOk && std::fflush(stream_) != 0) {
        failed_ = true;
        error = errno != 0 ? dos::DosErrorFromErrno(errno) : uint16_t{dos::kGeneralFailure};
    }
    return error;
}

// There is no result to return here, so a failed write shows only through Failed().
void StreamDestination::PrinterText(std::string_view text) { Write(text.data(), text.size()); }

uint16_t StreamDestination::FileWrite(const uint8_t* data, size_t count) { return Write(data, count); }

uint16_t StreamDestination::ClipboardSave(const uint8_t* data, uint16_t count) { return Write(data, count); }

uint16_t StreamDestination::ClipboardAppend(const uint8_t* data, uint16_t count) { return Write(data, count); }

void Utf8Destination::PrinterText(std::string_view text) { inner_.PrinterText(ui::Cp437ToUtf8(text)); }

uint16_t Utf8Destination::FileWrite(const uint8_t* data, size_t count) {
    // The member holds the converted bytes while the inner destination reads them. The count
    // passed on is the UTF-8 length, which can be larger than the one received.
    scratch_ = ui::Cp437ToUtf8({reinterpret_cast<const char*>(data), count});
    return inner_.FileWrite(reinterpret_cast<const uint8_t*>(scratch_.data()), scratch_.size());
}

uint16_t Utf8Destination::ClipboardSave(const uint8_t* data, uint16_t count) {
    return inner_.ClipboardSave(data, count);
}

uint16_t Utf8Destination::ClipboardAppend(const uint8_t* data, uint16_t count) {
    return inner_.ClipboardAppend(data, count);
}

}  // namespace quillery
