// Directory listings with their DOS names, kept between lookups, so that a
// path through a long directory name (its alias) does not read and name the
// whole directory again for every file.
//
// A kept listing is used only while the directory's device, inode and
// modification and change times are those it had just before it was read.
// Time stamps cannot tell two changes in one clock tick apart, so a listing
// is kept only when the directory had not changed for a second or more
// (three where its time stamps are in whole seconds) before it was read:
// any later change then bears a later time.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "dos/short_names.h"

namespace quillery::dos::detail {

using Listing = std::shared_ptr<const std::vector<NameEntry>>;

// Larger directories are read afresh each time rather than held in memory.
constexpr size_t kMaxKeptEntries = 16384;

// The kept listing of hostDir when the directory is unchanged since it was
// read; else nullptr (and a listing out of date is dropped). dir is the
// directory's stat when the caller has just taken it; without it the
// directory is asked, and only when a listing of it is kept.
Listing KeptListing(const std::string& hostDir, const struct stat* dir = nullptr);
// The entries of hostDir read afresh, as ListDirectoryNames gives them, and
// kept when the directory had settled. errno, 0 on success.
int FreshListing(const std::string& hostDir, Listing& listing);

// For a caller reading the directory itself: the time to take before the
// directory's stat; whether a listing read after that stat may be kept; and
// keeping it.
struct timespec ListingClockNow();
bool MayKeepListing(const struct stat& dir, const struct timespec& now);
void KeepListing(const std::string& hostDir, const struct stat& dir, Listing listing);

// Tests: the clock that says whether a directory has settled (nullptr: the
// real one), and dropping every kept listing.
using ListingClock = struct timespec (*)();
void SetListingClock(ListingClock clock);
void ForgetListings();

}  // namespace quillery::dos::detail
