// The vector map's picture: the bundled WORLD.VEC read once, then drawn at
// the size of a full-HD and of a 4K window's map (2:1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "atlas/atlas.hpp"

namespace {

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

const vespra::Atlas& BundledAtlas() {
    static const std::optional<vespra::Atlas> atlas = [] {
        std::string error;
        return vespra::LoadAtlasFile((SourceDir / "data" / "WORLD.VEC").string(), error);
    }();
    if (!atlas) std::abort();
    return *atlas;
}

void BM_AtlasRaster(benchmark::State& state) {
    const vespra::Atlas& atlas = BundledAtlas();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        vespra::MapRaster raster = vespra::RasterAtlas(atlas, width, height, 10.0);
        benchmark::DoNotOptimize(raster.cells.data());
    }
}
BENCHMARK(BM_AtlasRaster)->Args({1920, 960})->Args({3840, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
