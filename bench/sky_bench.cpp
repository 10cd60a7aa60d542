// The sky of the minute: the sun of an instant, and the twilight band of
// every cell of the map (212 x 155) and of every pixel of a full-screen
// window (1920 x 1080), the cost a minute's redrawing of the bands would add.
#include <benchmark/benchmark.h>

#include <vector>

#include "sky/sun_position.hpp"
#include "sky/twilight.hpp"
#include "world/map_cells.hpp"

namespace {

using namespace vespra;

constexpr double JuneSolstice2024 = 1718916660.0;

void BM_SunAt(benchmark::State& state) {
    double when = JuneSolstice2024;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sky::SunAt(when));
        when += 60;
    }
}
BENCHMARK(BM_SunAt);

// Rows evenly spaced from 89.5N to 89.5S, like the bundled table.
LatitudeRows EvenRows() {
    LatitudeRows rows;
    for (int r = 1; r <= MapRows; ++r) rows[r] = 89.5 - 179.0 * (r - 1) / (MapRows - 1);
    return rows;
}

void BM_SkyBandsMap(benchmark::State& state) {
    const LatitudeRows rows = EvenRows();
    const sky::SunPosition sun = *sky::SunAt(JuneSolstice2024);
    for (auto _ : state) benchmark::DoNotOptimize(sky::SkyBands(sun, 57, rows));
    state.counters["cells"] = MapColumns * MapRows;
}
BENCHMARK(BM_SkyBandsMap)->Unit(benchmark::kMicrosecond);

// A window of 1920 x 1080 pixels over the whole globe, a latitude a row and a
// longitude a column; the sun worked out each time too, as each minute would.
void BM_SkyBandsFullWindow(benchmark::State& state) {
    constexpr int width = 1920, height = 1080;
    std::vector<double> latitudes(height), longitudes(width);
    for (int y = 0; y < height; ++y) latitudes[static_cast<std::size_t>(y)] = 90.0 - 180.0 * (y + 0.5) / height;
    for (int x = 0; x < width; ++x) longitudes[static_cast<std::size_t>(x)] = -180.0 + 360.0 * (x + 0.5) / width;
    double when = JuneSolstice2024;
    for (auto _ : state) {
        const sky::SunPosition sun = *sky::SunAt(when);
        benchmark::DoNotOptimize(sky::SkyBandsAt(sun, latitudes, longitudes));
        when += 60;
    }
    state.counters["pixels"] = width * height;
}
BENCHMARK(BM_SkyBandsFullWindow)->Unit(benchmark::kMillisecond);

}  // namespace
