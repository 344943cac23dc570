// The listing destinations: the run's own (output file, printer device, and
// the clipboard destination its caller hands in), the Shell clipboard of one
// Print command, a stream that takes every byte (headless --stdout), a
// counter that only counts them (benchmarks, fuzzing), and a transcoder from
// code page 437 to UTF-8 in front of another destination.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/replacing_write.h"
#include "listing/listing_destination.h"
#include "frame/printer.h"

namespace quillery {

// Printer text goes to the printer device, file blocks to the output file
// being written, clipboard blocks to the clipboard destination. A device or
// file that is not open, or a missing clipboard, takes nothing.
class ShellClipboardDestination;

class RunDestination final : public ListingDestination {
public:
    RunDestination(dos::ReplacingWrite& file, PrinterDevice& printer, ShellClipboardDestination* clipboard)
        : file_(file), printer_(printer), clipboard_(clipboard) {}

    void PrinterText(std::string_view text) override;
    uint16_t FileWrite(const uint8_t* data, size_t count) override;
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override;
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override;

private:
    dos::ReplacingWrite& file_;
    PrinterDevice& printer_;
    ShellClipboardDestination* clipboard_;
};

// The WordPerfect Shell clipboard as one Print command (or one headless list
// command) fills it: the first Clipboard Save listing replaces what it held,
// every later block, of that listing or the next, is added. Made by the
// command and handed to each of its listing runs.
//
// Each run's blocks are one write, whole or not at all: a replacing save is a
// new file put in place of the clipboard when the run ends (a link at its name
// is replaced, not followed), an append is cut back to the old length when it
// fails. Nothing is touched before the run's first byte, so a run that ends
// without one leaves the old clipboard as it was.
class ShellClipboardDestination final : public ListingDestination {
public:
    // Why a macro's listing may not go to the clipboard.
    enum class Refusal : uint8_t {
        None,
        SameFile,  // the clipboard is the macro (the name, a link or another name of it)
        NotAFile,  // something not a regular file stands at its name (a FIFO, a device, a folder)
    };
    Refusal Check(const std::string& macroDosPath) const;

    void PrinterText(std::string_view) override {}
    uint16_t FileWrite(const uint8_t*, size_t) override;
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override;
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override;
    // The run has ended: keep puts its write in place (0 or the DOS error of
    // doing so, or of a block write before); otherwise the clipboard is left
    // as it was before the run.
    uint16_t EndRun(bool keep);

private:
    uint16_t Write(bool save, const uint8_t* data, uint16_t count);

    bool firstSave_ = true;
    bool replacing_ = false;  // the run's write replaces the clipboard
    dos::ReplacingWrite save_;
    dos::AppendingWrite append_;
    uint16_t failed_ = 0;  // the first failed write of the run
};

// Every byte, whatever operation it comes through, is written to a stdio
// stream in order, collected into large blocks first. A failed write is
// returned by the call that made it and remembered.
class StreamDestination final : public ListingDestination {
public:
    explicit StreamDestination(std::FILE* stream) : stream_(stream) {}
    StreamDestination(const StreamDestination&) = delete;
    StreamDestination& operator=(const StreamDestination&) = delete;
    ~StreamDestination() override { Flush(); }

    void PrinterText(std::string_view text) override;
    uint16_t FileWrite(const uint8_t* data, size_t count) override;
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override;
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override;
    // Writes what is collected and flushes the stream; 0 or the DOS error.
    uint16_t Flush();
    // True once any write has failed.
    bool Failed() const { return failed_; }

private:
    uint16_t Write(const void* data, size_t count);
    uint16_t WriteThrough(const void* data, size_t count);

    std::FILE* stream_;
    std::vector<uint8_t> pending_;
    bool failed_ = false;
};

// Takes every byte, whatever operation it comes through, and only counts it.
class CountingDestination final : public ListingDestination {
public:
    void PrinterText(std::string_view text) override { bytes += text.size(); }
    uint16_t FileWrite(const uint8_t*, size_t count) override {
        bytes += count;
        return 0;
    }
    uint16_t ClipboardSave(const uint8_t*, uint16_t count) override {
        bytes += count;
        return 0;
    }
    uint16_t ClipboardAppend(const uint8_t*, uint16_t count) override {
        bytes += count;
        return 0;
    }

    size_t bytes = 0;
};

// Transcodes printer text and file blocks from code page 437 to UTF-8
// (carriage return, line feed, form feed and tab stay themselves) and passes
// them on; clipboard blocks pass unchanged.
class Utf8Destination final : public ListingDestination {
public:
    explicit Utf8Destination(ListingDestination& inner) : inner_(inner) {}

    void PrinterText(std::string_view text) override;
    uint16_t FileWrite(const uint8_t* data, size_t count) override;
    uint16_t ClipboardSave(const uint8_t* data, uint16_t count) override;
    uint16_t ClipboardAppend(const uint8_t* data, uint16_t count) override;

private:
    ListingDestination& inner_;
    std::string scratch_;
};

}  // namespace quillery
