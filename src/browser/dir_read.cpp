// Reading the directory list: the listed directory and mask resolved, the
// entries found through the DOS find services and kept by the filter, each
// kept macro's description read, and the reread a Refresh asks for.
#include "browser/dir_list.h"

#include <algorithm>
#include <cctype>

#include "dos/dos.h"
#include "dos/directory_handle.h"
#include "dos/dos_path.h"
#include "macro/description.h"
#include "ui/screen.h"

namespace quillery {
namespace {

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
    spelledDirectory_ = directory;
    listDirectory_ = AsciiUpper(directory);
    if (!listDirectory_.empty() && listDirectory_.back() != '\\') listDirectory_ += '\\';

    std::string filePart = dos::FileNamePart(mask).substr(0, kEntryNameMax);
    if (filePart.empty()) filePart = "*.*";
    listMask_ = listDirectory_ + filePart;
}

MacroDirList::Take MacroDirList::Accept(DirEntry entry) {
    const bool upper = entry.IsDirectory() ? upperDirs_ : upperFiles_;
    entry.name = upper ? AsciiUpper(entry.name) : AsciiLower(entry.name);
    if (filter_ && !filter_(entry)) return Take::Left;
    if (entries_.size() >= capacity_) {
        ReportError(kErrTooManyFiles, "Too many files");
        return Take::Full;
    }
    entries_.push_back(std::move(entry));
    return Take::Kept;
}

namespace {

constexpr uint8_t kHiddenAndSystem = dos::kAttrHidden | dos::kAttrSystem;
constexpr std::string_view kUnreadable = "Unable to retrieve this description";

DirEntry FromSearch(const dos::SearchRec& rec) {
    DirEntry entry;
    entry.attr = rec.attr;
    entry.stamp = rec.time;
    entry.size = static_cast<int32_t>(rec.size);
    entry.name = rec.name.substr(0, kEntryNameMax);
    return entry;
}

// The attributes, time and size of a found entry, its name as the list has it.
void TakeFound(DirEntry& entry, const dos::SearchRec& rec) {
    entry.attr = rec.attr;
    entry.stamp = rec.time;
    entry.size = static_cast<int32_t>(rec.size);
}

// The description the list shows for a file it opened in the listed
// directory; path names the file in the reports of read errors.
std::string ListedDescription(const dos::File& file, const std::string& path) {
    return ReadDescriptionOf(file, path).text.substr(0, kDescriptionMax);
}

}  // namespace

// An entry of the listed directory while it is read: described (one stat
// and one attribute read) only when a search must look at its attributes or
// the list keeps it.
struct MacroDirList::Listed {
    dos::DirectoryName name;
    dos::SearchRec rec;
    bool asked = false;  // Describe was called
    bool found = false;  // and found a regular file or a directory
};

bool MacroDirList::Described(dos::DirectoryHandle& dir, Listed& listed) {
    if (!listed.asked) {
        listed.asked = true;
        listed.found = dir.Describe(listed.name, listed.rec);
    }
    return listed.found;
}

uint16_t MacroDirList::TakeDirectories(dos::DirectoryHandle& dir, std::vector<Listed>& listed, bool& room) {
    dos::SearchRec dots[2];
    const bool haveDot = !dir.IsDriveRoot() && dir.DescribeSelf(dots[0]);
    const bool haveDotDot = !dir.IsDriveRoot() && dir.DescribeParent(dots[1]);
    for (int i = 0; i < 2; ++i) {
        if (!(i == 0 ? haveDot : haveDotDot) || !dos::SearchFinds(dots[i].attr, attrMask_)) continue;
        const Take take = Accept(FromSearch(dots[i]));
        if (take == Take::Full) {
            room = false;
            return dos::kNoMoreFiles;
        }
        if (take == Take::Kept) sources_.push_back(nullptr);
    }
    for (Listed& l : listed) {
        if (l.name.kind != dos::EntryKind::Directory && l.name.kind != dos::EntryKind::Unknown) continue;
        if (l.name.kind == dos::EntryKind::Directory) {
            // The filter decides by name and directory bit, known already.
            DirEntry named;
            named.attr = dos::kAttrDirectory;
            named.name = l.name.dos.substr(0, kEntryNameMax);
            if (!Keeps(named)) continue;
        }
        if (!Described(dir, l) || !(l.rec.attr & dos::kAttrDirectory) || !dos::SearchFinds(l.rec.attr, attrMask_))
            continue;
        const Take take = Accept(FromSearch(l.rec));
        if (take == Take::Full) {
            room = false;
            break;
        }
        if (take == Take::Kept) sources_.push_back(&l);
    }
    // The pattern "*.*" has wildcards: a search that finds nothing ends as a
    // finished one.
    return dos::kNoMoreFiles;
}

uint16_t MacroDirList::TakeFiles(dos::DirectoryHandle& dir, std::vector<Listed>& listed, const std::string& pattern,
                                 uint8_t attrMask, bool& room) {
    // Where the mask lets hidden and system files through, whether a file is
    // found does not depend on its attributes: they are read only for the
    // files the list keeps.
    const bool attributesDecide = (attrMask & kHiddenAndSystem) != kHiddenAndSystem;
    bool any = false;
    for (Listed& l : listed) {
        if (l.name.kind != dos::EntryKind::File && l.name.kind != dos::EntryKind::Unknown) continue;
        if (!dos::MatchesPattern(pattern, l.name.dos)) continue;
        if (l.name.kind == dos::EntryKind::Unknown || attributesDecide) {
            if (!Described(dir, l) || (l.rec.attr & dos::kAttrDirectory) || !dos::SearchFinds(l.rec.attr, attrMask))
                continue;
        }
        any = true;
        DirEntry entry;
        if (l.asked) {
            entry = FromSearch(l.rec);
        } else {
            entry.attr = dos::kAttrArchive;
            entry.name = l.name.dos.substr(0, kEntryNameMax);
        }
        const Take take = Accept(std::move(entry));
        if (take == Take::Full) {
            room = false;
            break;
        }
        if (take == Take::Kept) sources_.push_back(&l);
    }
    if (any || HasWildcard(pattern)) return dos::kNoMoreFiles;
    return dos::kFileNotFound;
}

bool MacroDirList::Keeps(DirEntry entry) const {
    const bool upper = entry.IsDirectory() ? upperDirs_ : upperFiles_;
    entry.name = upper ? AsciiUpper(entry.name) : AsciiLower(entry.name);
    return !filter_ || filter_(entry);
}

void MacroDirList::ReadFileDetails(dos::DirectoryHandle& dir) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Listed* l = sources_[i];
        DirEntry& e = entries_[i];
        if (!l || e.IsDirectory()) continue;
        if (!descriptionsWanted_) {
            // A file gone since the directory was read keeps the bare entry.
            if (!l->asked && Described(dir, *l)) TakeFound(e, l->rec);
            continue;
        }
        dos::File file;
        dos::SearchRec rec;
        if (dir.OpenFile(l->name, file, rec) == dos::kOk) {
            if (!l->asked) TakeFound(e, rec);
            e.description = ListedDescription(file, listDirectory_ + e.name);
            // A failed close costs nothing read; the screen rings its bell.
            if (file.Close() != dos::kOk) ui::TheScreen().Bell();
        } else {
            if (!l->asked && Described(dir, *l)) TakeFound(e, l->rec);
            e.description = std::string(kUnreadable);
        }
    }
}

