#include "support/sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace quillery::test {

Sandbox::Sandbox() {
    // A name of eight characters is a DOS name of its own. A longer one would be
    // reached through an alias that depends on its neighbours in the temporary
    // folder, which tests running side by side create and remove: a DOS path
    // taken early in a test could name another sandbox, or none, later on.
    std::string pattern = (std::filesystem::temp_directory_path() / "qtXXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

Sandbox::~Sandbox() {
    std::error_code ec;
    // Read-only files and directories made by a test must not stop the cleanup.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void Sandbox::WriteFile(const std::string& name, const std::string& bytes) const {
    const auto target = path_ / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Sandbox::ReadFile(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string RealDataDir() {
    std::string dir;
    if (const char* env = std::getenv("QUILLERY_REALDATA")) dir = env;
#ifdef QUILLERY_REALDATA_DIR
    if (dir.empty()) dir = QUILLERY_REALDATA_DIR;
#endif
    return std::filesystem::is_directory(dir + "/macros") ? dir : std::string();
}

}  // namespace quillery::test
