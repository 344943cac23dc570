// The 17-line configuration file, read as a DOS text file is read and
// written whole through a replacing write.
#include "settings/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "dos/dos.h"
#include "dos/host_calls.h"
#include "dos/replacing_write.h"

namespace quillery {
namespace {

// Reads the file as a DOS text file is read: 0x1A ends the file, numbers skip
// blanks and line ends, and one invalid number stops all further input (later
// values read as 0 or empty).
class ConfigReader {
public:
    explicit ConfigReader(int fd) : fd_(fd) {}

    int ReadNumber() {
        if (poisoned_) return 0;
        while (Peek() != kEnd && Peek() <= 0x20) Next();
        std::string digits;
        while (Peek() != kEnd && Peek() > 0x20) {
            if (digits.size() < 32) digits.push_back(static_cast<char>(Peek()));
            Next();
        }
        SkipLine();
        if (digits.empty()) return 0;
        int value = 0;
        if (!ParseInt16(digits, value)) {
            poisoned_ = true;
            return 0;
        }
        return value;
    }

    std::string ReadText() {
        if (poisoned_) return {};
        std::string text;
        while (Peek() != kEnd && Peek() != '\r' && Peek() != '\n') {
            if (text.size() < 255) text.push_back(static_cast<char>(Peek()));
            Next();
        }
        SkipLine();
        return text;
    }

private:
    static constexpr int kEnd = -1;

    // A 16-bit signed integer in decimal with an optional sign.
    static bool ParseInt16(const std::string& s, int& value) {
        size_t i = 0;
        bool negative = false;
        if (s[0] == '+' || s[0] == '-') {
            negative = s[0] == '-';
            i = 1;
        }
        if (i == s.size()) return false;
        long v = 0;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
            if (v > 32768) return false;
        }
        if (negative) v = -v;
        if (v > 32767) return false;
        value = static_cast<int>(v);
        return true;
    }

    int Peek() {
        if (pos_ == len_ && !atEnd_) Fill();
        if (pos_ == len_) return kEnd;
        const int c = buffer_[pos_];
        return c == 0x1A ? kEnd : c;
    }

    void Next() {
        if (Peek() != kEnd) ++pos_;
    }

    // Skips to just after the line end: CR, LF, or CR LF.
    void SkipLine() {
        while (Peek() != kEnd && Peek() != '\r' && Peek() != '\n') Next();
        if (Peek() == '\r') Next();
        if (Peek() == '\n') Next();
    }

    void Fill() {
        pos_ = len_ = 0;
        if (fd_ < 0) {
            atEnd_ = true;
            return;
        }
        // Through the DOS layer's counted read: a failed read ends the file.
        size_t got = 0;
        if (dos::detail::HostRead(fd_, buffer_, sizeof buffer_, -1, got) != dos::kOk || got == 0) {
            atEnd_ = true;
            return;
        }
        len_ = got;
    }

    int fd_;
    unsigned char buffer_[4096] = {};
    size_t pos_ = 0, len_ = 0;
    bool atEnd_ = false;
    bool poisoned_ = false;
};

}  // namespace

std::string ConfigText(const ConfigRecord& c) {
    std::string out;
    auto line = [&out](const std::string& s) { out += s; out += "\r\n"; };
    auto number = [&line](int n) { line(std::to_string(n)); };
    auto flag = [&number](bool b) { number(b ? 1 : 0); };
    number(c.reservedNumber);
    line(c.outputDirectory);
    line(c.editorName);
    line(c.editorLocation);
    line(c.editorOptions);
    number(c.tabSet);
    number(static_cast<int>(c.outputMode) + 1);
    flag(c.verifyExit);
    flag(c.verifyOverwrite);
    flag(c.lineNumbers);
    flag(c.boldCommands);
    flag(c.dotForSpace);
    flag(c.genuineTabs);
    flag(c.crossReference);
    number(static_cast<int>(c.sortOrder) + 1);
    number(static_cast<int>(c.headerFontSize) + 1);
    number(c.displayMode == DisplayMode::Long ? 2 : 1);
    return out;
}

ConfigRecord LoadConfig(const std::string& path) {
    ConfigRecord c;
    // Only a regular file holds settings: a directory, a pipe or a device at
    // the path gives the defaults (a pipe without a writer would block the
    // open, a device might never end). The open itself cannot block either,
    // so a pipe put in place of the file after the stat is still turned away.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return c;
    int fd = -1;
    dos::detail::HostOpen(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0, fd);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        dos::detail::HostClose(fd);
        return c;
    }

    // A file that exists but cannot be opened reads as an empty one.
    ConfigReader in(fd);

    c.reservedNumber = static_cast<uint8_t>(in.ReadNumber() & 0xFF);
    c.outputDirectory = in.ReadText();
    c.editorName = in.ReadText();
    c.editorLocation = in.ReadText();
    c.editorOptions = in.ReadText();
    c.tabSet = static_cast<uint8_t>(in.ReadNumber() & 0xFF);
    if (const int n = in.ReadNumber(); n >= 1 && n <= 6) c.outputMode = static_cast<OutputMode>(n - 1);
    c.verifyExit = in.ReadNumber() == 1;
    c.verifyOverwrite = in.ReadNumber() == 1;
    c.lineNumbers = in.ReadNumber() == 1;
    c.boldCommands = in.ReadNumber() == 1;
    c.dotForSpace = in.ReadNumber() == 1;
    c.genuineTabs = in.ReadNumber() == 1;
    c.crossReference = in.ReadNumber() == 1;
    if (const int n = in.ReadNumber(); n >= 1 && n <= 6) c.sortOrder = static_cast<SortOrder>(n - 1);
    if (const int n = in.ReadNumber(); n >= 1 && n <= 3) c.headerFontSize = static_cast<HeaderFontSize>(n - 1);
    if (const int n = in.ReadNumber(); n == 1 || n == 2) {
        c.displayMode = n == 2 ? DisplayMode::Long : DisplayMode::Short;
    }

    if (fd >= 0) dos::detail::HostClose(fd);
    return c;
}

uint16_t SaveConfig(const std::string& path, const ConfigRecord& record) {
    if (path.empty()) return dos::kPathNotFound;
    // An existing file keeps its mode, owner and group; a read-only one, or
    // something other than a regular file at the path, is refused.
    dos::ReplacingWrite write;
    uint16_t error = write.BeginHost(path, dos::LinkAtTarget::FollowAndKeep);
    const std::string text = ConfigText(record);
    if (error == dos::kOk) error = write.Write(text.data(), text.size());
    if (error == dos::kOk) error = write.Commit();
    return error;
}

}  // namespace quillery
