// The directory list: the subdirectories and macro files of one directory,
// read, filtered and sorted, shown in the Short or Long layout with marks, a
// header and a name search. It is a kind of the kit's pick list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/dir_entry.h"
#include "browser/dir_sort.h"
#include "dos/directory_handle.h"
#include "frame/config.h"
#include "ui/pick_list.h"

namespace quillery {

// Error numbers of the list's reports.
constexpr uint16_t kErrInsufficientMemory = 8;
constexpr uint16_t kErrTooFewPlaces = 8501;
constexpr uint16_t kErrTooManyFiles = 22200;
constexpr uint16_t kErrDosBase = 20000;

// The entry filter: true keeps the entry. It decides by the entry's name and
// directory bit: it is asked before the other attributes, the time and the
// size are read, so that nothing is read for an entry the list leaves out.
using EntryFilter = std::function<bool(const DirEntry&)>;
// Keeps every directory and the files with the extensions WPM, DRM, EDM, SHM, PLM.
bool MacroFilter(const DirEntry& entry);
// True for the extensions MacroFilter lets through (upper case).
bool IsMacroExtension(std::string_view extension);

// False at startup; set whenever the layout is switched to Short. While it is
// false, a switch to the Long layout rereads the directory for descriptions.
extern bool LongDescriptionsLoaded;

class MacroDirList : public ui::PickList {
public:
    static constexpr uint32_t kStorageLimit = 65521;
    static constexpr uint16_t kMinimumCapacity = 10;
    static constexpr uint8_t kAllEntries = 0x3F;

    // A list in the window rows 4-22, columns 1-80, in the Short layout, with
    // storageBytes of entry storage (at most 65521).
    explicit MacroDirList(uint32_t storageBytes = kStorageLimit);

    // ---- Entries (indexes 1-based; out of range gives empty or zero results)
    uint16_t EntryCount() const { return static_cast<uint16_t>(entries_.size()); }
    uint16_t CurrentIndex() const { return CursorIndex(); }
    DirEntry CurrentEntry() const { return EntryAt(CurrentIndex()); }
    DirEntry EntryAt(uint16_t i) const;
    // The stored entry itself, for changing it in place; null out of range.
    DirEntry* EntryRef(uint16_t i);
    // ListDirectory followed by the entry's name, upper-cased; empty out of range.
    std::string EntryPath(uint16_t i) const;
    std::string CurrentPath() const { return EntryPath(CurrentIndex()); }
    // Sum of the sizes of all entries (32 bits, as DOS keeps it).
    uint32_t TotalSize() const;
    // The 1-based index of the entry with this name, 0 when none.
    uint16_t FindEntry(std::string_view name) const;

    // ---- Directory, reading and updates
    // Stores the upper-cased mask and the attribute mask and requests every
    // update; nothing is read until the next Refresh.
    void SetDirectoryMask(const std::string& mask, uint8_t attrMask);
    // Requests every update: the next Refresh reads the directory again.
    void RequestReread();
    // Carries out the pending updates: reread (reporting "Too many files" and,
    // for an empty list, why it is empty), sort, texts and header, cursor.
    void Refresh();
    bool UpdatesPending() const { return pending_ != 0; }
    const std::string& ListDirectory() const { return listDirectory_; }
    const std::string& ListMask() const { return listMask_; }
    uint8_t AttributeMask() const { return attrMask_; }
    // Upper- or lower-casing of directory and file names as they are read.
    void SetUpperCase(bool directories, bool files);
    bool FileNamesUpper() const { return upperFiles_; }
    // The filter decides on every entry; a file whose DOS extension
    // fileExtensions refuses is never let through it either, and is left out
    // before it is named or sorted (nullptr: every extension may pass).
    void SetFilter(EntryFilter filter, dos::DirectoryHandle::FileExtensionFilter fileExtensions = nullptr) {
        filter_ = std::move(filter);
        fileExtensions_ = fileExtensions;
    }
    void SetTitle(std::string_view title) { title_ = std::string(title.substr(0, 20)); }
    // Whether the last reread read descriptions.
    bool DescriptionsRead() const { return descriptionsRead_; }
    uint16_t Capacity() const { return capacity_; }

    // ---- Sorting and texts
    // Installs the comparison of an order; a new one sorts at the next Refresh,
    // None rereads so the entries come back in the order DOS gives.
    void SetSortOrder(SortOrder order);
    void SortNow();
    // The entries' texts are made again, from the entries as they are when
    // next shown.
    void RebuildEntryText(uint16_t i);
    void RebuildAllTexts();
    // The entry's line for the current layout and whether it is highlighted.
    std::string EntryText(const DirEntry& entry, bool& highlight) const;

