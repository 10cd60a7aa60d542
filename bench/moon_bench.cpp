// The moon: one position, one altitude at a place, a UTC day's rise and set,
// and a day's shared windows of two places.
#include <benchmark/benchmark.h>

#include "sky/moon.hpp"

namespace {

constexpr double Day = 1798761600;  // 2027-01-01

void BM_MoonAt(benchmark::State& state) {
    double t = Day;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vespra::sky::MoonAt(t));
        t += 61;
    }
}
BENCHMARK(BM_MoonAt);

void BM_MoonSkyAt(benchmark::State& state) {
    double t = Day;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vespra::sky::MoonSkyAt(t, 51.5, 0));
        t += 61;
    }
}
BENCHMARK(BM_MoonSkyAt);

void BM_MoonRiseSetOn(benchmark::State& state) {
    double day = Day;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vespra::sky::MoonRiseSetOn(day, 51.5, 0));
        day += 86400;
    }
}
BENCHMARK(BM_MoonRiseSetOn)->Unit(benchmark::kMicrosecond);

void BM_MutualMoonWindows(benchmark::State& state) {
    double day = Day;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vespra::sky::MutualMoonWindows(day, 86400, 51.5, 0, 41.7, -72.7));
        day += 86400;
    }
}
BENCHMARK(BM_MutualMoonWindows)->Unit(benchmark::kMicrosecond);

}  // namespace
