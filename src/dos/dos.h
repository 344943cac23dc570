// DOS services over POSIX: drives, DOS paths resolved against the host,
// find first / find next, attributes, time stamps, free space, directories,
// file handles, exec, and DOS error numbers. Every operation that can fail
// returns a DOS error number, 0 meaning success.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillery::dos {

// DOS error numbers.
enum DosError : uint16_t {
    kOk = 0,
    kInvalidFunction = 1,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidHandle = 6,
    kNotEnoughMemory = 8,
    kBadEnvironment = 10,
    kBadFormat = 11,
    kInvalidDrive = 15,
    kRemoveCurrentDir = 16,
    kNotSameDevice = 17,
    kNoMoreFiles = 18,
    kWriteProtected = 19,
    kReadFault = 30,
    kGeneralFailure = 31,
    kSharingViolation = 32,
    kDiskFull = 39,  // DOS reports a full disk as a short write; we name it for messages
    kFileExists = 80,
    kInvalidParameter = 87,
};

// The one errno-to-DOS table.
uint16_t DosErrorFromErrno(int err);
// The reason for a DOS error in lower-case words, for messages ("no such
// file", "disk full"); "DOS error" for a number without words of its own, to
// which callers add " (N)".
std::string_view ErrorText(uint16_t dosError);

// DOS attribute bits.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrVolume = 0x08;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

// ---- Drives and paths ----------------------------------------------------

// Reads QUILLERY_DRIVES (unset: "C=/") and sets the current drive and its
// directory from the process's working directory. Called once at startup;
// calling it again starts over (tests do).
void InitDrives();
// Current drive letter, upper case ('C').
char CurrentDrive();
// Selects the current drive; kInvalidDrive when the letter is not mapped.
uint16_t SetCurrentDrive(char drive);
// True when the letter is a mapped drive.
bool DriveExists(char drive);
// Current directory of a drive (0: the current drive) in DOS form, "C:\MACROS"
// (the root is "C:\").
uint16_t GetCurrentDirectory(char drive, std::string& path);
// Changes the current directory of the drive the path names (or the current
// drive); does not change the current drive, as DOS does.
uint16_t ChangeDirectory(const std::string& path);

// Expands a DOS path to "D:\DIR\NAME" form: drive, root, ".", ".." resolved,
// upper case is NOT forced. A host path ("/home/ann/x") is turned into the DOS
// form on the drive that holds it (kPathNotFound when no drive does).
uint16_t ExpandPath(const std::string& path, std::string& full);
// Resolves a DOS path to the existing host path, matching each component
// case-insensitively (exact match first, then the first case-insensitive match
// in sorted order) and generated 8.3 aliases back to their long names. When the
// last component does not exist, it is appended as given (for creating).
// kPathNotFound when a directory on the way does not exist.
uint16_t ToHostPath(const std::string& path, std::string& host);
// The DOS form of a host path, on the drive that holds it.
uint16_t FromHostPath(const std::string& host, std::string& dosPath);

// ---- Find first / find next ----------------------------------------------

struct SearchState;

struct SearchRec {
    uint8_t attr = 0;
    uint32_t time = 0;  // DOS packed: time low 16 bits, date high 16 bits
    uint32_t size = 0;  // sizes above 4 GB read as 0xFFFFFFFF
    std::string name;   // 8.3 name as DOS shows it (alias for long host names)
    // Search state (internal); shared by copies, released with the last one.
    std::shared_ptr<SearchState> state;
};

// Starts a search for mask ("C:\MACROS\*.*", wildcards * and ? in the last
// component, matched case-insensitively by the DOS 8.3 rules) with an attribute
// mask: normal files always match; hidden, system, directory entries only when
// their bit is in the mask; a volume label only with 0x08. "." and ".." are
// found in a directory other than a drive root. Order: a stable order (the
// host's names sorted). kFileNotFound / kPathNotFound / kNoMoreFiles as DOS.
uint16_t FindFirst(const std::string& mask, uint8_t attrMask, SearchRec& rec);
// Next match; kNoMoreFiles at the end (the search state is then released).
uint16_t FindNext(SearchRec& rec);
// Releases a search abandoned before its end.
void FindClose(SearchRec& rec);
// The rules a search applies to each entry: the name matches the pattern by
// the DOS wildcard rules; the attributes are found by the attribute mask.
bool MatchesPattern(std::string_view pattern, std::string_view dosName);
bool SearchFinds(uint8_t attr, uint8_t attrMask);

// ---- Attributes, time stamps, space --------------------------------------

