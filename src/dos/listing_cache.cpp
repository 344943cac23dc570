// Kept directory listings, checked against the directory before each use.
#include "dos/listing_cache.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace quillery::dos::detail {
namespace {

// How long a directory must have been left alone: longer than a clock tick
// and than the steps of its time stamps. Stamps in whole seconds may come
// in steps of two (FAT); stamps with a fraction of a second come in steps
// of at most a fraction of a second.
constexpr time_t kSettleSeconds = 3;
constexpr time_t kSettleSecondsFine = 1;
constexpr size_t kKeptDirectories = 8;

struct Kept {
    std::string dir;
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified {};
    struct timespec changed {};
    Listing listing;
    uint64_t lastUse = 0;
};

// The kept listings are shared by every thread that resolves paths.
std::mutex keptLock;
std::vector<Kept> kept;
uint64_t useCount = 0;
ListingClock testClock = nullptr;

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Unchanged(const Kept& k, const struct stat& dir) {
    return k.device == dir.st_dev && k.inode == dir.st_ino && SameTime(k.modified, dir.st_mtim) &&
           SameTime(k.changed, dir.st_ctim);
}

// True when t lies at least seconds before now.
bool SettledBy(const struct timespec& t, const struct timespec& now, time_t seconds) {
    const time_t limit = now.tv_sec - seconds;
    return t.tv_sec < limit || (t.tv_sec == limit && t.tv_nsec < now.tv_nsec);
}

std::vector<Kept>::iterator Find(const std::string& hostDir) {
    return std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.dir == hostDir; });
}

}  // namespace

Listing KeptListing(const std::string& hostDir, const struct stat* dir) {
    const std::lock_guard<std::mutex> hold(keptLock);
    const auto k = Find(hostDir);
    if (k == kept.end()) return nullptr;
    struct stat now;
    if (!dir) {
        if (stat(hostDir.c_str(), &now) != 0) {
            kept.erase(k);
            return nullptr;
        }
        dir = &now;
    }
    if (!Unchanged(*k, *dir)) {
        kept.erase(k);
        return nullptr;
    }
    k->lastUse = ++useCount;
    return k->listing;
}

int FreshListing(const std::string& hostDir, Listing& listing) {
    const struct timespec now = ListingClockNow();
    struct stat dir;
    const bool known = stat(hostDir.c_str(), &dir) == 0;
    auto entries = std::make_shared<std::vector<NameEntry>>();
    if (const int err = ListDirectoryNames(hostDir, *entries)) return err;
    listing = entries;
    if (known && MayKeepListing(dir, now)) KeepListing(hostDir, dir, listing);
    return 0;
}

struct timespec ListingClockNow() {
    if (testClock) return testClock();
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool MayKeepListing(const struct stat& dir, const struct timespec& now) {
    const bool fine = dir.st_mtim.tv_nsec != 0 && dir.st_ctim.tv_nsec != 0;
    const time_t settle = fine ? kSettleSecondsFine : kSettleSeconds;
    return S_ISDIR(dir.st_mode) && SettledBy(dir.st_mtim, now, settle) && SettledBy(dir.st_ctim, now, settle);
}

void KeepListing(const std::string& hostDir, const struct stat& dir, Listing listing) {
    if (!listing || listing->size() > kMaxKeptEntries) return;
    const std::lock_guard<std::mutex> hold(keptLock);
    auto k = Find(hostDir);
    if (k == kept.end()) {
        if (kept.size() < kKeptDirectories) {
            k = kept.insert(kept.end(), Kept{});
        } else {
            k = std::min_element(kept.begin(), kept.end(),
                                 [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; });
        }
    }
    *k = Kept{hostDir, dir.st_dev, dir.st_ino, dir.st_mtim, dir.st_ctim, std::move(listing), ++useCount};
}

void SetListingClock(ListingClock clock) { testClock = clock; }

void ForgetListings() {
    const std::lock_guard<std::mutex> hold(keptLock);
    kept.clear();
}

}  // namespace quillery::dos::detail
