// Sorting the directory list.
#include "browser/dir_sort.h"

namespace quillery {
namespace {

// Directory before file; false when both are of one kind, so the order's own
// key decides.
bool KindDecides(const DirEntry& a, const DirEntry& b, bool& less) {
    if (a.IsDirectory() == b.IsDirectory()) return false;
    less = a.IsDirectory();
    return true;
}

bool ByName(const DirEntry& a, const DirEntry& b) {
    bool less = false;
    if (KindDecides(a, b, less)) return less;
    return a.name < b.name;
}

bool ByExtension(const DirEntry& a, const DirEntry& b) {
    bool less = false;
    if (KindDecides(a, b, less)) return less;
    return NameExtension(a.name) < NameExtension(b.name);
}

// Directories have size 0, so they come first among the empty files.
bool BySize(const DirEntry& a, const DirEntry& b) {
    if (a.size != b.size) return a.size < b.size;
    return a.name < b.name;
}

bool ByDateTime(const DirEntry& a, const DirEntry& b) {
    if (a.stamp != b.stamp) return a.stamp < b.stamp;
    return a.name < b.name;
}

bool ByDescription(const DirEntry& a, const DirEntry& b) {
    bool less = false;
    if (KindDecides(a, b, less)) return less;
    return a.description < b.description;
}

}  // namespace

EntryLess ComparisonOf(SortOrder order) {
    switch (order) {
        case SortOrder::Name: return ByName;
        case SortOrder::Extension: return ByExtension;
        case SortOrder::Size: return BySize;
        case SortOrder::DateTime: return ByDateTime;
        case SortOrder::Description: return ByDescription;
        case SortOrder::None: break;
    }
    return nullptr;
}

void QuickSortEntries(int first, int last, EntryLess less,
                      const std::function<const DirEntry&(int)>& entry,
                      const std::function<void(int, int)>& swap) {
    if (!less || first >= last) return;
    const DirEntry pivot = entry((first + last) / 2);
    int i = first;
    int j = last;
    do {
        while (less(entry(i), pivot)) ++i;
        while (less(pivot, entry(j))) --j;
        if (i <= j) {
            swap(i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j) QuickSortEntries(first, j, less, entry, swap);
    if (i < last) QuickSortEntries(i, last, less, entry, swap);
}

}  // namespace quillery
