// The printer device PRN: QUILLERY_PRN names a file or device (raw code page
// 437 bytes appended) or "|command" (bytes piped, transcoded to UTF-8); unset
// means "|lp" when lp is on the PATH. A file's append that fails is cut back
// to the file's old length; a FIFO or device is opened and written without
// ever blocking the program for good. Its opens, writes and closes go
// through the DOS layer's counted calls, so a test can fail each of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace quillery {

// Status numbers of the printer device.
namespace printer_status {
constexpr uint16_t kOk = 0;
constexpr uint16_t kNoPrinter = 1;       // QUILLERY_PRN unset and no lp on the PATH
constexpr uint16_t kCannotOpen = 2;      // the file or device cannot be opened
constexpr uint16_t kCannotStart = 3;     // the command cannot be started
constexpr uint16_t kWriteFailed = 4;     // output did not reach the file or command
constexpr uint16_t kNotReady = 5;        // a FIFO or device that nobody reads, or that took nothing for a while
constexpr uint16_t kCommandExit = 0x100; // + the command's exit status (1-255)
constexpr uint16_t kCommandSignal = 0x200;  // + the signal that ended the command
}  // namespace printer_status

class PrinterDevice {
public:
    PrinterDevice() = default;
    PrinterDevice(const PrinterDevice&) = delete;
    PrinterDevice& operator=(const PrinterDevice&) = delete;
    ~PrinterDevice();

    // Opens the printer; 0 on success, else a status number (StatusText tells it).
    uint16_t Open();
    bool IsOpen() const;
    // True when open on a file or device: its device and inode numbers, for
    // telling whether printing would write into another file in use.
    bool OpenOn(dev_t& device, ino_t& inode) const;
    // Sends text as it stands (no line end added); false when the write failed.
    bool WriteText(std::string_view text);
    // Starts a new page (a form feed).
    bool NewPage();
    // Closes; 0 or a status number (a failed write or a piped command's
    // failure included).
    uint16_t Close();

    static std::string StatusText(uint16_t status);
    // How long a write to a FIFO or device may wait for it to take a byte
    // before the printer counts as not ready (tests shorten it).
    static void SetWaitLimit(int milliseconds);

private:
    uint16_t OpenPath(const std::string& path);
    bool Write(const char* data, size_t size);

    int fd_ = -1;
    int pid_ = -1;
    bool utf8_ = false;
    bool failed_ = false;    // a write went wrong since Open
    bool notReady_ = false;  // a write waited in vain
    bool regular_ = false;   // open on a regular file: a failed append is cut back
    bool created_ = false;   // the file was made by Open
    std::string path_;
    off_t oldLength_ = 0;
    int signalSlot_ = -1;    // a signal that ends the program undoes the append, as a failure does
};

}  // namespace quillery
