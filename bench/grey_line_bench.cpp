// The grey line: the three marks' pairs over the next 48 hours, as a live
// screen would ask for them when the minute turns, and one GMT day's windows
// of a pair, as the batch request answers it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "sky/grey_line.hpp"

namespace {

using vespra::sky::GreyPlace;
using vespra::sky::TwilightEdge;

void BM_MarkPairsNext48Hours(benchmark::State& state) {
    const std::array<GreyPlace, 3> marks{GreyPlace{51.5, -0.13}, GreyPlace{40.7, -74.0}, GreyPlace{-33.9, 151.2}};
    std::int64_t t = 1782000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vespra::sky::MarkPairsGreyLine(marks, t, TwilightEdge::Civil));
        t += 60;
    }
}
BENCHMARK(BM_MarkPairsNext48Hours)->Unit(benchmark::kMicrosecond);

void BM_PairOnADay(benchmark::State& state) {
    std::int64_t day = 1782000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vespra::sky::MutualGreyLineOnDay({51.5, -0.13}, {40.7, -74.0}, day, TwilightEdge::Astronomical));
        day += 86400;
    }
}
BENCHMARK(BM_PairOnADay)->Unit(benchmark::kMicrosecond);

}  // namespace
