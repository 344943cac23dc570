// The incremental name search of the directory list.
#include "browser/dir_list.h"
#include "ui/screen.h"

namespace quillery {
namespace {

constexpr size_t kSearchMax = 15;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return prefix.empty();
    text.remove_prefix(start);
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (AsciiUpper(text[i]) != prefix[i])
            return false;
    return true;
}

}  // namespace

void MacroDirList::StartNameSearch() {
    searching_ = true;
    searchText_.clear();
}

void MacroDirList::EndNameSearch() {
    searching_ = false;
    searchText_.clear();
    if (searchEnd_) searchEnd_();
}

bool MacroDirList::OnCharacter(ui::Key key) {
    if (!searching_) return false;
    // A character that cannot extend the text or matches nothing ends the
    // search and is used up by it.
    if (searchText_.size() >= kSearchMax) {
        EndNameSearch();
        return true;
    }
    searchText_ += AsciiUpper(static_cast<char>(key.ch));
    ui::TheScreen().WriteText(25, 16, searchText_, 0x1F);
    const uint16_t count = EntryCount();
    const uint16_t start = CurrentIndex();
    for (uint16_t step = 0; step < count; ++step) {
        const uint16_t i = static_cast<uint16_t>((start - 1 + step) % count + 1);
        bool highlight = false;
        if (StartsWithIgnoringCase(ItemText(i, highlight), searchText_)) {
            SetCursorIndex(i);
            return true;
        }
    }
    EndNameSearch();
    return true;
}

void MacroDirList::OnOtherKey(ui::Key) {
    if (searching_) EndNameSearch();
}

}  // namespace quillery
