// The Long layout's reread of a directory of 635 macros with descriptions,
// beside a floor that only opens each file the list keeps (the Long layout
// holds 450 entries) and reads the prefix, the index records and the
// description bytes, as the reread must at the least.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
    std::vector<std::string> files;  // the host paths of the files the Long list keeps
    Directory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillery-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        std::filesystem::create_directories(root / "MACROS");
        for (int i = 0; i < kMacros; ++i) {
            quillery::test::MacroBuilder b;
            b.descriptions = {"Description of macro number " + std::to_string(i)};
            b.body = quillery::test::Text("Hello, world\n");
            std::string name = "M";
            name += std::to_string(i) + ".WPM";
            const std::string path = (root / "MACROS" / name).string();
            quillery::test::WriteMacro(path, b.Build());
        }
        setenv("QUILLERY_DRIVES", ("C=" + root.string()).c_str(), 1);
        quillery::dos::InitDrives();
        quillery::MacroDirList list;
        Configure(list);
        list.Refresh();
        for (uint16_t i = 1; i <= list.EntryCount(); ++i)
            if (!list.EntryAt(i).IsDirectory()) files.push_back((root / "MACROS" / list.EntryAt(i).name).string());
    }
    static void Configure(quillery::MacroDirList& list) {
        // "Too many files" is expected: 635 macros, 450 places.
        list.SetErrorProc([](uint16_t n, std::string_view) {
            if (n != quillery::kErrTooManyFiles) std::abort();
        });
        list.SetDisplayMode(quillery::DisplayMode::Long);
        list.SetSortOrder(quillery::SortOrder::Description);
        list.SetFilter(quillery::MacroFilter);
        list.SetDirectoryMask("C:\\MACROS\\*.*", 0x3F);
    }
    ~Directory() { std::filesystem::remove_all(root); }
};

Directory& TheDirectory() {
    static Directory d;
    return d;
}

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

// Prefix, the index block's records one by one, the description bytes.
void BM_FloorOpenAndRead(benchmark::State& state) {
    const Directory& d = TheDirectory();
    for (auto _ : state) {
        size_t described = 0;
        for (const std::string& path : d.files) {
            const int fd = open(path.c_str(), O_RDONLY);
            unsigned char prefix[16], record[10], text[40];
            if (fd < 0 || read(fd, prefix, 16) != 16) std::abort();
            if (read(fd, record, 10) != 10) std::abort();
            const uint16_t entries = U16(record + 2);
            for (uint16_t e = 1; e < entries; ++e) {
                if (read(fd, record, 10) != 10) std::abort();
                if (U16(record) != 1) continue;
                const uint32_t length = U32(record + 2);
                const size_t want = length > 41 ? 40 : (length > 0 ? length - 1 : 0);
                if (pread(fd, text, want, U32(record + 6)) < 0) std::abort();
                described += want;
            }
            close(fd);
        }
        benchmark::DoNotOptimize(described);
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
