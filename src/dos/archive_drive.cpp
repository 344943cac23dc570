// The members of an archive as a read-only tree of folders and files.
#include "dos/archive_drive.h"

#include <algorithm>
#include <sys/stat.h>

#include "dos/found_entry.h"

namespace quillery::dos::detail {

// Builds a tree of nodes from an archive's member list and reads file bytes when they are asked
// for. Open places the members, then NameFolders gives each folder the names that Step searches
// and Lookup walks. Nodes refer to each other by index into nodes_, which stays unchanged once
// Open returns, so lookups take no lock. The readers and the problem list do change later: Read,
// TakeProblems and ReportAgain hold mutex_, and Report and ReaderFor rely on Read holding it.
std::shared_ptr<ArchiveDrive> ArchiveDrive::Open(const std::string& host, std::string& error) {
    ArchiveContents contents;
    if (!ReadArchiveContents(host, contents, error)) return nullptr;
    std::shared_ptr<ArchiveDrive> drive(new ArchiveDrive(host));
    struct stat st;
    // Must be set before the members are placed, as FolderFor stamps the folders it makes with it.
    if (stat(host.c_str(), &st) == 0) drive->archiveTime_ = st.st_mtime;
    drive->nodes_.push_back(Node{"", true, kRoot, {}, {}, {}});
    drive->problems_ = std::move(contents.problems);
    // For a/b/c.txt the depth is 2: FolderFor finds or makes a and a/b, and c.txt becomes a node
    // under a/b. A path needs at least one component, or size() - 1 would wrap.
    for (ArchiveMember& member : contents.members) {
        // A file inside a name that is also a file member cannot be reached.
        const size_t parent = drive->FolderFor(member.path, member.path.size() - 1);
        if (parent == SIZE_MAX) {
            drive->problems_.push_back({member.storedName, "inside a name that is a file; left out"});
            continue;
        }
        size_t existing = 0;
        // The first member of a name wins; a repeated folder header just replaces the stamp and
        // leaves the children in place.
        if (drive->Child(parent, member.path.back(), existing)) {
            // A folder implied by an earlier member gets its own header's stamp.
            if (member.directory && drive->nodes_[existing].folder) drive->nodes_[existing].member = member;
            else drive->problems_.push_back({member.storedName, "a second member of this name; left out"});
            continue;
        }
        // Braced initializers run left to right, so the name and the folder flag are read before
        // member is moved from.
        Node node{member.path.back(), member.directory, parent, std::move(member), {}, {}};
        // The size before the push is the index the new node is about to get.
        drive->nodes_[parent].children.push_back(drive->nodes_.size());
        drive->nodes_.push_back(std::move(node));
    }
    // Runs last because a folder's names are worked out from its complete set of children.
    drive->NameFolders();
    return drive;
}

bool ArchiveDrive::Child(size_t folder, const std::string& storedName, size_t& node) const {
    for (const size_t child : nodes_[folder].children) {
        if (nodes_[child].name == storedName) {
            node = child;
            return true;
        }
    }
    return false;
}

// The folder node for the first depth components of path, made when the
// archive has no header of its own for it; SIZE_MAX when one is a file.
size_t ArchiveDrive::FolderFor(const std::vector<std::string>& path, size_t depth) {
    size_t folder = kRoot;
    for (size_t i = 0; i < depth; ++i) {
        size_t child = 0;
        if (Child(folder, path[i], child)) {
            // Nothing has been made yet at this point: below a newly made folder there is no file
            // to run into.
            if (!nodes_[child].folder) return SIZE_MAX;
            folder = child;
            continue;
        }
        Node node{path[i], true, folder, {}, {}, {}};
        node.member.mtime = archiveTime_;
        nodes_[folder].children.push_back(nodes_.size());
        nodes_.push_back(std::move(node));
        folder = nodes_.size() - 1;
    }
    return folder;
}

void ArchiveDrive::NameFolders() {
    for (Node& node : nodes_) {
        if (!node.folder) continue;
        std::vector<std::string> names;
        for (const size_t child : node.children) names.push_back(nodes_[child].name);
        node.named = NamedEntries(std::move(names));
    }
}

bool ArchiveDrive::Step(size_t folder, const std::string& wanted, NameEntry& entry, size_t& node) const {
    if (!nodes_[folder].folder) return false;
    const std::vector<NameEntry>& named = nodes_[folder].named;
    // The stored name itself, then a DOS name, then the stored name in any case.
    const NameEntry* found = nullptr;
    for (const NameEntry& n : named)
        if (!found && n.host == wanted) found = &n;
    // The whole folder is tried by DOS name before any stored name is compared without case.
    for (size_t pass = 0; pass < 2 && !found; ++pass)
        for (const NameEntry& n : named)
            if (!found && EqualNoCase(pass == 0 ? n.dos : n.host, wanted)) found = &n;
    if (!found || !Child(folder, found->host, node)) return false;
    entry = *found;
    return true;
}

uint16_t ArchiveDrive::Lookup(const std::vector<std::string>& names, size_t& node) const {
    size_t at = kRoot;
    for (size_t i = 0; i < names.size(); ++i) {
        NameEntry entry;
        // A failed Step leaves at unchanged. With A a folder and B missing, A\B gives
        // kFileNotFound but A\B\C gives kPathNotFound; so does A\B when A is a file.
        if (!Step(at, names[i], entry, at)) return i + 1 == names.size() && nodes_[at].folder ? kFileNotFound : kPathNotFound;
    }
    node = at;
    return kOk;
}

void ArchiveDrive::Describe(size_t node, const std::string& dosName, SearchRec& rec) const {
    const Node& n = nodes_[node];
    rec.attr = n.folder ? static_cast<uint8_t>(kAttrDirectory | kAttrReadOnly)
                        : static_cast<uint8_t>(kAttrArchive | kAttrReadOnly);
    rec.time = PackDosTime(n.member.mtime);
    // The record's size has 32 bits, so a 5 GB member shows as 4294967295.
    rec.size = n.folder ? 0 : n.member.size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n.member.size);
    rec.name = dosName;
}