void MacroDirList::ReadDirectory() {
    ResolveDirectoryAndMask();
    entries_.clear();
    sources_.clear();
    dos::DirectoryHandle dir;
    std::vector<Listed> listed;
    uint16_t readError = dir.Open(spelledDirectory_);
    if (readError == dos::kOk) {
        std::vector<dos::DirectoryName> names;
        readError = dir.ReadNames(names, fileExtensions_);
        // A mask of the volume bit alone asks for the volume label, which
        // host drives do not have.
        if (readError == dos::kOk && attrMask_ != dos::kAttrVolume) {
            listed.reserve(names.size());
            for (dos::DirectoryName& n : names) listed.push_back({std::move(n), {}, false, false});
        }
    }
    bool room = true;
    const bool directories = (attrMask_ & dos::kAttrDirectory) != 0;
    if (directories) {
        lastSearchError_ = readError != dos::kOk ? readError : TakeDirectories(dir, listed, room);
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
            const Take take = Accept(parent);
            room = take != Take::Full;
            if (take == Take::Kept) sources_.push_back(nullptr);
        }
    }
    WriteOverRow23(kPleaseWait);
    if (room) {
        // Without the directory bit the search is of the list's own mask; with
        // it and the pattern "*.*", the one search found the files as well.
        const std::string pattern = dos::FileNamePart(listMask_);
        const bool sameSearch = directories && pattern == "*.*";
        const uint8_t fileMask = static_cast<uint8_t>(attrMask_ & ~dos::kAttrDirectory);
        const uint16_t err = readError != dos::kOk ? readError : TakeFiles(dir, listed, pattern, fileMask, room);
        if (!sameSearch) lastSearchError_ = err;
    }
    descriptionsRead_ = descriptionsWanted_;
    ReadFileDetails(dir);
    sources_.clear();
    // The texts are built by Refresh, once the entries are sorted.
    slots_.assign(entries_.size(), Slot{});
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
    if (reread || (todo & (kHeader | kRebuild))) RebuildAllTexts();
    if (todo & kHeader) ShowHeader();
    if (todo & kReposition) SetCursorIndex(1);
}

}  // namespace quillery
