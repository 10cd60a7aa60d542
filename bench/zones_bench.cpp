// The zone table's look-up: the bundled table read once, then the zone of
// points spread over the globe (most at sea or in large zones, a walk down
// the whole tree) and of points along borders and coasts, where the walk
// ends in a picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "zones/zones.hpp"

namespace {

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

const vespra::ZoneTable& Table() {
    static const vespra::ZoneTableRead read = [] {
        std::ifstream file(SourceDir / "data" / "ZONES.DAT", std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return vespra::ReadZoneTable(bytes.str());
    }();
    if (!read.table) std::abort();
    return *read.table;
}

struct Point {
    double latitude, longitude;
};

std::vector<Point> SpreadPoints() {
    std::vector<Point> points;
    std::uint32_t x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1664525u + 1013904223u;
        const double u = (x >> 8) / 16777216.0;
        x = x * 1664525u + 1013904223u;
        const double v = (x >> 8) / 16777216.0;
        points.push_back({u * 180 - 90, v * 360 - 180});
    }
    return points;
}

void BM_ZoneOfSpreadPoints(benchmark::State& state) {
    const auto& table = Table();
    const auto points = SpreadPoints();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i++ & 4095];
        benchmark::DoNotOptimize(vespra::LookUpZone(table, p.latitude, p.longitude));
    }
}
BENCHMARK(BM_ZoneOfSpreadPoints);

void BM_ZoneOfBorderPoints(benchmark::State& state) {
    const auto& table = Table();
    const Point points[] = {{-28.1681, 153.5364}, {-28.1763, 153.5417}, {42.0476, -8.6446},   {42.0282, -8.6426},
                            {41.5934, -87.3464},  {-4.32758, 15.31357}, {41.90268, 12.45414}, {-43.9535, -176.5597}};
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i++ & 7];
        benchmark::DoNotOptimize(vespra::LookUpZone(table, p.latitude, p.longitude));
    }
}
BENCHMARK(BM_ZoneOfBorderPoints);

void BM_ReadZoneTable(benchmark::State& state) {
    std::ifstream file(SourceDir / "data" / "ZONES.DAT", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string all = bytes.str();
    for (auto _ : state) benchmark::DoNotOptimize(vespra::ReadZoneTable(all));
}
BENCHMARK(BM_ReadZoneTable)->Unit(benchmark::kMillisecond);

}  // namespace