    // ---- Removing
    // Removes entry i; its mark goes, the marks after it move with their entries.
    void RemoveEntry(uint16_t i);
    void RemoveMarkedEntries();

    // ---- Layout and marks
    DisplayMode GetDisplayMode() const { return mode_; }
    // Switches the layout and stores it in the configuration.
    void SetDisplayMode(DisplayMode mode);
    // After a switch to Long: asks for a reread when the entries lack their
    // descriptions (LongDescriptionsLoaded false, or the last read was Short).
    void RequestDescriptionsWhenMissing();
    bool IsMarked(uint16_t i) const { return ItemMarked(i); }
    // Marks entry i unless it is a directory.
    void MarkEntry(uint16_t i);
    void UnmarkEntry(uint16_t i) { SetItemMark(i, false); }
    void ClearMarks() { ClearItemMarks(); }
    uint16_t MarkedCount() const { return MarkedItemCount(); }
    // Marked entries in list order: the first from index 1, the next after i; 0 when none.
    uint16_t FirstMarked() const { return NextMarked(0); }
    uint16_t NextMarked(uint16_t i) const;

    // ---- Header and search
    void ShowHeader();
    // Typed characters now extend the search text and move the cursor to the
    // first entry from it on whose text begins with them (see dir_search.cpp).
    void StartNameSearch();
    bool NameSearchActive() const { return searching_; }
    // Called when a name search ends (the main loop gives back the bottom rows).
    void SetSearchEndProc(std::function<void()> proc) { searchEnd_ = std::move(proc); }
    const std::string& SearchText() const { return searchText_; }

protected:
    std::string ItemText(uint16_t index, bool& highlight) override;
    void Update() override { Refresh(); }
    bool OnSelect(uint16_t index) override;
    bool OnCharacter(ui::Key key) override;
    void OnOtherKey(ui::Key key) override;

private:
    enum : uint8_t {
        kReread = 1, kSort = 2, kReposition = 4, kHeader = 8, kRebuild = 16,
        kEverything = 31
    };
    struct Slot {
        bool built = false;  // text and highlight are those of the entry
        bool highlight = false;
        std::string text;
    };
    int TextWidthOfMode() const;
    void ComputeCapacity();
    // How the list took a found entry.
    enum class Take : uint8_t { Kept, Left, Full };
    struct Listed;

    void ResolveDirectoryAndMask();
    void ReadDirectory();
    // Describes an entry once; false when it is gone or no file or directory.
    static bool Described(dos::DirectoryHandle& dir, Listed& listed);
    // The searches of the directory, taking what they find into the list in
    // the order DOS finds it; each returns the DOS error its search ends
    // with, and sets room false when the list filled up.
    uint16_t TakeDirectories(dos::DirectoryHandle& dir, std::vector<Listed>& listed, bool& room);
    uint16_t TakeFiles(dos::DirectoryHandle& dir, std::vector<Listed>& listed, const std::string& pattern,
                       uint8_t attrMask, bool& room);
    // The attributes of the files kept without them, and in the Long layout
    // the descriptions.
    void ReadFileDetails(dos::DirectoryHandle& dir);
    // The filter's answer for an entry named as the list would name it.
    bool Keeps(DirEntry entry) const;
    // Takes a found item into the list; Full (reported) when the list is full.
    Take Accept(DirEntry entry);
    void ReportEmpty();
    void SwapEntries(int a, int b);
    void EndNameSearch();

    uint32_t storageBytes_;
    uint16_t capacity_ = 0;
    std::vector<DirEntry> entries_;
    std::vector<Listed*> sources_;  // while reading: where each entry came from (null: no file)
    std::vector<Slot> slots_;
    std::string mask_;
    std::string listDirectory_;
    // ListDirectory with its names as the disk has them (or as typed), which
    // resolves without looking names up in each directory on the way.
    std::string spelledDirectory_;
    std::string listMask_;
    uint8_t attrMask_ = kAllEntries;
    bool upperDirs_ = true, upperFiles_ = true;
    bool descriptionsWanted_ = false;
    bool descriptionsRead_ = false;
    EntryLess less_ = nullptr;
    bool sortInstalled_ = false;
    SortOrder order_ = SortOrder::None;
    EntryFilter filter_;
    dos::DirectoryHandle::FileExtensionFilter fileExtensions_ = nullptr;
    std::string title_;
    uint8_t pending_ = 0;
    uint16_t lastSearchError_ = 0;
    DisplayMode mode_ = DisplayMode::Short;
    bool searching_ = false;
    std::string searchText_;
    std::function<void()> searchEnd_;
};

}  // namespace quillery
