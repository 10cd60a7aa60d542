// The path's trace on the map: the long path from Tokyo to San Francisco
// (31,700 km, over the map's edge) in cells and in the 640 layout's pixels,
// a path exactly over a pole (the halving runs to its end there), and the
// batch run's GeoJSON answer of both paths.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "disk/disk.hpp"
#include "display/display.hpp"
#include "platform/dos.hpp"
#include "shell/shell.hpp"
#include "world/map_cells.hpp"
#include "world/path_trace.hpp"

namespace {

using namespace vespra;

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

// The bundled latitude table, as start-up reads it.
const LatitudeRows& BundledLatitudes() {
    static const bool loaded = [] {
        ResetRecords();
        dos::MapDrive('A', (SourceDir / "data").string());
        SetDiskAnswers("A", ColourDiskAnswer());
        LoadLatitudeTable();
        return true;
    }();
    (void)loaded;
    return LatitudeTable();
}

void BM_TraceLongPathCells(benchmark::State& state) {
    const LatitudeRows& rows = BundledLatitudes();
    std::size_t cells = 0;
    for (auto _ : state) {
        const std::vector<CellRun> runs = PathTraceCells({35.7, 139.7}, {37.8, -122.4}, PathWay::Long, 40, rows);
        cells = 0;
        for (const CellRun& r : runs) cells += r.size();
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_TraceLongPathCells);

void BM_TraceLongPathPixels(benchmark::State& state) {
    const LatitudeRows& rows = BundledLatitudes();
    std::size_t pixels = 0;
    for (auto _ : state) {
        const std::vector<PixelRun> runs = PathTracePixels({35.7, 139.7}, {37.8, -122.4}, PathWay::Long, 40, rows);
        pixels = 0;
        for (const PixelRun& r : runs) pixels += r.size();
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_TraceLongPathPixels);

void BM_TracePathOverThePole(benchmark::State& state) {
    const LatitudeRows& rows = BundledLatitudes();
    for (auto _ : state) {
        const std::vector<CellRun> runs = PathTraceCells({60, 10}, {60, -170}, PathWay::Short, 0, rows);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_TracePathOverThePole);

// Both paths at 100 km as GeoJSON through the batch run: 400 points.
void BM_PathPointsGeoJson(benchmark::State& state) {
    const std::vector<std::string> words{"--format", "geojson", "path-points", "35.7N,139.7E", "37.8N,122.4W"};
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out, err;
        benchmark::DoNotOptimize(batch::RunBatch(words, in, out, err));
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_PathPointsGeoJson);

}  // namespace
