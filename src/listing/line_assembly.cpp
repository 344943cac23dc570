// Listing line assembly and page layout.
#include "listing/line_assembly.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "listing/xref.h"

namespace quillery {

namespace {

constexpr uint8_t kFormFeed = 12;
constexpr std::string_view kCrLf = "\r\n";
constexpr size_t kHeaderNameWidth = 12;
constexpr size_t kHeaderDateWidth = 56;
constexpr size_t kHeaderPageWidth = 11;
constexpr size_t kRuleWidth = 80;

// The digits of n in buffer (12 characters hold every 32-bit number).
std::string_view Digits(int32_t n, char* buffer) {
    const auto result = std::to_chars(buffer, buffer + 12, n);
    return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

}  // namespace

void AppendText(LineText& target, std::string_view text) {
    const size_t n = std::min(text.size(), target.Room());
    std::memcpy(target.bytes.data() + target.length, text.data(), n);
    target.length = static_cast<uint8_t>(target.length + n);
}

void AppendByte(LineText& target, uint8_t b) {
    if (target.Room() == 0) return;
    target.bytes[target.length] = b;
    ++target.length;
}

std::string NumberText(uint16_t n) { return std::to_string(n); }

std::string NumberMask(int32_t n, size_t width) {
    std::string digits = std::to_string(n);
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

std::string PadRight(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string LineNumberPrefix(int32_t line) { return NumberMask(line, 5) + "|  "; }

LineAssembly::LineAssembly() = default;

void LineAssembly::Configure(OutputMode mode, bool lineNumbers) {
    mode_ = mode;
    lineNumbers_ = lineNumbers;
}

void LineAssembly::SetHeaderTexts(std::string_view macroName, std::string_view runDate) {
    headerName_ = macroName;
    runDate_ = runDate;
}

void LineAssembly::ObtainOutputBuffer() {
    if (!outputBuffer_) outputBuffer_ = std::make_unique_for_overwrite<uint8_t[]>(kOutputBufferSize);
    std::memset(outputBuffer_.get(), ' ', kOutputBufferSize);
    outputCount_ = 0;
}

void LineAssembly::ReleaseOutputBuffer() {
    outputBuffer_.reset();
    outputCount_ = 0;
}

std::string_view LineAssembly::LineEnd() const { return IsTextMode(mode_) ? kCrLf : "\n"; }

void LineAssembly::FlushLine() {
    if (mode_ == OutputMode::Printer) {
        if (destination_ != nullptr) destination_->PrinterText(line_.View());
        line_.Clear();
        return;
    }
    // Outside a run there is no block to collect into; the text is dropped.
    if (outputBuffer_) {
        std::memcpy(outputBuffer_.get() + outputCount_, line_.bytes.data(), line_.length);
        outputCount_ = static_cast<uint16_t>(outputCount_ + line_.length);
    }
    line_.Clear();
    if (outputCount_ > kOutputBlockThreshold) {
        WriteOutputBlock();
        // Only what was collected is not blank.
        std::memset(outputBuffer_.get(), ' ', outputCount_);
        outputCount_ = 0;
    }
}

uint16_t LineAssembly::WriteBlock(const uint8_t* data, uint16_t count) {
    if (destination_ == nullptr) return 0;
    switch (mode_) {
        case OutputMode::ClipboardSave:
            return destination_->ClipboardSave(data, count);
        case OutputMode::ClipboardAppend:
            return destination_->ClipboardAppend(data, count);
        case OutputMode::Printer:
            return 0;
        case OutputMode::DosText:
        case OutputMode::WPDoc:
        case OutputMode::Presentation:
            return destination_->FileWrite(data, count);
    }
    return 0;
}

uint16_t LineAssembly::WriteOutputBlock() {
    if (!outputBuffer_) return 0;
    const uint16_t error = WriteBlock(outputBuffer_.get(), outputCount_);
    if (error != 0 && writeError_ == 0) writeError_ = error;
    return error;
}

uint16_t LineAssembly::TakeWriteError() {
    const uint16_t error = writeError_;
    writeError_ = 0;
    return error;
}

void LineAssembly::PageHeader() {
    if (!IsTextMode(mode_)) return;
    FlushLine();
    if (mode_ == OutputMode::Printer && destination_ != nullptr) destination_->PrinterText("\r");
    AppendByte(kFormFeed);
    AppendText(PadRight(headerName_, kHeaderNameWidth));
    if (runDate_.size() < kHeaderDateWidth) {
        const size_t before = (kHeaderDateWidth - runDate_.size()) / 2;
        AppendText(PadRight(std::string(before, ' ') + runDate_, kHeaderDateWidth));
    } else {
        AppendText(runDate_);
    }
    std::string page = "Page " + NumberText(pageNumber_);
    if (page.size() < kHeaderPageWidth) page.insert(0, kHeaderPageWidth - page.size(), ' ');
    AppendText(page);
    AppendText(kCrLf);
    AppendText(std::string(kRuleWidth, '-'));
    AppendText(kCrLf);
    AppendText(kCrLf);
    FlushLine();
    AppendLineNumberPrefix();
    pageLineCount_ = 2;
}

void LineAssembly::ResetAfterRun() {
    listingLineNumber_ = 1;
    pageNumber_ = 1;
    tabStopIndex_ = 1;
    line_.Clear();
}

// Flushing before an append that would not fit keeps the line within its
// capacity: a line of key and command words reaches the destination in pieces.
void LineAssembly::AppendText(std::string_view text) {
    if (text.size() > line_.Room()) FlushLine();
    quillery::AppendText(line_, text);
}

void LineAssembly::AppendByte(uint8_t b) {
    if (line_.Room() == 0) FlushLine();
    quillery::AppendByte(line_, b);
}

void LineAssembly::FlushIfLong() {
    if (line_.length > kLongLine) FlushLine();
}

// Byte by byte, a full line is flushed before the byte and a line longer than
// 200 bytes after it; so whole pieces are copied up to the 201st byte.
void LineAssembly::AppendCharacters(const uint8_t* chars, size_t count) {
    while (count > 0) {
        if (line_.Room() == 0) FlushLine();
        const size_t take = line_.length > kLongLine ? 1 : std::min<size_t>(count, kLongLine + 1 - line_.length);
        std::memcpy(line_.bytes.data() + line_.length, chars, take);
        line_.length = static_cast<uint8_t>(line_.length + take);
        chars += take;
        count -= take;
        if (line_.length > kLongLine) FlushLine();
    }
}

void LineAssembly::EndListingLine() {
    if (ui_ != nullptr) {
        if (listingLineNumber_ >= 0 && listingLineNumber_ <= UINT16_MAX) {
            ui_->ShowField(kLineNumberRow, LineNumberDigits());
        } else {
            char digits[12];
            ui_->ShowField(kLineNumberRow, Digits(static_cast<uint16_t>(listingLineNumber_), digits));
        }
    }
    AppendText(LineEnd());
    FlushLine();
    tabStopIndex_ = 1;
    ++listingLineNumber_;
    ++pageLineCount_;
    if (pageLineCount_ > kPageLines) {
        ++pageNumber_;
        if (lineNumbers_) PageHeader();
    } else if (lineNumbers_ && IsTextMode(mode_)) {
        AppendLineNumberPrefix();
        FlushLine();
    }
}

std::string_view LineAssembly::LineNumberDigits() {
    if (digitsOf_ + 1 == listingLineNumber_ && digitsOf_ > 0) {
        // Add one in place: trailing nines become zeros, a carry past the
        // first digit puts a 1 in front.
        int at = digitCount_ - 1;
        while (at >= 0 && digits_[at] == '9') digits_[at--] = '0';
        if (at >= 0) {
            ++digits_[at];
        } else {
            std::memmove(digits_.data() + 1, digits_.data(), digitCount_);
            digits_[0] = '1';
            ++digitCount_;
        }
        digitsOf_ = listingLineNumber_;
    } else if (digitsOf_ != listingLineNumber_ || digitCount_ == 0) {
        digitCount_ = static_cast<uint8_t>(Digits(listingLineNumber_, digits_.data()).size());
        digitsOf_ = listingLineNumber_;
    }
    return {digits_.data(), digitCount_};
}

// LineNumberPrefix of the current line, formatted in place.
void LineAssembly::AppendLineNumberPrefix() {
    const std::string_view number = LineNumberDigits();
    char prefix[24];
    const size_t pad = number.size() < 5 ? 5 - number.size() : 0;
    std::memset(prefix, ' ', pad);
    std::memcpy(prefix + pad, number.data(), number.size());
    std::memcpy(prefix + pad + number.size(), "|  ", 3);
    AppendText(std::string_view(prefix, pad + number.size() + 3));
}

void LineAssembly::ViewerLineEnd() {
    line_.Clear();
    tabStopIndex_ = 1;
    ++listingLineNumber_;
    ++pageLineCount_;
}

void LineAssembly::XrefAdd(std::string_view name, char kind, uint16_t line) {
    if (xref_ != nullptr) xref_->Add(name, static_cast<uint8_t>(kind), line);
}

}  // namespace quillery
