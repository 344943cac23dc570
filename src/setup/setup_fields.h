// The text items of the setup screens: the output directory, the editor's
// location and its command line options, edited in place in the value column.
#pragma once

#include <string>

namespace quillery {

// How an accepted entry becomes the setting.
enum class FieldKind {
    // A directory: a host path ("/home/ann/out") turned into its DOS form on
    // the drive that holds it, then upper-cased, with a backslash added unless
    // it ends in one. An empty entry gives an empty setting. A host path on
    // none of the drives is refused with "Path not found".
    Directory,
    // The same, but an empty entry keeps the setting as it was.
    DirectoryKeptWhenEmpty,
    // Taken exactly as entered (blanks at the ends dropped); letters keep their
    // case, as the options of Linux programs depend on it.
    Exact,
};

// Edits value at (row, col) in a field that scrolls sideways and holds the
// whole value, up to the 255 characters the configuration file keeps (254
// for a directory, which gets its backslash added), and gives back whether
// the entry was accepted or refused: the caller then shows value again. A
// refused entry (a directory with no DOS form) is reported with the bell and
// leaves value as it was. An accepted entry that the user did not change
// leaves the value whole (a 255-character directory written into the
// configuration file by hand). Afterwards the field shows the field's text
// as the dialogue leaves it.
bool EditSettingField(int row, int col, FieldKind kind, std::string& value);

// The setting a directory entry becomes (see FieldKind::Directory); false for
// a host path on none of the drives, whose upper-cased text would name no
// directory at all.
bool DirectorySetting(const std::string& entered, std::string& setting);

}  // namespace quillery
