// Walking an operation through every counted host call it makes, failing
// each in turn; and a small tmpfs mounted inside a test's own directory.
#pragma once

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <vector>

#include "dos/dos.h"
#include "dos/fault_injection.h"

namespace quillery::test {

// Runs op once without faults to count its calls (it must succeed), then once
// for every call of every kind with that call failing. setUp runs before each
// run; check gets the run's result (a fault may be one the operation may
// ignore, such as the close of a file it only read) after each faulty run.
inline void WalkFaults(const std::function<void()>& setUp, const std::function<uint16_t()>& op,
                       const std::function<void(uint16_t result)>& check) {
    using dos::FaultCall;
    constexpr FaultCall kKinds[] = {FaultCall::Open, FaultCall::Read, FaultCall::Write,
                                    FaultCall::Fsync, FaultCall::Rename, FaultCall::Close, FaultCall::Attribute};
    setUp();
    dos::ClearFaults();
    ASSERT_EQ(op(), dos::kOk) << "the run without faults";
    unsigned counts[dos::kFaultCallKinds];
    for (const FaultCall kind : kKinds) counts[static_cast<int>(kind)] = dos::FaultCallCount(kind);
    for (const FaultCall kind : kKinds) {
        for (unsigned n = 1; n <= counts[static_cast<int>(kind)]; ++n) {
            SCOPED_TRACE("call kind " + std::to_string(static_cast<int>(kind)) + " number " + std::to_string(n));
            setUp();
            dos::ClearFaults();
            dos::InjectFault(kind, n, kind == FaultCall::Write ? dos::kDiskFull : dos::kGeneralFailure);
            const uint16_t result = op();
            check(result);
        }
    }
    dos::ClearFaults();
}

// The names in a host directory, sorted (hidden temporaries included).
inline std::vector<std::string> HostNamesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A small tmpfs mounted at dir (made when missing), unmounted at the end.
// Mounting needs CAP_SYS_ADMIN; tests skip when it fails.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const std::string& dir, const char* size = "size=64k") : dir_(dir) {
        std::filesystem::create_directories(dir_);
        if (mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size) == 0)
            mounted_ = true;
        else
            error_ = errno;
    }
    ~SmallFileSystem() {
        if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    int error() const { return error_; }

private:
    std::string dir_;
    bool mounted_ = false;
    int error_ = 0;
};

}  // namespace quillery::test
