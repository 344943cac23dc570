// The directory list model: resolving the directory, reading it through the
// DOS find services, filtering, capacity, sorting and removing entries.
#include "browser/dir_list.h"

#include <algorithm>
#include <cctype>

#include "dos/dos.h"
#include "dos/dos_path.h"
#include "macro/description.h"
#include "ui/screen.h"

namespace quillery {

bool LongDescriptionsLoaded = false;

namespace {

constexpr size_t kEntryBytes = 63;
constexpr std::string_view kPleaseWait = "*Please Wait*";

// Writes over row 23 without changing its colours.
void WriteOverRow23(std::string_view text) {
    ui::Screen& screen = ui::TheScreen();
    for (size_t i = 0; i < text.size(); ++i)
        screen.At(23, 1 + static_cast<int>(i)).ch = static_cast<uint8_t>(text[i]);
}

bool HasWildcard(std::string_view mask) {
    return mask.find_first_of("?*") != std::string_view::npos;
}

// The drive letter a path names, 0 when it names none.
char DriveOf(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return AsciiUpper(path[0]);
    return 0;
}

}  // namespace

bool MacroFilter(const DirEntry& entry) {
    if (entry.IsDirectory()) return true;
    const std::string_view ext = NameExtension(entry.name);
    return ext == "WPM" || ext == "DRM" || ext == "EDM" || ext == "SHM" || ext == "PLM";
}

MacroDirList::MacroDirList(uint32_t storageBytes)
    : ui::PickList(4, 1, 22, 80),
      storageBytes_(std::min(storageBytes, kStorageLimit)),
      filter_([](const DirEntry& e) { return (e.attr & dos::kAttrVolume) == 0; }) {
    SetColours(ui::kPickColour, ui::kPickMono);
    SetTextWidth(TextWidthOfMode());
    ComputeCapacity();
}

int MacroDirList::TextWidthOfMode() const {
    return mode_ == DisplayMode::Long ? kLongTextWidth : kShortTextWidth;
}

void MacroDirList::ComputeCapacity() {
    const uint32_t quotient = storageBytes_ / static_cast<uint32_t>(kEntryBytes + TextWidthOfMode() + 2);
    capacity_ = static_cast<uint16_t>(quotient == 0 ? 0 : quotient - 1);
}

DirEntry MacroDirList::EntryAt(uint16_t i) const {
    return i >= 1 && i <= EntryCount() ? entries_[i - 1] : DirEntry{};
}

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

void MacroDirList::SetUpperCase(bool directories, bool files) {
    upperDirs_ = directories;
    upperFiles_ = files;
}

void MacroDirList::SetSortOrder(SortOrder order) {
    if (sortInstalled_ && order == order_) return;
    sortInstalled_ = true;
    order_ = order;
    less_ = ComparisonOf(order);
    if (order == SortOrder::None) pending_ = kEverything;
    else pending_ |= kSort;
}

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

void MacroDirList::RebuildEntryText(uint16_t i) {
    if (i < 1 || i > EntryCount()) return;
    Slot& slot = slots_[i - 1];
    slot.text = EntryText(entries_[i - 1], slot.highlight);
    if (slot.text.size() > static_cast<size_t>(TextWidth())) slot.text.resize(static_cast<size_t>(TextWidth()));
}

void MacroDirList::RebuildAllTexts() {
    for (uint16_t i = 1; i <= EntryCount(); ++i) RebuildEntryText(i);
}

std::string MacroDirList::ItemText(uint16_t index, bool& highlight) {
    if (index < 1 || index > EntryCount()) return {};
    highlight = slots_[index - 1].highlight;
    return slots_[index - 1].text;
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
        if (IsMarked(i)) RemoveEntry(i);
        else ++i;
    }
}

void MacroDirList::MarkEntry(uint16_t i) {
    if (i >= 1 && i <= EntryCount() && !entries_[i - 1].IsDirectory()) SetItemMark(i, true);
}

