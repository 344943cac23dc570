// The temporary source file of "quillery edit": made from the macro's
// listing, read back after the editor, and removed when done, also when
// SIGINT, SIGTERM or SIGHUP ends the program, unless it holds edits that
// were not written into the macro.
#pragma once

#include <cstdint>
#include <string>

namespace quillery {

// One source at a time: the signal handlers it installs know only one.
class EditSource {
public:
    EditSource() = default;
    EditSource(const EditSource&) = delete;
    EditSource& operator=(const EditSource&) = delete;
    // Removes the file (unless kept) and gives the signals their old handlers back.
    ~EditSource();

    // Makes $TMPDIR/quillery-NAME-XXXXXX.txt (else in /tmp) holding text, and
    // from then on removes it on SIGINT, SIGTERM and SIGHUP while it still
    // holds just that text; else the handler leaves it, says where it is on
    // stderr, and the signal ends the program as it would have. False when
    // the file cannot be written (nothing is left behind).
    bool Create(const std::string& macroName, const std::string& text);
    const std::string& Path() const { return path_; }

    enum class ReadBack : uint8_t { Done, NotRegular, Failed };
    // Reads the file back, never blocking: NotRegular with why when it is no
    // longer a regular file (removed, or replaced by a directory, a FIFO or a
    // link), Failed with why when reading fails or it is longer than limit
    // bytes.
    ReadBack Read(size_t limit, std::string& text, std::string& why) const;

    // The file stays when the source is done with (it holds the user's work).
    void Keep();
    // Removes the file now (its edits are written).
    void Remove();

    // In a child between fork and exec: the signal handlers the program had
    // before Create, so that the child never touches the source.
    static void RestoreHandlersInChild();

private:
    std::string path_;
    std::string text_;  // what the handler compares the file with
    bool kept_ = false;
    bool armed_ = false;
};

}  // namespace quillery
