// Every writer walked through every counted host call it makes, each call
// failing in its turn: afterwards the files are the old ones or the whole new
// ones, no temporary is left, and a failure that leaves the old files is
// reported as one (except where the writer never reports anything).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_fixture.h"
#include "dos/fault_injection.h"
#include "settings/config_file.h"

namespace quillery::test {
namespace {

namespace fs = std::filesystem;

struct Writer {
    const char* name;
    std::function<void()> prepare;  // puts the old files in place
    std::function<uint16_t()> run;  // 0, or the DOS error the caller reports
    bool reports;                   // false: the writer never reports a failure
};

// What a file is: its bytes, mode bits and kept attribute bits; "absent" when missing.
std::string StateOf(const std::string& host) {
    struct stat st {};
    if (lstat(host.c_str(), &st) != 0) return "absent";
    std::string bytes;
    if (FILE* f = std::fopen(host.c_str(), "rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, got);
        std::fclose(f);
    }
    char kept[16];
    const ssize_t length = getxattr(host.c_str(), "user.quillery.dosattr", kept, sizeof kept);
    return std::to_string(st.st_mode & 07777) + " [" + (length > 0 ? std::string(kept, length) : "") + "] " + bytes;
}

std::vector<std::string> Temporaries(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().filename().string().find(".qtmp-") != std::string::npos) found.push_back(e.path().string());
    return found;
}

class WriterFaultWalk : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
    }
    void TearDown() override {
        dos::ClearFaults();
        DosTest::TearDown();
    }

    // Runs the writer once to learn its calls, then once for every call of
    // every kind with that call failing, and checks each run.
    void Walk(const Writer& w, const std::string& file) {
        SCOPED_TRACE(w.name);
        w.prepare();
        const std::string before = StateOf(file);
        dos::ClearFaults();
        ASSERT_EQ(w.run(), dos::kOk) << "the run without faults";
        const std::string after = StateOf(file);
        ASSERT_NE(before, after) << "the writer changed nothing";
        unsigned counts[dos::kFaultCallKinds];
        for (unsigned k = 0; k < dos::kFaultCallKinds; ++k) counts[k] = dos::FaultCallCount(dos::FaultCall(k));

        unsigned walked = 0, reported = 0;
        std::string figures;
        for (unsigned k = 0; k < dos::kFaultCallKinds; ++k) {
            figures += " " + std::to_string(counts[k]);
            for (unsigned n = 1; n <= counts[k]; ++n, ++walked) {
                SCOPED_TRACE("call kind " + std::to_string(k) + " number " + std::to_string(n));
                w.prepare();
                dos::ClearFaults();
                dos::InjectFault(dos::FaultCall(k), n, k == unsigned(dos::FaultCall::Write) ? dos::kDiskFull : dos::kGeneralFailure);
                const uint16_t result = w.run();
                dos::ClearFaults();
                const std::string now = StateOf(file);
                EXPECT_TRUE(now == before || now == after) << now;
                if (w.reports) {
                    if (result == dos::kOk) {
                        EXPECT_EQ(now, after) << "a failure reported as success";
                    } else {
                        ++reported;
                        EXPECT_EQ(now, before);
                    }
                }
                EXPECT_EQ(Temporaries(box_.path()), std::vector<std::string>{});
            }
        }
        // Calls per kind (open read write fsync rename close attribute folder-sync), faults injected, failures reported.
        std::cout << "[ walk     ] " << w.name << ": calls" << figures << "; injected " << walked << ", reported "
                  << reported << "\n";
    }
};

TEST_F(WriterFaultWalk, EveryFailingCallLeavesTheOldFileOrTheWholeNewOne) {
    const std::string cfg = OnC("QUILLERY.CFG");
    const std::string macro = OnC("M.WPM");
    const auto settings = [&](bool oldFile) {
        return [=, this] {
            fs::remove(cfg);
            if (oldFile) {
                Write("QUILLERY.CFG", "61\r\nC:\\OLD\\\r\nME.EXE\r\n");
                chmod(cfg.c_str(), 0640);
            }
        };
    };
    const auto macroWith = [&](mode_t mode, uint8_t attr) {
        return [=, this] {
            fs::remove(macro);
            Write("M.WPM", std::string(3000, 'm'));
            chmod(macro.c_str(), 0644);
            ASSERT_EQ(dos::SetAttributes("C:\\M.WPM", attr), dos::kOk);
            chmod(macro.c_str(), mode);
        };
    };
    const auto saveSettings = [&] {
        ConfigRecord record;
        record.editorName = "NEW.EXE";
        return SaveConfig(cfg, record);
    };
    const Writer writers[] = {
        {"settings save over the old file", settings(true), saveSettings, false},
        {"settings save, new file", settings(false), saveSettings, false},
        {"attributes: read-only", macroWith(0644, dos::kAttrHidden | dos::kAttrArchive),
         [] { return dos::SetAttributes("C:\\M.WPM", dos::kAttrReadOnly); }, true},
        {"attributes: normal", macroWith(0444, dos::kAttrHidden | dos::kAttrSystem | dos::kAttrReadOnly),
         [] { return dos::SetAttributes("C:\\M.WPM", dos::kAttrArchive); }, true},
    };
    Walk(writers[0], cfg);
    Walk(writers[1], cfg);
    Walk(writers[2], macro);
    Walk(writers[3], macro);
}

}  // namespace
}  // namespace quillery::test