uint16_t MacroDirList::NextMarked(uint16_t i) const {
    for (uint16_t k = static_cast<uint16_t>(i + 1); k <= EntryCount() && k != 0; ++k)
        if (IsMarked(k)) return k;
    return 0;
}

// Turns the stored mask into ListDirectory (a canonical full path with a
// trailing backslash) and ListMask, leaving every drive's current directory
// as it was.
void MacroDirList::ResolveDirectoryAndMask() {
    std::string mask = mask_.empty() ? std::string("*.*") : mask_;
    if (!HasWildcard(mask) && dos::IsDirectory(mask)) mask = dos::AddBackslash(mask);

    const std::string written = dos::DirectoryPart(mask);
    std::string directory = written;
    // No directory part means the current directory; a bare "D:" means D's.
    std::string target = written.empty() ? std::string(".")
                       : written.back() == ':' ? written + "." : written;
    const char drive = DriveOf(written);
    std::string here;
    std::string there;
    const bool haveHere = dos::GetCurrentDirectory(0, here) == dos::kOk;
    const bool haveThere = drive != 0 && dos::GetCurrentDirectory(drive, there) == dos::kOk;
    if (dos::ChangeDirectory(target) == dos::kOk) {
        std::string now;
        if (dos::GetCurrentDirectory(drive, now) == dos::kOk) directory = now;
        if (haveThere) dos::ChangeDirectory(there);
        if (haveHere) dos::ChangeDirectory(here);
    }
    listDirectory_ = AsciiUpper(directory);
    if (!listDirectory_.empty() && listDirectory_.back() != '\\') listDirectory_ += '\\';

    std::string filePart = dos::FileNamePart(mask).substr(0, kEntryNameMax);
    if (filePart.empty()) filePart = "*.*";
    listMask_ = listDirectory_ + filePart;
}

bool MacroDirList::Accept(DirEntry entry) {
    const bool upper = entry.IsDirectory() ? upperDirs_ : upperFiles_;
    entry.name = upper ? AsciiUpper(entry.name) : AsciiLower(entry.name);
    if (filter_ && !filter_(entry)) return true;
    if (entries_.size() >= capacity_) {
        ReportError(kErrTooManyFiles, "Too many files");
        return false;
    }
    entries_.push_back(std::move(entry));
    return true;
}

namespace {

DirEntry FromSearch(const dos::SearchRec& rec) {
    DirEntry entry;
    entry.attr = rec.attr;
    entry.stamp = rec.time;
    entry.size = static_cast<int32_t>(rec.size);
    entry.name = rec.name.substr(0, kEntryNameMax);
    return entry;
}

// Everything a search finds, and the DOS error that ended it.
std::vector<DirEntry> Found(const std::string& mask, uint8_t attrs, uint16_t& err) {
    std::vector<DirEntry> found;
    dos::SearchRec rec;
    for (err = dos::FindFirst(mask, attrs, rec); err == dos::kOk; err = dos::FindNext(rec))
        found.push_back(FromSearch(rec));
    return found;
}

}  // namespace

bool MacroDirList::AcceptAll(const std::vector<DirEntry>& found, bool directories) {
    for (const DirEntry& entry : found)
        if (entry.IsDirectory() == directories && !Accept(entry)) return false;
    return true;
}

