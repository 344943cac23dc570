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
// OutputBuffer is made blank this far ahead of the collected output at a time.
constexpr size_t kBlankStep = 8192;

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

LineAssembly::LineAssembly() {
    line_.bytes = ownLine_.data();
    SetHeaderTexts("", "");
}

void LineAssembly::Configure(OutputMode mode, bool lineNumbers) {
    mode_ = mode;
    lineNumbers_ = lineNumbers;
}

// The name and date fields are the same on every page of a listing.
void LineAssembly::SetHeaderTexts(std::string_view macroName, std::string_view runDate) {
    headerName_ = PadRight(macroName, kHeaderNameWidth);
    if (runDate.size() < kHeaderDateWidth) {
        const size_t before = (kHeaderDateWidth - runDate.size()) / 2;
        headerDate_ = PadRight(std::string(before, ' ') + std::string(runDate), kHeaderDateWidth);
    } else {
        headerDate_ = runDate;
    }
}

// The line lives where it will be delivered: right behind the collected
// output in OutputBuffer while there is one, so that delivering it only
// counts it in. Everything behind the line stays blank.
// The blanks are put in as the collected output comes near them, so that a
// short listing does not fill the whole block.
void LineAssembly::ObtainOutputBuffer() {
    std::array<uint8_t, kLineCapacity> pending;
    std::memcpy(pending.data(), line_.bytes, line_.length);
    if (!outputBuffer_) outputBuffer_ = std::make_unique_for_overwrite<uint8_t[]>(kOutputBufferSize);
    blankTo_ = 0;
    outputCount_ = 0;
    BlankAhead();
    line_.bytes = outputBuffer_.get();
    std::memcpy(line_.bytes, pending.data(), line_.length);
}

void LineAssembly::BlankAhead() {
    if (size_t{outputCount_} + kLineCapacity <= blankTo_) return;
    const size_t to = std::min(kOutputBufferSize, size_t{outputCount_} + kLineCapacity + kBlankStep);
    std::memset(outputBuffer_.get() + blankTo_, ' ', to - blankTo_);
    blankTo_ = to;
}

const uint8_t* LineAssembly::OutputBuffer() {
    if (outputBuffer_ && blankTo_ < kOutputBufferSize) {
        std::memset(outputBuffer_.get() + blankTo_, ' ', kOutputBufferSize - blankTo_);
        blankTo_ = kOutputBufferSize;
    }
    return outputBuffer_.get();
}

void LineAssembly::ReleaseOutputBuffer() {
    if (outputBuffer_) std::memcpy(ownLine_.data(), line_.bytes, line_.length);
    line_.bytes = ownLine_.data();
    outputBuffer_.reset();
    outputCount_ = 0;
}

LineText LineAssembly::LineBuffer() const {
    LineText text;
    text.length = line_.length;
    std::memcpy(text.bytes.data(), line_.bytes, line_.length);
    return text;
}

void LineAssembly::ClearLine() {
    if (outputBuffer_) std::memset(line_.bytes, ' ', line_.length);
    line_.length = 0;
}

std::string_view LineAssembly::LineEnd() const { return IsTextMode(mode_) ? kCrLf : "\n"; }

void LineAssembly::FlushLine() {
    if (mode_ == OutputMode::Printer) {
        if (destination_ != nullptr) destination_->PrinterText(LineView());
        ClearLine();
        return;
    }
    // Outside a run there is no block to collect into; the text is dropped.
    if (!outputBuffer_) {
        line_.length = 0;
        return;
    }
    outputCount_ = static_cast<uint16_t>(outputCount_ + line_.length);
    line_.length = 0;
    if (outputCount_ > kOutputBlockThreshold) {
        WriteOutputBlock();
        // Only what was collected is not blank.
        std::memset(outputBuffer_.get(), ' ', outputCount_);
        outputCount_ = 0;
    }
    BlankAhead();
    line_.bytes = outputBuffer_.get() + outputCount_;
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
    AppendText(headerName_);
    AppendText(headerDate_);
    // "Page n" right-aligned in its 11 columns.
    char digits[12];
    const std::string_view number = Digits(pageNumber_, digits);
    // A 16-bit page number has at most five digits: "Page 65535" fits.
    char page[kHeaderPageWidth + 1] = "           ";
    const size_t width = kHeaderPageWidth;
    std::memcpy(page + width - number.size() - 5, "Page ", 5);
    std::memcpy(page + width - number.size(), number.data(), number.size());
    AppendText(std::string_view(page, width));
    AppendText(kCrLf);
    static constexpr char kRule[kRuleWidth + 1] =
        "--------------------------------------------------------------------------------";
    AppendText(std::string_view(kRule, kRuleWidth));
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
    ClearLine();
}

// Flushing before an append that would not fit keeps the line within its
// capacity: a line of key and command words reaches the destination in pieces.
void LineAssembly::AppendText(std::string_view text) {
    if (text.size() > Room()) FlushLine();
    const size_t n = std::min(text.size(), Room());
    std::memcpy(line_.bytes + line_.length, text.data(), n);
    line_.length = static_cast<uint8_t>(line_.length + n);
}

void LineAssembly::AppendByte(uint8_t b) {
    if (Room() == 0) FlushLine();
    line_.bytes[line_.length++] = b;
}

void LineAssembly::FlushIfLong() {
    if (line_.length > kLongLine) FlushLine();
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
    // The line end: CR LF or LF, as AppendText would put it.
    const std::string_view lineEnd = LineEnd();
    if (lineEnd.size() > Room()) FlushLine();
    for (size_t i = 0; i < lineEnd.size() && Room() > 0; ++i) line_.bytes[line_.length++] = static_cast<uint8_t>(lineEnd[i]);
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

// LineNumberPrefix of the current line, written into the line.
void LineAssembly::AppendLineNumberPrefix() {
    const std::string_view number = LineNumberDigits();
    const size_t pad = number.size() < 5 ? 5 - number.size() : 0;
    const size_t size = pad + number.size() + 3;
    if (size > Room()) FlushLine();
    uint8_t* out = line_.bytes + line_.length;
    for (size_t i = 0; i < pad; ++i) *out++ = ' ';
    for (const char digit : number) *out++ = static_cast<uint8_t>(digit);
    *out++ = '|';
    *out++ = ' ';
    *out = ' ';
    line_.length = static_cast<uint8_t>(line_.length + size);
}

void LineAssembly::ViewerLineEnd() {
    ClearLine();
    tabStopIndex_ = 1;
    ++listingLineNumber_;
    ++pageLineCount_;
}

void LineAssembly::XrefAdd(std::string_view name, char kind, uint16_t line) {
    if (xref_ != nullptr) xref_->Add(name, static_cast<uint8_t>(kind), line);
}

}  // namespace quillery
