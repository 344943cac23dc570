// Times two commands in turn, RUNS pairs after one warm-up pair, and prints
// the median of each and the median of the ratios pair by pair (first over
// second) with the ratios' spread (the 25th to the 75th percentile). Running
// them in turn lets a change in the machine's load weigh on both alike.
//
// Usage: pair_time [--cpu] [--before CMD] RUNS FIRST... -- SECOND...
//   --cpu         compare user + system time of the child instead of wall time
//   --before CMD  run CMD through sh before each timed run, untimed
// Prints one line: "A_MS B_MS RATIO P25 P75" (milliseconds, ratio first/second).
// The commands' output goes to /dev/null; their status is not checked.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Seconds(const struct timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

double Now() {
    struct timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// Runs argv with its output discarded; returns seconds of wall or CPU time.
double Run(std::vector<char*>& argv, bool cpu) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = Now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "pair_time: cannot run %s\n", argv[0]);
        std::exit(2);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double wall = Now() - start;
    posix_spawn_file_actions_destroy(&actions);
    return cpu ? Seconds(usage.ru_utime) + Seconds(usage.ru_stime) : wall;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const double at = p * static_cast<double>(values.size() - 1);
    const size_t low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

}  // namespace

int main(int argc, char** argv) {
    bool cpu = false;
    const char* before = nullptr;
    int at = 1;
    for (; at < argc; ++at) {
        if (std::strcmp(argv[at], "--cpu") == 0)
            cpu = true;
        else if (std::strcmp(argv[at], "--before") == 0 && at + 1 < argc)
            before = argv[++at];
        else
            break;
    }
    if (at >= argc) {
        std::fprintf(stderr, "usage: pair_time [--cpu] [--before CMD] RUNS FIRST... -- SECOND...\n");
        return 2;
    }
    const int runs = std::atoi(argv[at++]);
    std::vector<char*> first, second;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) first.push_back(argv[at]);
    for (++at; at < argc; ++at) second.push_back(argv[at]);
    if (runs < 1 || first.empty() || second.empty()) {
        std::fprintf(stderr, "pair_time: RUNS and both commands are needed\n");
        return 2;
    }
    first.push_back(nullptr);
    second.push_back(nullptr);
    const auto prepare = [&] {
        if (before && std::system(before) != 0) {
            std::fprintf(stderr, "pair_time: %s failed\n", before);
            std::exit(2);
        }
    };
    std::vector<double> a, b, ratios;
    for (int i = -1; i < runs; ++i) {  // the first pair warms the caches and is not counted
        prepare();
        const double ta = Run(first, cpu);
        prepare();
        const double tb = Run(second, cpu);
        if (i < 0) continue;
        a.push_back(ta);
        b.push_back(tb);
        ratios.push_back(tb > 0 ? ta / tb : 0);
    }
    std::printf("%.3f %.3f %.2f %.2f %.2f\n", Percentile(a, 0.5) * 1e3, Percentile(b, 0.5) * 1e3,
                Percentile(ratios, 0.5), Percentile(ratios, 0.25), Percentile(ratios, 0.75));
    return 0;
}