std::vector<std::string> ArchiveDrive::DosNames(const std::vector<std::string>& storedNames) const {
    std::vector<std::string> out;
    size_t at = kRoot;
    bool found = true;
    for (const std::string& name : storedNames) {
        NameEntry entry;
        // After the first name that is not found, found stays false and the remaining names are
        // passed through as stored.
        found = found && Step(at, name, entry, at);
        out.push_back(found ? entry.dos : name);
    }
    return out;
}

void ArchiveDrive::Report(const std::string& member, const std::string& reason) {
    // A member that fails on every read is listed once; ReportAgain makes that entry due again
    // without adding another.
    if (std::find(reportedMembers_.begin(), reportedMembers_.end(), member) != reportedMembers_.end()) return;
    reportedMembers_.push_back(member);
    problems_.push_back({member, reason});
}

ArchiveMemberReader& ArchiveDrive::ReaderFor(size_t ordinal) {
    constexpr size_t kReaders = 8;
    ArchiveMemberReader* best = nullptr;
    // Picks the reader closest before the member: at positions 3, 7 and 12, ordinal 10 gets the
    // one at 7, and ordinal 2 gets none.
    for (const auto& reader : readers_)
        if (reader->Position() <= ordinal && (!best || reader->Position() > best->Position())) best = reader.get();
    // A reader that has not started yet (position 0) is as good as a new one.
    if (best && best->Position() > 0) return *best;
    if (readers_.size() < kReaders) {
        readers_.push_back(std::make_unique<ArchiveMemberReader>(host_));
        return *readers_.back();
    }
    if (best) return *best;
    // Every reader is already past the ordinal, so they are handed out in turn.
    ArchiveMemberReader& victim = *readers_[nextVictim_];
    nextVictim_ = (nextVictim_ + 1) % readers_.size();
    return victim;
}

uint16_t ArchiveDrive::Read(size_t node, std::shared_ptr<const std::string>& data) {
    const Node& n = nodes_[node];
    if (n.folder) return kAccessDenied;
    // Held for the whole read, since the readers are shared: files of one drive are read one at a
    // time.
    std::lock_guard<std::mutex> lock(mutex_);
    auto bytes = std::make_shared<std::string>();
    std::string problem;
    if (!ReaderFor(n.member.ordinal).Read(n.member, *bytes, problem)) {
        Report(n.member.storedName, problem);
        return n.member.encrypted ? kAccessDenied : n.member.size > kMaxMemberBytes ? kNotEnoughMemory : kReadFault;
    }
    data = std::move(bytes);
    return kOk;
}

std::vector<ArchiveProblem> ArchiveDrive::TakeProblems() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Problems stay in the list and reported_ counts those already taken: with 5 listed and 3
    // taken, the last 2 are returned.
    std::vector<ArchiveProblem> due(problems_.begin() + static_cast<ptrdiff_t>(reported_), problems_.end());
    reported_ = problems_.size();
    return due;
}

void ArchiveDrive::ReportAgain() {
    std::lock_guard<std::mutex> lock(mutex_);
    reported_ = 0;
}

}  // namespace quillery::dos::detail
