// The directory list model: its entries and their capacity, the filter and
// the order, marks, removing entries, entering a subdirectory. Reading the
// directory is in dir_read.cpp, the entries' texts in entry_text.cpp, the
// name search in dir_search.cpp.
#include "browser/dir_list.h"

#include <algorithm>

#include "dos/dos.h"
#include "dos/dos_path.h"

namespace quillery {

// Holds the list's entries and keeps three things in step: entries_, the text slots in slots_ and
// the pick list's item marks, all matched by position. Indexes passed in are 1-based, the vectors
// 0-based. A new mask, order or directory is only noted in pending_, and the next Refresh does the
// work. Texts are built on demand by ItemText.
bool LongDescriptionsLoaded = false;

namespace {

constexpr size_t kEntryBytes = 63;

}  // namespace

bool IsMacroExtension(std::string_view ext) {
    return ext == "WPM" || ext == "DRM" || ext == "EDM" || ext == "SHM" || ext == "PLM";
}

bool MacroFilter(const DirEntry& entry) { return entry.IsDirectory() || IsMacroExtension(NameExtension(entry.name)); }

// Until SetFilter is called, everything but volume labels is kept. The value kIndexLimit is exempt
// from the storage limit.
MacroDirList::MacroDirList(uint32_t storageBytes)
    : ui::PickList(4, 1, 22, 80),
      storageBytes_(storageBytes == kIndexLimit ? kIndexLimit : std::min(storageBytes, kStorageLimit)),
      filter_([](const DirEntry& e) { return (e.attr & dos::kAttrVolume) == 0; }) {
    SetColours(ui::kPickColour, ui::kPickMono);
    SetTextWidth(TextWidthOfMode());
    ComputeCapacity();
}

int MacroDirList::TextWidthOfMode() const {
    return mode_ == DisplayMode::Long ? kLongTextWidth : kShortTextWidth;
}

void MacroDirList::ComputeCapacity() {
    // With 65521 bytes, Short takes 63 + 38 + 2 = 103 bytes an entry, giving 636 and a capacity of
    // 635; Long takes 145, giving 451 and 450. The test for zero keeps the subtraction from
    // wrapping to 65535.
    const uint32_t quotient = std::min<uint32_t>(
        storageBytes_ / static_cast<uint32_t>(kEntryBytes + TextWidthOfMode() + 2), UINT16_MAX);
    capacity_ = static_cast<uint16_t>(quotient == 0 ? 0 : quotient - 1);
}

DirEntry MacroDirList::EntryAt(uint16_t i) const {
    return i >= 1 && i <= EntryCount() ? entries_[i - 1] : DirEntry{};
}

// The pointer is good only until entries are removed, sorted or reread. After a change through it,
// call RebuildEntryText, or the slot goes on showing the old text.
DirEntry* MacroDirList::EntryRef(uint16_t i) {
    return i >= 1 && i <= EntryCount() ? &entries_[i - 1] : nullptr;
}

std::string MacroDirList::EntryPath(uint16_t i) const {
    if (i < 1 || i > EntryCount()) return {};
    return AsciiUpper(listDirectory_ + entries_[i - 1].name);
}

uint32_t MacroDirList::TotalSize() const {
    uint32_t total = 0;
    for (const DirEntry& e : entries_) total += static_cast<uint32_t>(e.size);
    return total;
}

// Compares case exactly, so the name must be cased as the list stores it.
uint16_t MacroDirList::FindEntry(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<uint16_t>(i + 1);
    return 0;
}

void MacroDirList::SetDirectoryMask(const std::string& mask, uint8_t attrMask) {
    mask_ = AsciiUpper(mask);
    attrMask_ = attrMask;
    pending_ = kEverything;
}

void MacroDirList::RequestReread() { pending_ = kEverything; }

// Applies to names read from now on; it requests no reread itself.
void MacroDirList::SetUpperCase(bool directories, bool files) {
    upperDirs_ = directories;
    upperFiles_ = files;
}

void MacroDirList::SetSortOrder(SortOrder order) {
    // order_ starts as None, so sortInstalled_ is what lets a first request for None through.
    if (sortInstalled_ && order == order_) return;
    sortInstalled_ = true;
    order_ = order;
    less_ = ComparisonOf(order);
    if (order == SortOrder::None) pending_ = kEverything;
    else pending_ |= kSort;
}

// Moving the slot and the mark with the entry keeps built texts valid and marks on their files
// after a sort.
void MacroDirList::SwapEntries(int a, int b) {
    std::swap(entries_[a - 1], entries_[b - 1]);
    std::swap(slots_[a - 1], slots_[b - 1]);
    SwapItemMarks(static_cast<uint16_t>(a), static_cast<uint16_t>(b));
}

void MacroDirList::SortNow() {
    QuickSortEntries(
        1, EntryCount(), less_, [this](int i) -> const DirEntry& { return entries_[i - 1]; },
        [this](int a, int b) { SwapEntries(a, b); });
}

std::string MacroDirList::EntryText(const DirEntry& entry, bool& highlight) const {
    return BuildEntryText(entry, TextWidth(), highlight);
}

// A text is built when it is first shown or searched, from the entry as it
// is then: a list of hundreds of entries shows a screenful, and a list read
// without a screen shows none.
void MacroDirList::RebuildEntryText(uint16_t i) {
    if (i >= 1 && i <= EntryCount()) slots_[i - 1].built = false;
}

void MacroDirList::RebuildAllTexts() {
    for (Slot& slot : slots_) slot.built = false;
}

std::string MacroDirList::ItemText(uint16_t index, bool& highlight) {
    if (index < 1 || index > EntryCount()) return {};
    Slot& slot = slots_[index - 1];
    if (!slot.built) {
        slot.text = EntryText(entries_[index - 1], slot.highlight);
        // The text is cut to the width in force when it is built, so a new width needs
        // RebuildAllTexts.
        if (slot.text.size() > static_cast<size_t>(TextWidth())) slot.text.resize(static_cast<size_t>(TextWidth()));
        slot.built = true;
    }
    highlight = slot.highlight;
    return slot.text;
}

void MacroDirList::RemoveEntry(uint16_t i) {
    if (i < 1 || i > EntryCount()) return;
    entries_.erase(entries_.begin() + (i - 1));
    slots_.erase(slots_.begin() + (i - 1));
    RemoveItemMark(i);
    SetItemCount(EntryCount());
}

void MacroDirList::RemoveMarkedEntries() {
    uint16_t i = 1;
    while (i <= EntryCount()) {
        // After a removal the next entry sits at i, so i stays: with 2 and 3 marked, old entry 3
        // is tested at 2.
        if (IsMarked(i)) RemoveEntry(i);
        else ++i;
    }
}

void MacroDirList::MarkEntry(uint16_t i) {
    if (i >= 1 && i <= EntryCount() && !entries_[i - 1].IsDirectory()) SetItemMark(i, true);
}

uint16_t MacroDirList::NextMarked(uint16_t i) const {
    // At 65535 entries ++k wraps to 0, and the test for 0 ends the loop.
    for (uint16_t k = static_cast<uint16_t>(i + 1); k <= EntryCount() && k != 0; ++k)
        if (IsMarked(k)) return k;
    return 0;
}

// Returns true for a file; for a directory it points the list there and returns false. The index
// must be in range, as it is not checked here.
bool MacroDirList::OnSelect(uint16_t index) {
    const DirEntry& entry = entries_[index - 1];
    if (!entry.IsDirectory()) return true;
    std::string name = entry.name;
    if (!name.empty() && name[0] == '.') name = name.size() > 1 && name[1] == '.' ? ".." : ".";
    const std::string filePart = dos::FileNamePart(listMask_);
    // From "C:\MAC\" the entry ".." gives "C:\MAC\..\", which the next Refresh resolves to "C:\"
    // if it can change to it. The file pattern is carried over.
    listDirectory_ += name + "\\";
    listMask_ = listDirectory_ + filePart;
    mask_ = AsciiUpper(listMask_);
    pending_ = kEverything;
    return false;
}

}  // namespace quillery
