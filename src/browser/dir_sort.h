// The six sort orders of the directory list and the list's quicksort.
#pragma once

#include <cstdint>
#include <functional>

#include "browser/dir_entry.h"
#include "settings/config_record.h"

namespace quillery {

// less(a, b): a goes before b.
using EntryLess = bool (*)(const DirEntry& a, const DirEntry& b);

// The comparison of an order; null for None (no sorting).
EntryLess ComparisonOf(SortOrder order);

// Sorts entries first..last (1-based, inclusive) with the list's recursive
// quicksort: the pivot is a copy of the middle entry, and equal entries end
// where this partitioning puts them. entry(i) reads entry i; swap(i, j)
// exchanges two entries together with everything that travels with them.
void QuickSortEntries(int first, int last, EntryLess less,
                      const std::function<const DirEntry&(int)>& entry,
                      const std::function<void(int, int)>& swap);

}  // namespace quillery
