// Kept directory listings: a name resolves to the file it would resolve to
// with the directory read afresh, however recently the directory changed.
#include "dos/listing_cache.h"

#include <chrono>
#include <sys/stat.h>
#include <thread>

#include "dos/dos_fixture.h"

namespace quillery::test {
namespace {

using namespace quillery::dos;

// An hour from now: every directory looks settled, so listings are kept.
struct timespec AnHourAhead() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec += 3600;
    return now;
}

class KeptListings : public DosTest {
protected:
    void TearDown() override {
        detail::SetListingClock(nullptr);
        detail::ForgetListings();
        DosTest::TearDown();
    }
    std::string ReadDos(const std::string& path) {
        File f;
        if (f.Open(path, OpenMode::Read) != kOk) return "<cannot open>";
        char buffer[64];
        size_t got = 0;
        f.Read(buffer, sizeof buffer, got);
        return std::string(buffer, got);
    }
    static struct timespec ChangeTime(const std::string& host) {
        struct stat st {};
        stat(host.c_str(), &st);
        return st.st_ctim;
    }
    // Writes nameOnC again and again until the C: root's change time has
    // moved on from what it was before, as any later change does once a
    // clock tick has passed. False when it never moves.
    bool WriteInALaterTick(const std::string& nameOnC, const std::string& bytes) {
        const struct timespec before = ChangeTime(C());
        for (int tries = 0; tries < 3000; ++tries) {
            std::filesystem::remove(OnC(nameOnC));
            Write(nameOnC, bytes);
            const struct timespec now = ChangeTime(C());
            if (now.tv_sec != before.tv_sec || now.tv_nsec != before.tv_nsec) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // A real file whose name is the long file's alias in lower case: it
    // answers to that name, and the long file moves to the next alias.
    std::string AliasTakenByARealFile() const {
        std::string alias = detail::AliasCandidate("My Macro.wpm", 0);
        for (char& c : alias) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return alias;
    }
};

TEST(ListingSettling, OnlyADirectoryUnchangedForSecondsIsKept) {
    struct timespec now {};
    now.tv_sec = 1'000'000;
    now.tv_nsec = 500;
    const auto dir = [](time_t modified, time_t changed, mode_t mode = S_IFDIR | 0755) {
        struct stat st {};
        st.st_mode = mode;
        st.st_mtim.tv_sec = modified;
        st.st_ctim.tv_sec = changed;
        return st;
    };
    EXPECT_TRUE(detail::MayKeepListing(dir(now.tv_sec - 60, now.tv_sec - 60), now));
    EXPECT_FALSE(detail::MayKeepListing(dir(now.tv_sec - 60, now.tv_sec - 1), now));  // changed just now
    EXPECT_FALSE(detail::MayKeepListing(dir(now.tv_sec - 1, now.tv_sec - 60), now));
    EXPECT_FALSE(detail::MayKeepListing(dir(now.tv_sec + 60, now.tv_sec - 60), now));  // stamped ahead
    EXPECT_FALSE(detail::MayKeepListing(dir(now.tv_sec - 60, now.tv_sec - 60, S_IFREG | 0644), now));
}

// With the real clock: a directory changed moments ago is read afresh, so a
// file made right after a lookup takes part in the next one.
TEST_F(KeptListings, AFileMadeRightAfterALookupCounts) {
    Write("My Macro.wpm", "long one");
    const std::string alias = detail::AliasCandidate("My Macro.wpm", 0);
    ASSERT_EQ(ReadDos("C:\\" + alias), "long one");
    Write(AliasTakenByARealFile(), "real short one");
    EXPECT_EQ(ReadDos("C:\\" + alias), "real short one");
    EXPECT_EQ(ReadDos("C:\\" + detail::AliasCandidate("My Macro.wpm", 1)), "long one");
}

TEST_F(KeptListings, AKeptListingGivesWayToTheChangedDirectory) {
    detail::SetListingClock(AnHourAhead);
    Write("My Macro.wpm", "long one");
    const std::string alias = detail::AliasCandidate("My Macro.wpm", 0);
    ASSERT_EQ(ReadDos("C:\\" + alias), "long one");
    if (!WriteInALaterTick(AliasTakenByARealFile(), "real short one")) GTEST_SKIP() << "change times never move";
    EXPECT_EQ(ReadDos("C:\\" + alias), "real short one");
    EXPECT_EQ(ReadDos("C:\\" + detail::AliasCandidate("My Macro.wpm", 1)), "long one");
    std::string dos;
    ASSERT_EQ(FromHostPath(OnC("My Macro.wpm"), dos), kOk);
    EXPECT_EQ(dos, "C:\\" + detail::AliasCandidate("My Macro.wpm", 1));
}

// A listing read just before a change in the same clock tick matches the
// directory's stat yet lacks the new name: that name is looked for afresh.
TEST_F(KeptListings, ANameTheKeptListingLacksIsLookedForAfresh) {
    Write("Second Long Name.wpm", "second");
    Write("lower.wpm", "lower");
    struct stat root {};
    ASSERT_EQ(stat(C().c_str(), &root), 0);
    detail::KeepListing(C(), root, std::make_shared<std::vector<detail::NameEntry>>());
    EXPECT_EQ(ReadDos("C:\\" + detail::AliasCandidate("Second Long Name.wpm", 0)), "second");
    EXPECT_EQ(ReadDos("C:\\LOWER.WPM"), "lower");
    std::string dos;
    ASSERT_EQ(FromHostPath(OnC("Second Long Name.wpm"), dos), kOk);
    EXPECT_EQ(dos, "C:\\" + detail::AliasCandidate("Second Long Name.wpm", 0));
}

// A directory put in the place of another under the same name is read anew.
TEST_F(KeptListings, ADirectoryReplacedUnderItsNameIsReadAnew) {
    detail::SetListingClock(AnHourAhead);
    MakeDir("Old Macros/Sub");
    Write("Old Macros/Sub/Long Letter.wpm", "old");
    std::string dir;
    ASSERT_EQ(FromHostPath(OnC("Old Macros/Sub"), dir), kOk);
    const std::string letter = dir + "\\" + detail::AliasCandidate("Long Letter.wpm", 0);
    ASSERT_EQ(ReadDos(letter), "old");
    std::filesystem::rename(OnC("Old Macros/Sub"), OnC("Gone"));
    MakeDir("Old Macros/Sub");
    Write("Old Macros/Sub/Long Letter.wpm", "new");
    EXPECT_EQ(ReadDos(letter), "new");
    std::filesystem::remove(OnC("Old Macros/Sub/Long Letter.wpm"));
    EXPECT_EQ(ReadDos(letter), "<cannot open>");
}

}  // namespace
}  // namespace quillery::test
