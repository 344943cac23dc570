// The variable cross-reference: names of variables, labels and chained macro
// files with the listing lines they occur on, kept in an unbalanced binary
// search tree ordered by key, and the table that ends a listing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quillery {

class LineAssembly;

// A key holds the kind letter and at most 19 characters of the name.
constexpr size_t kXrefKeyLength = 20;
// Line numbers written on one row of the table.
constexpr uint16_t kXrefNumbersPerRow = 8;

struct LineRef {
    std::unique_ptr<LineRef> next;  // owned forward link; the ring is closed by LineList
    uint16_t line = 0;
};

// The line numbers of one name, in the order they were added.
class LineList {
public:
    LineList() = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;
    ~LineList() { Done(); }

    void Append(uint16_t line);
    bool IsEmpty() const { return first_ == nullptr; }
    const LineRef* First() const { return first_.get(); }
    const LineRef* Last() const { return last_; }
    // Frees every element, without recursion however long the list.
    void Done();

private:
    std::unique_ptr<LineRef> first_;
    LineRef* last_ = nullptr;
};

struct XrefEntry {
    std::unique_ptr<XrefEntry> left;   // smaller keys
    std::unique_ptr<XrefEntry> right;  // greater keys
    LineList lines;
    std::string key;  // kind letter followed by the name
    uint8_t kind = 0;
};

class XrefTree {
public:
    XrefTree() = default;
    XrefTree(const XrefTree&) = delete;
    XrefTree& operator=(const XrefTree&) = delete;
    ~XrefTree() { Done(); }

    // -1, 0 or +1 by unsigned byte-wise comparison; a prefix is the smaller.
    static int Compare(std::string_view key1, std::string_view key2);
    static std::string_view KeyOf(const XrefEntry& entry) { return entry.key; }

    // Finds or creates the entry of name (cut to 20 characters) and records
    // line unless it is the entry's last line already.
    void Add(std::string_view name, uint8_t kind, uint16_t line);
    // Calls action for every entry in ascending key order (no recursion).
    void ForEachInOrder(const std::function<void(const XrefEntry&)>& action) const;
    bool IsEmpty() const { return root_ == nullptr; }
    // Frees every entry with its key and lines; the tree is left empty.
    void Done();

private:
    std::unique_ptr<XrefEntry> root_;
};

// Writes the table of the tree through the listing line: heading, one row
// per name, eight line numbers per row, and a closing form feed.
void XrefReport(LineAssembly& listing, const XrefTree& tree);

}  // namespace quillery
