// The printer device PRN: QUILLERY_PRN names a file or device (raw code page
// 437 bytes appended) or "|command" (bytes piped, transcoded to UTF-8); unset
// means "|lp" when lp is on the PATH.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery::ui {

class PrinterDevice {
public:
    PrinterDevice() = default;
    PrinterDevice(const PrinterDevice&) = delete;
    PrinterDevice& operator=(const PrinterDevice&) = delete;
    ~PrinterDevice();

    // Opens the printer; 0 on success, else a status number (StatusText tells it).
    uint16_t Open();
    bool IsOpen() const;
    // Sends text as it stands (no line end added); false when the write failed.
    bool WriteText(std::string_view text);
    // Starts a new page (a form feed).
    bool NewPage();
    // Closes; 0 or a status number (a piped command's failure included).
    uint16_t Close();

    static std::string StatusText(uint16_t status);

private:
    int fd_ = -1;
    int pid_ = -1;
    bool utf8_ = false;
};

}  // namespace quillery::ui
