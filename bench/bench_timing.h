// Timing helpers shared by the native benchmarks: the median of several runs with the fastest
// beside it (on a shared, loaded machine the fastest run is the closer view of the code's own
// cost), and a step that must succeed for the figures to mean anything.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kermela::bench {

struct Timing {
    double median;
    double best;
};

inline Timing time_runs(int runs, const std::function<void()>& body) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

// "median ms (fastest ms)".
inline std::string millis(Timing t) {
    char text[64];
    std::snprintf(text, sizeof text, "%8.2f ms (fastest %6.2f)", t.median * 1e3, t.best * 1e3);
    return text;
}

inline void must(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "benchmark step failed: %s\n", what.c_str());
        std::exit(1);
    }
}

}  // namespace kermela::bench
