// Listing throughput of a 64 KB macro in DOS Text and WP Doc (bytes of macro
// per second), and the cost of reading one description.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_macro.h"
#include "dos/dos.h"
#include "settings/config_record.h"
#include "listing/destinations.h"
#include "listing/list_run.h"
#include "macro/description.h"

namespace {

using namespace quillery;

// A macro file of the given size in a temporary directory, by DOS path.
std::string MacroFileOf(size_t size) {
    static const std::string dir = [] {
        // An 8.3 name: the figures are of reading, not of resolving a short alias.
        std::string pattern = (std::filesystem::temp_directory_path() / "QBXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dos::InitDrives();
        return pattern;
    }();
    const std::string host = dir + "/M" + std::to_string(size) + ".WPM";
    test::WriteMacro(host, bench::BenchMacro(size, "A benchmark macro"));
    std::string dosPath;
    if (dos::FromHostPath(host, dosPath) != dos::kOk) std::abort();
    return dosPath;
}

void ListMacro(benchmark::State& state, OutputMode mode, bool crossReference) {
    ListJob job;
    job.InputFileName = MacroFileOf(65000);
    job.runDate = "Sunday, December  5, 1993  9:05 am";
    job.settings.outputMode = mode;
    job.settings.crossReference = crossReference;
    ListRunUi ui;
    size_t listed = 0;
    for (auto _ : state) {
        CountingDestination sink;
        job.redirect = &sink;
        if (!ListRun(job, ui).Printed()) state.SkipWithError("listing failed");
        listed += sink.bytes;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 65000);
    state.counters["listing_bytes"] = benchmark::Counter(static_cast<double>(listed), benchmark::Counter::kIsRate);
}

void BM_ListDosText(benchmark::State& state) { ListMacro(state, OutputMode::DosText, false); }
void BM_ListWpDoc(benchmark::State& state) { ListMacro(state, OutputMode::WPDoc, false); }
void BM_ListDosTextWithXref(benchmark::State& state) { ListMacro(state, OutputMode::DosText, true); }

void BM_ReadDescription(benchmark::State& state) {
    const std::string path = MacroFileOf(8000);
    for (auto _ : state) benchmark::DoNotOptimize(ReadDescription(path));
}

BENCHMARK(BM_ListDosText);
BENCHMARK(BM_ListWpDoc);
BENCHMARK(BM_ListDosTextWithXref);
BENCHMARK(BM_ReadDescription);

}  // namespace

BENCHMARK_MAIN();