// The attribute byte: directory and read-only from the host, hidden, system
// and archive as last set (archive on files when never set).
uint16_t GetAttributes(const std::string& path, uint8_t& attr);
// Replaces all attributes; read-only clears the host write bits, its absence
// gives the owner write permission. The directory or volume bit: kAccessDenied.
uint16_t SetAttributes(const std::string& path, uint8_t attr);
// DOS packed date and time (local time, TZ applies; before 1980 gives 1980-01-01).
uint32_t PackDosTime(time_t t);
time_t UnpackDosTime(uint32_t stamp);
uint16_t GetFileTime(const std::string& path, uint32_t& stamp);
uint16_t SetFileTime(const std::string& path, uint32_t stamp);
// Free bytes on a drive (0: current), from statvfs on its current directory.
uint16_t FreeSpace(char drive, uint64_t& bytes);

// ---- Directories and names -----------------------------------------------

// Creates a directory under the name as given; kAccessDenied when the name
// exists, kPathNotFound when the parent does not.
uint16_t MakeDirectory(const std::string& path);
// Removes an empty directory; kRemoveCurrentDir for the current directory of
// any drive, kAccessDenied when not empty or a drive root.
uint16_t RemoveDirectory(const std::string& path);
// DOS rename: may move between directories of one drive, never replaces an
// existing entry (kAccessDenied); kNotSameDevice across drives. A file moved
// between two host file systems of one drive is copied whole and then its old
// name removed (directories and links there stay kNotSameDevice). A new
// spelling of the same name changes its case.
uint16_t RenameFile(const std::string& from, const std::string& to);
// Erases a file; a read-only file or a directory is kAccessDenied.
uint16_t EraseFile(const std::string& path);

// ---- File handles --------------------------------------------------------

enum class OpenMode : uint8_t { Read, Write, ReadWrite };

// A DOS file handle; closes itself when destroyed.
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    // Opens an existing regular file (a handle already open is closed first).
    // Writing to a read-only file is kAccessDenied, as DOS has it; directories
    // and devices, pipes or sockets are kAccessDenied too.
    uint16_t Open(const std::string& path, OpenMode mode);
    // Creates or truncates (DOS function 3Ch), opened for reading and writing;
    // the file becomes a normal file. An existing read-only file, directory or
    // non-regular file is kAccessDenied.
    uint16_t Create(const std::string& path);
    // Reads up to count bytes; got is what arrived (short at the end of file).
    uint16_t Read(void* buffer, size_t count, size_t& got);
    // Reads up to count bytes from position on, as Read does, leaving the
    // file position where it was (so it can be asked of a const handle).
    uint16_t ReadAt(uint64_t position, void* buffer, size_t count, size_t& got) const;
    // Writes count bytes; put is what was written. A full disk gives a short
    // put and kDiskFull. Writing zero bytes does nothing.
    uint16_t Write(const void* buffer, size_t count, size_t& put);
    uint16_t Seek(uint32_t position);
    uint16_t Position(uint32_t& position);
    uint16_t Size(uint32_t& size);
    uint16_t Close();
    bool IsOpen() const { return fd_ >= 0 || memory_ != nullptr; }
    // Opens a read-only handle over bytes already in memory (a member of an
    // archive drive); writing to it is kWriteProtected.
    void OpenInMemory(std::shared_ptr<const std::string> bytes);

private:
    friend class DirectoryHandle;  // hands over files it opened

    int fd_ = -1;
    bool written_ = false;  // the archive bit was set for this handle
    std::shared_ptr<const std::string> memory_;  // the bytes of an in-memory handle
    size_t memoryAt_ = 0;                        // its file position
};

// ---- Programs ------------------------------------------------------------

// Runs "command processor -c commandLine" (COMSPEC, else SHELL, else /bin/sh,
// found along PATH when it has no slash). An empty command line starts the
// interactive shell with PROMPT and PS1 set to shellPrompt. The child starts
// in the current directory of the current drive; the terminal is left to the
// caller. Returns the child's exit status in status (128 + signal when it was
// killed); the result is a DOS error when it could not be started.
uint16_t ExecCommand(const std::string& commandLine, const std::string& shellPrompt, int& status);
// Runs a program directly (no shell) with its arguments passed as they are.
// The program is a DOS or host path resolved like any other (no search along
// PATH). Status and result as for ExecCommand.
uint16_t ExecProgram(const std::string& program, const std::vector<std::string>& args, int& status);
// "Approximately N K bytes available": MemAvailable in K.
uint64_t AvailableMemoryK();

}  // namespace quillery::dos
