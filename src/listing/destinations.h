// The listing destinations: the run's own (output file, printer device, Shell
// clipboard), a stream that takes every byte (headless --stdout), a counter
// that only counts them (benchmarks, fuzzing), and a transcoder from code page 437 to UTF-8 in front of another destination.
#pragma once

#include <cstdio>
#include <string>

#include "dos/dos.h"
#include "listing/listing_destination.h"
#include "ui/printer.h"

namespace quillery {

// Printer text goes to the printer device, file blocks to the output file,
// clipboard blocks to the WordPerfect Shell. A device or file that is not
// open takes nothing.
class RunDestination final : public ListingDestination {
public:
    RunDestination(dos::File& file, ui::PrinterDevice& printer) : file_(file), printer_(printer) {}

    void PrinterText(std::string_view text) override;
    uint16_t FileWrite(const uint8_t* data, size_t count) override;
    void ClipboardSave(const uint8_t* data, uint16_t count) override;
    void ClipboardAppend(const uint8_t* data, uint16_t count) override;

private:
    dos::File& file_;
    ui::PrinterDevice& printer_;
};

// Every byte, whatever operation it comes through, is written to a stdio
// stream in order. A failed write is returned by FileWrite and remembered.
class StreamDestination final : public ListingDestination {
public:
    explicit StreamDestination(std::FILE* stream) : stream_(stream) {}

    void PrinterText(std::string_view text) override;
    uint16_t FileWrite(const uint8_t* data, size_t count) override;
    void ClipboardSave(const uint8_t* data, uint16_t count) override;
    void ClipboardAppend(const uint8_t* data, uint16_t count) override;
    // True once any write has failed.
    bool Failed() const { return failed_; }

private:
    uint16_t Write(const void* data, size_t count);

    std::FILE* stream_;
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
    void ClipboardSave(const uint8_t*, uint16_t count) override { bytes += count; }
    void ClipboardAppend(const uint8_t*, uint16_t count) override { bytes += count; }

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
    void ClipboardSave(const uint8_t* data, uint16_t count) override;
    void ClipboardAppend(const uint8_t* data, uint16_t count) override;

private:
    ListingDestination& inner_;
    std::string scratch_;
};

}  // namespace quillery
