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
    // Times as seconds before now; a fraction makes them fine-grained stamps.
    const auto dir = [&](double modified, double changed, mode_t mode = S_IFDIR | 0755) {
        const auto at = [&](double before) {
            const double t = static_cast<double>(now.tv_sec) + 500e-9 - before;
            struct timespec ts {};
            ts.tv_sec = static_cast<time_t>(t);
            ts.tv_nsec = static_cast<long>((t - static_cast<double>(ts.tv_sec)) * 1e9 + 0.5);
            return ts;
        };
        struct stat st {};
        st.st_mode = mode;
        st.st_mtim = at(modified);
        st.st_ctim = at(changed);
        return st;
    };
    struct Case {
        const char* what;
        struct stat dir;
        bool kept;
    } cases[] = {
        {"a minute old", dir(60, 60), true},
        {"changed just now", dir(60, 0.25), false},
        {"modified just now", dir(0.25, 60), false},
        {"stamped ahead of the clock", dir(-60, 60), false},
        {"fine stamps, 1.5 s old", dir(1.5, 1.5), true},
        {"fine stamps, 0.9 s old", dir(0.9, 1.5), false},
        {"whole seconds, 2 s old", dir(2.0000005, 2.0000005), false},
        {"whole seconds, 4 s old", dir(4.0000005, 4.0000005), true},
        {"no directory", dir(60, 60, S_IFREG | 0644), false},
    };
    for (const auto& c : cases) EXPECT_EQ(detail::MayKeepListing(c.dir, now), c.kept) << c.what;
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
