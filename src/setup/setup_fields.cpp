// The text items of the setup screens.
#include "setup/setup_fields.h"

#include "browser/dir_entry.h"
#include "dos/dos.h"
#include "frame/dialogs.h"

namespace quillery {
namespace {

// The longest text the configuration file keeps for a setting; a directory
// takes one less, leaving room for the backslash added to it.
constexpr size_t kLongestSetting = 255;

size_t LongestEntry(FieldKind kind) { return kind == FieldKind::Exact ? kLongestSetting : kLongestSetting - 1; }

std::string TrimmedBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool DirectorySetting(const std::string& entered, std::string& setting) {
    if (entered.empty()) {
        setting.clear();
        return true;
    }
    std::string dosPath = entered;
    // Upper-casing a host path first would name another file, or none.
    if (entered[0] == '/' && dos::FromHostPath(entered, dosPath) != dos::kOk) return false;
    dosPath = AsciiUpper(dosPath);
    if (dosPath.back() != '\\') dosPath += '\\';
    setting = std::move(dosPath);
    return true;
}

bool EditSettingField(int row, int col, FieldKind kind, std::string& value) {
    const size_t longest = LongestEntry(kind);
    const std::string start = value.substr(0, longest);
    std::string text = start;
    // Letters are upper-cased once the entry is in its DOS form, not as typed.
    if (!ReadFieldAt(row, col, "", false, true, static_cast<int>(longest), text)) return false;
    const bool untouched = value.size() > start.size() && text == TrimmedBlanks(start);
    if (untouched) return true;
    if (kind == FieldKind::Exact) {
        value = text;
        return true;
    }
    if (kind == FieldKind::DirectoryKeptWhenEmpty && text.empty()) return true;
    if (!DirectorySetting(text, value)) PressAnyKey("Path not found", true);
    return true;
}

}  // namespace quillery
