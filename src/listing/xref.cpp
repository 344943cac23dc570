// The variable cross-reference tree and its table.
#include "listing/xref.h"

#include <vector>

#include "listing/line_assembly.h"
#include "listing/wp_document.h"
#include "macro/wp_codes.h"

namespace quillery {

namespace {

// Collects the lines on which each name occurs and prints them as a table. Add walks the tree to
// the entry of a key, or hangs a new entry on the empty link where the walk ends, and the entry's
// LineList takes the line number. XrefReport then visits the tree in key order and writes its rows
// through the listing line. Lists and tree are both freed in loops, so a long chain does not use
// up the call stack.
constexpr std::string_view kHeading = "Variable           Type   Line Number(s)";
constexpr size_t kNameWidth = 20;
constexpr size_t kNumberWidth = 6;
// Name column 20, blank, kind, blank: numbers on a continuation row line up with those above.
constexpr size_t kContinuationIndent = 23;
using wp::kFormFeed;
// The closing 0 ends the text, since AppendText gets it as a C string.
constexpr char kBoldOn[] = {char(wp::kAttributeOn), char(wp::kBoldAttribute), char(wp::kAttributeOn), 0};
constexpr char kBoldOff[] = {char(wp::kAttributeOff), char(wp::kBoldAttribute), char(wp::kAttributeOff), 0};

}  // namespace

void LineList::Append(uint16_t line) {
    auto element = std::make_unique<LineRef>();
    element->line = line;
    LineRef* raw = element.get();
    if (last_ == nullptr) {
        first_ = std::move(element);
    } else {
        last_->next = std::move(element);
    }
    last_ = raw;
}

void LineList::Done() {
    // Each step frees one element after taking its successor out of it.
    while (first_) first_ = std::move(first_->next);
    // Otherwise it would point at a freed element, and a later Append would write through it.
    last_ = nullptr;
}

int XrefTree::Compare(std::string_view key1, std::string_view key2) {
    const size_t n = key1.size() < key2.size() ? key1.size() : key2.size();
    for (size_t i = 0; i < n; ++i) {
        // Plain char may be signed, which would sort bytes from 0x80 up before the letters.
        const auto a = static_cast<uint8_t>(key1[i]);
        const auto b = static_cast<uint8_t>(key2[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (key1.size() == key2.size()) return 0;
    return key1.size() < key2.size() ? -1 : 1;
}

void XrefTree::Add(std::string_view name, uint8_t kind, uint16_t line) {
    // Names that agree in their first 20 bytes, kind letter included, share one entry.
    const std::string_view key = name.substr(0, kXrefKeyLength);
    // Pointing at the link instead of the node lets the root and both child links be filled by the
    // same assignment.
    std::unique_ptr<XrefEntry>* link = &root_;
    while (*link) {
        const int order = Compare(key, KeyOf(**link));
        if (order == 0) {
            LineList& lines = (*link)->lines;
            // Only the last line is compared: 5, 5, 7 is stored as 5, 7, but 5, 7, 5 keeps all
            // three.
            if (!lines.IsEmpty() && lines.Last()->line != line) lines.Append(line);
            return;
        }
        link = order < 0 ? &(*link)->left : &(*link)->right;
    }
    auto entry = std::make_unique<XrefEntry>();
    entry->key = std::string(key);
    entry->kind = kind;
    entry->lines.Append(line);
    *link = std::move(entry);
}

// The tree is unbalanced: names that first occur in sorted order make it a
// chain as deep as the number of names, so walks keep their own stack.
void XrefTree::ForEachInOrder(const std::function<void(const XrefEntry&)>& action) const {
    // Holds the nodes whose left subtree is being walked and which are still to be visited
    // themselves.
    std::vector<const XrefEntry*> pending;
    const XrefEntry* node = root_.get();
    while (node != nullptr || !pending.empty()) {
        while (node != nullptr) {
            pending.push_back(node);
            node = node->left.get();
        }
        node = pending.back();
        pending.pop_back();
        const XrefEntry* right = node->right.get();
        action(*node);
        node = right;
    }
}

void XrefTree::Done() {
    std::vector<std::unique_ptr<XrefEntry>> pending;
    if (root_) pending.push_back(std::move(root_));
    while (!pending.empty()) {
        // The entry gives both children to the stack before it is destroyed, so its destructor has
        // no subtree left to descend into.
        std::unique_ptr<XrefEntry> entry = std::move(pending.back());
        pending.pop_back();
        if (entry->left) pending.push_back(std::move(entry->left));
        if (entry->right) pending.push_back(std::move(entry->right));
    }
}

void XrefReport(LineAssembly& listing, const XrefTree& tree) {
    const OutputMode mode = listing.Mode();
    const bool textMode = IsTextMode(mode);
    const std::string_view lineEnd = listing.LineEnd();

    listing.ClearLine();
    listing.AppendByte(kFormFeed);
    if (!textMode) {
        if (listing.LineNumbers()) listing.AppendText(AsText(LineNumberingOff()));
        listing.AppendText(kBoldOn);
    }
    if (mode == OutputMode::Printer) listing.AppendByte('\r');
    listing.AppendText(kHeading);
    if (!textMode) listing.AppendText(kBoldOff);
    listing.AppendText(lineEnd);
    listing.AppendText(lineEnd);
    listing.FlushLine();

    tree.ForEachInOrder([&](const XrefEntry& entry) {
        if (entry.lines.IsEmpty()) return;
        // Drops the kind letter, which has its own column; substr(1) on an empty key would throw.
        const std::string_view name = std::string_view(entry.key).substr(entry.key.empty() ? 0 : 1);
        listing.AppendText(PadRight(name, kNameWidth));
        listing.AppendByte(' ');
        listing.AppendByte(entry.kind);
        listing.AppendByte(' ');
        uint16_t rowCount = 0;
        for (const LineRef* ref = entry.lines.First(); ref != nullptr; ref = ref->next.get()) {
            // Tested before a number is written, so eight numbers stay on one row and only a ninth
            // opens another.
            if (rowCount == kXrefNumbersPerRow) {
                listing.AppendText(lineEnd);
                listing.AppendText(std::string(kContinuationIndent, ' '));
                listing.FlushLine();
                rowCount = 0;
            }
            ++rowCount;
            listing.AppendText(NumberMask(static_cast<int16_t>(ref->line), kNumberWidth));
        }
        listing.AppendText(lineEnd);
        listing.FlushLine();
    });

    listing.AppendByte(kFormFeed);
    listing.FlushLine();
}

}  // namespace quillery
