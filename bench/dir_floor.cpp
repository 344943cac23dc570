// The least a Long directory listing must do, as one process: read the
// directory, an fstatat only where the entry's type does not decide (a link
// or a file system that gives no type) and for each directory, and for each
// macro the list keeps an openat, an fstat, one 512-byte pread and a close;
// then sort and print a line each.
// Usage: dir_floor DIR [KEPT]  (KEPT, default 450: how many macros are read)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    struct stat st;
    std::string text;
};

bool IsMacroName(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return ext == "WPM" || ext == "DRM" || ext == "EDM" || ext == "SHM" || ext == "PLM";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dir_floor DIR [KEPT]\n");
        return 2;
    }
    const long kept = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 450;
    DIR* dir = opendir(argv[1]);
    if (!dir) return 1;
    const int dfd = dirfd(dir);
    std::vector<Entry> entries;
    while (const dirent* d = readdir(dir)) {
        Entry e{d->d_name, {}, {}};
        if (e.name == "." || e.name == "..") continue;
        const bool plainFile = d->d_type == DT_REG;
        if (plainFile && !IsMacroName(e.name)) continue;  // neither listed nor read
        if (!plainFile && (fstatat(dfd, d->d_name, &e.st, 0) != 0 ||
                           (!S_ISDIR(e.st.st_mode) && !(S_ISREG(e.st.st_mode) && IsMacroName(e.name)))))
            continue;
        if (plainFile) e.st.st_mode = S_IFREG;
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    long read = 0;
    for (Entry& e : entries) {
        if (read == kept || !S_ISREG(e.st.st_mode) || !IsMacroName(e.name)) continue;
        ++read;
        const int fd = openat(dfd, e.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 || fstat(fd, &e.st) != 0) continue;
        char block[512];
        const ssize_t got = pread(fd, block, sizeof block, 0);
        close(fd);
        // The description of a one-packet macro lies at 56; the floor takes
        // its 40 bytes without walking the index.
        if (got > 56) e.text.assign(block + 56, static_cast<size_t>(std::min<ssize_t>(got - 56, 40)));
    }
    closedir(dir);
    for (const Entry& e : entries)
        std::printf("%-41.41s %-12s %10lld %lld\n", e.text.c_str(), e.name.c_str(),
                    static_cast<long long>(e.st.st_size), static_cast<long long>(e.st.st_mtime));
    return 0;
}
