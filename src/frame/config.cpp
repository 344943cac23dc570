// The configuration record, where its file lives, and the load and save of the
// 17-line file.
#include "frame/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dos/dos.h"
#include "dos/host_calls.h"
#include "ui/program_location.h"

namespace quillery {

ConfigRecord config;

namespace {

constexpr char kConfigFileName[] = "QUILLERY.CFG";

std::string& PathSlot() {
    static std::string path;
    return path;
}

// True when the path came from the per-user default, whose directory may not exist yet.
bool& PathIsPerUser() {
    static bool perUser = false;
    return perUser;
}

std::string PerUserConfigPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/quillery/" + kConfigFileName;
}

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
        ssize_t got;
        do {
            got = ::read(fd_, buffer_, sizeof buffer_);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            atEnd_ = true;
            return;
        }
        len_ = static_cast<size_t>(got);
    }

    int fd_;
    unsigned char buffer_[4096] = {};
    size_t pos_ = 0, len_ = 0;
    bool atEnd_ = false;
    bool poisoned_ = false;
};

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

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string_view ModeName(OutputMode mode) {
    switch (mode) {
        case OutputMode::DosText: return "DOS Text        ";
        case OutputMode::WPDoc: return "WP Doc          ";
        case OutputMode::Presentation: return "Presentation    ";
        case OutputMode::ClipboardAppend: return "Clipboard Append";
        case OutputMode::ClipboardSave: return "Clipboard Save  ";
        case OutputMode::Printer: return "Printer         ";
    }
    return "                ";
}

uint8_t HeaderFontAttribute(HeaderFontSize size) {
    switch (size) {
        case HeaderFontSize::Fine: return 4;
        case HeaderFontSize::Small: return 3;
        case HeaderFontSize::Large: return 2;
    }
    return 4;
}

void SetConfigDefaults() {
    config = ConfigRecord{};
    PathIsPerUser() = false;
    if (const char* env = std::getenv("QUILLERY_CONFIG"); env && *env) {
        PathSlot() = env;
        return;
    }
    // An installed program keeps its settings per user even where it may
    // write its own directory (root, or a prefix in the home directory).
    const std::string exeDir = ui::ExecutableDirectory();
    if (!exeDir.empty() && !ui::RunsFromInstalledTree(exeDir) && ::access(exeDir.c_str(), W_OK) == 0) {
        PathSlot() = exeDir + "/" + kConfigFileName;
        return;
    }
    PathSlot() = PerUserConfigPath();
    PathIsPerUser() = true;
}

const std::string& ConfigPath() { return PathSlot(); }

void LoadConfig() {
    const std::string& path = ConfigPath();
    // Only a regular file holds settings: a directory, a pipe or a device at
    // the path gives the defaults (a pipe without a writer would block the
    // open, a device might never end). The open itself cannot block either,
    // so a pipe put in place of the file after the stat is still turned away.
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return;
    }

    // A file that exists but cannot be opened reads as an empty one.
    ConfigReader in(fd);
    ConfigRecord& c = config;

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

    if (fd >= 0) ::close(fd);
}

void SaveConfig() {
    if (ConfigPath().empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = ConfigPath();
    // Write through a symbolic link to the file it names, keeping the link.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (PathIsPerUser()) fs::create_directories(target.parent_path(), ec);

    // A read-only file cannot be created anew, and a device or a pipe in
    // place of the file is never replaced: the settings are then not written.
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || !(old.st_mode & S_IWUSR))) return;

    // The new contents go to a temporary file beside the old one, which is
    // replaced only once they are completely on disk. Every call goes through
    // the DOS layer's counted host calls, so tests can fail each in turn.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY;
    std::string temp;
    int fd = -1;
    uint16_t err = dos::kFileExists;
    for (int attempt = 0; attempt < 100 && err == dos::kFileExists; ++attempt) {
        temp = (dir / ("." + target.filename().string() + ".qtmp-" + dos::detail::UniqueSuffix())).string();
        err = dos::detail::HostOpen(AT_FDCWD, temp.c_str(), kFlags, 0600, fd);
    }
    if (err != dos::kOk) return;

    const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode();
    ::fchmod(fd, mode);  // a mode we cannot set is no reason to lose the settings
    const std::string text = ConfigText(config);
    size_t put = 0;
    bool ok = dos::detail::HostWrite(fd, text.data(), text.size(), put) == dos::kOk &&
              dos::detail::HostFsync(fd) == dos::kOk;
    if (dos::detail::HostClose(fd) != dos::kOk) ok = false;
    if (!ok || dos::detail::HostRename(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), 0) != dos::kOk)
        ::unlink(temp.c_str());
}

}  // namespace quillery
