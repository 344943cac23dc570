// The Long layout's reread of a directory of 635 macros with descriptions,
// in a directory whose host name is in lower case, beside a floor that reads
// the directory, stats each entry and opens each file the list keeps (the
// Long layout holds 450 entries) to read its first 512 bytes, as the reread
// must at the least.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/dir_list.h"
#include "dos/dos.h"
#include "support/macro_builder.h"

namespace {

constexpr int kMacros = 635;

struct Directory {
    std::filesystem::path root;
    std::vector<std::string> files;  // the names of the files the Long list keeps
    Directory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillery-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        std::filesystem::create_directories(root / "macros");
        for (int i = 0; i < kMacros; ++i) {
            quillery::test::MacroBuilder b;
            b.descriptions = {"Description of macro number " + std::to_string(i)};
            b.body = quillery::test::Text("Hello, world\n");
            std::string name = "M";
            name += std::to_string(i) + ".WPM";
            const std::string path = (root / "macros" / name).string();
            quillery::test::WriteMacro(path, b.Build());
        }
        setenv("QUILLERY_DRIVES", ("C=" + root.string()).c_str(), 1);
        quillery::dos::InitDrives();
        quillery::MacroDirList list;
        Configure(list);
        list.Refresh();
        for (uint16_t i = 1; i <= list.EntryCount(); ++i)
            if (!list.EntryAt(i).IsDirectory()) files.push_back(list.EntryAt(i).name);
    }
    static void Configure(quillery::MacroDirList& list) {
        // "Too many files" is expected: 635 macros, 450 places.
        list.SetErrorProc([](uint16_t n, std::string_view) {
            if (n != quillery::kErrTooManyFiles) std::abort();
        });
        list.SetDisplayMode(quillery::DisplayMode::Long);
        list.SetSortOrder(quillery::SortOrder::Description);
        list.SetFilter(quillery::MacroFilter);
        list.SetDirectoryMask("C:\\macros\\*.*", 0x3F);
    }
    ~Directory() { std::filesystem::remove_all(root); }
};

Directory& TheDirectory() {
    static Directory d;
    return d;
}

// readdir, an fstatat per entry, and for each kept file openat, one
// 512-byte pread and close.
void BM_FloorOpenAndRead(benchmark::State& state) {
    const Directory& d = TheDirectory();
    const std::string dirPath = (d.root / "macros").string();
    for (auto _ : state) {
        DIR* dir = opendir(dirPath.c_str());
        if (!dir) std::abort();
        size_t entries = 0;
        struct stat st;
        while (const dirent* e = readdir(dir))
            if (fstatat(dirfd(dir), e->d_name, &st, 0) == 0) ++entries;
        size_t read = 0;
        for (const std::string& name : d.files) {
            const int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_CLOEXEC);
            unsigned char block[512];
            if (fd < 0 || pread(fd, block, sizeof block, 0) <= 0) std::abort();
            close(fd);
            ++read;
        }
        closedir(dir);
        benchmark::DoNotOptimize(entries + read);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.files.size()));
}

void BM_LongLayoutReread(benchmark::State& state) {
    const Directory& d = TheDirectory();
    quillery::MacroDirList list;
    Directory::Configure(list);
    for (auto _ : state) {
        list.RequestReread();
        list.Refresh();
        if (list.EntryCount() != d.files.size() + 2) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.files.size()));
}

// The same reread without descriptions: what the directory searches cost.
void BM_ShortLayoutReread(benchmark::State& state) {
    TheDirectory();
    quillery::MacroDirList list;
    Directory::Configure(list);
    list.SetDisplayMode(quillery::DisplayMode::Short);
    for (auto _ : state) {
        list.RequestReread();
        list.Refresh();
        if (list.EntryCount() != list.Capacity()) std::abort();
    }
    state.SetItemsProcessed(state.iterations() * kMacros);
}

BENCHMARK(BM_FloorOpenAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShortLayoutReread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongLayoutReread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
