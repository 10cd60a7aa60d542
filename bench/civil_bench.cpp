// Civil time: one zone's local time at an instant, as the live display asks
// for each mark every second (the zone's file read and checked once), the
// day's local start, and the first look-up of a run, which lists the
// database and reads and checks the zone's file.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "civil/civil.hpp"

namespace {

void BM_CivilTimeAt(benchmark::State& state) {
    const char* zones[] = {"America/New_York", "Australia/Sydney", "Asia/Kathmandu"};
    std::int64_t t = 1705320000;
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vespra::civil::CivilTimeAt(zones[k], t));
        k = (k + 1) % 3;
        t += 1;
    }
}
BENCHMARK(BM_CivilTimeAt);

void BM_LocalMidnight(benchmark::State& state) {
    std::int64_t t = 1705320000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vespra::civil::LocalMidnight("Pacific/Chatham", t));
        t += 3600;
    }
}
BENCHMARK(BM_LocalMidnight);

}  // namespace
