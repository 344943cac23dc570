// The least listing files into a folder must do, as one process: for each
// input, read it whole, then write a file of the same size into OUTDIR the
// way a user's file is written (a temporary beside the target, fsync,
// rename over the target NAME.LST).
// Usage: write_floor OUTDIR INPUT...
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool ReadWhole(const char* path, std::vector<char>& bytes) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    char block[65536];
    ssize_t got = 0;
    while ((got = read(fd, block, sizeof block)) > 0) bytes.insert(bytes.end(), block, block + got);
    close(fd);
    return got == 0;
}

std::string TargetName(const std::string& input) {
    const size_t slash = input.rfind('/');
    std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return name + ".LST";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: write_floor OUTDIR INPUT...\n");
        return 2;
    }
    const std::string out = argv[1];
    std::vector<char> bytes;
    for (int i = 2; i < argc; ++i) {
        if (!ReadWhole(argv[i], bytes)) return 1;
        const std::string target = out + "/" + TargetName(argv[i]);
        const std::string temporary = target + ".tmp";
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return 1;
        const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (!written || fsync(fd) != 0 || close(fd) != 0 || rename(temporary.c_str(), target.c_str()) != 0)
            return 1;
    }
    return 0;
}