void MacroDirList::ReadDirectory() {
    ResolveDirectoryAndMask();
    entries_.clear();
    bool room = true;
    const bool directories = (attrMask_ & dos::kAttrDirectory) != 0;
    std::vector<DirEntry> found;
    if (directories) {
        found = Found(listDirectory_ + "*.*", attrMask_, lastSearchError_);
        room = AcceptAll(found, true);
        // Only a directory that is there gets a way up: one that cannot be
        // searched stays empty, so the list reports why.
        const bool searched = lastSearchError_ == dos::kNoMoreFiles || lastSearchError_ == dos::kFileNotFound;
        const bool hasParent = std::any_of(entries_.begin(), entries_.end(),
                                           [](const DirEntry& e) { return e.name == ".."; });
        // A directory below a drive root always offers the way up.
        if (room && searched && listDirectory_.size() > 3 && !hasParent) {
            DirEntry parent;
            parent.attr = dos::kAttrDirectory;
            parent.name = "..";
            parent.description = "Parent Directory";
            room = Accept(parent);
        }
    }
    WriteOverRow23(kPleaseWait);
    if (room) {
        // The directory bit of the attribute mask selects directories only, so
        // with the pattern "*.*" the first search has found the files as well.
        if (!directories || dos::FileNamePart(listMask_) != "*.*") {
            const uint8_t fileMask = static_cast<uint8_t>(attrMask_ & ~dos::kAttrDirectory);
            found = Found(listMask_, fileMask, lastSearchError_);
        }
        AcceptAll(found, false);
    }
    descriptionsRead_ = descriptionsWanted_;
    if (descriptionsWanted_) {
        for (DirEntry& e : entries_)
            if (!e.IsDirectory())
                e.description = ReadDescription(listDirectory_ + e.name).text.substr(0, kDescriptionMax);
    }
    slots_.assign(entries_.size(), Slot{});
    RebuildAllTexts();
    WriteOverRow23(std::string(kPleaseWait.size(), ' '));
    SetItemCount(EntryCount());
    ClearItemMarks();
}

void MacroDirList::ReportEmpty() {
    switch (lastSearchError_) {
        case dos::kFileNotFound: ReportError(kErrDosBase + 2, "File not found"); break;
        case dos::kPathNotFound: ReportError(kErrDosBase + 3, "Path not found"); break;
        case dos::kInvalidDrive: ReportError(kErrDosBase + 15, "Invalid drive"); break;
        case dos::kNoMoreFiles: ReportError(kErrDosBase + 18, "No matching files"); break;
        case 152: ReportError(kErrDosBase + 152, "Drive not ready"); break;
        default:
            ReportError(static_cast<uint16_t>(kErrDosBase + lastSearchError_), "");
    }
}

void MacroDirList::Refresh() {
    if (capacity_ < kMinimumCapacity) {
        ReportError(kErrTooFewPlaces, "");
        return;
    }
    const uint8_t pending = pending_;
    pending_ = 0;
    const bool reread = (pending & kReread) != 0;
    if (reread) ReadDirectory();
    SetTextWidth(TextWidthOfMode());
    if (EntryCount() == 0) {
        // The header still changes: this directory, Used 0, Files 0.
        if (pending & kHeader) ShowHeader();
        if (reread) ReportEmpty();
        return;
    }
    if (EntryCount() > capacity_) {
        ReportError(kErrTooManyFiles, "Too many files");
        entries_.resize(capacity_);
        slots_.resize(capacity_);
        SetItemCount(EntryCount());
    }
    uint8_t todo = pending;
    if (todo & kSort) {
        SortNow();
        todo |= kHeader | kReposition;
    }
    if (todo & (kHeader | kRebuild)) RebuildAllTexts();
    if (todo & kHeader) ShowHeader();
    if (todo & kReposition) SetCursorIndex(1);
}

bool MacroDirList::OnSelect(uint16_t index) {
    const DirEntry& entry = entries_[index - 1];
    if (!entry.IsDirectory()) return true;
    std::string name = entry.name;
    if (!name.empty() && name[0] == '.') name = name.size() > 1 && name[1] == '.' ? ".." : ".";
    const std::string filePart = dos::FileNamePart(listMask_);
    listDirectory_ += name + "\\";
    listMask_ = listDirectory_ + filePart;
    mask_ = AsciiUpper(listMask_);
    pending_ = kEverything;
    return false;
}

}  // namespace quillery
