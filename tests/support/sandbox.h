// A fresh temporary directory per test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace quillery::test {

class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Host path of a name inside the sandbox.
    std::string Host(const std::string& name) const { return (path_ / name).string(); }
    // Writes bytes to a file inside the sandbox (directories made as needed).
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// The directory of the real WordPerfect files (QUILLERY_REALDATA or the
// shared folder beside the project); empty when absent.
std::string RealDataDir();

}  // namespace quillery::test
