// Writes COUNT macros of about SIZE bytes into DIR as M0000.WPM, M0001.WPM ...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_macro.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_bench_macros DIR COUNT SIZE\n");
        return 2;
    }
    const std::string dir = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    const size_t size = static_cast<size_t>(std::strtol(argv[3], nullptr, 10));
    // The contents are built once, so the files are identical and differ only in name.
    const std::string bytes = quillery::bench::BenchMacro(size, "A benchmark macro");
    for (long i = 0; i < count; ++i) {
        char name[32];
        // The slash joins the name to DIR, and the number is padded to at least four digits: 7
        // gives /M0007.WPM, 10000 gives /M10000.WPM.
        std::snprintf(name, sizeof name, "/M%04ld.WPM", i);
        quillery::test::WriteMacro(dir + name, bytes);
    }
    return 0;
}
