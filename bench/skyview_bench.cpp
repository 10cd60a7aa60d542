// The whole window's picture: the per-minute repaint (the map's raster kept,
// the twilights shaded pixel by pixel, the terminator, the sun, the moon, the
// paths and the panel) and the repaint after a resize (the raster made anew
// from the vector map first), at 1920 x 1080 and 3840 x 2160.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "skyview/skyview.hpp"

namespace {

using namespace vespra;

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

Atlas BundledAtlas() {
    std::string error;
    std::optional<Atlas> atlas = LoadAtlasFile((SourceDir / "data" / "WORLD.VEC").string(), error);
    return atlas ? *atlas : Atlas{};
}

std::vector<SceneLine> TwentyLines(int columns) {
    std::vector<SceneLine> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back({std::string(static_cast<std::size_t>(columns), static_cast<char>('A' + i)), i == 0});
    return lines;
}

SkyScene Scene() {
    SkyScene scene;
    scene.unixSeconds = 1798230600;  // 21 December 2026, 20:30 GMT
    scene.marks = {{1, 41.7, -72.7}, {2, 35.7, 139.7}, {3, -33.9, 151.2}};
    scene.paths.push_back({GreatCirclePoints(41.7, -72.7, 35.7, 139.7, 0.5, PathWay::Short), false});
    scene.paths.push_back({GreatCirclePoints(41.7, -72.7, 35.7, 139.7, 0.5, PathWay::Long), true});
    scene.lines = TwentyLines;
    return scene;
}

void BM_SkyRepaint(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::vector<canvas::Rgb> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const canvas::Target target{width, height, pixels.data(), width};
    SetSkyAtlas(BundledAtlas(), "");
    const SkyScene scene = Scene();
    PaintSky(target, scene);  // the raster for this size
    for (auto _ : state) {
        PaintSky(target, scene);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SkyRepaint)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void BM_SkyResize(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::vector<canvas::Rgb> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const canvas::Target target{width, height, pixels.data(), width};
    SetSkyAtlas(BundledAtlas(), "");
    SkyScene scene = Scene();
    int turn = 0;
    for (auto _ : state) {
        // A new centre each time: the raster is made again, as after a resize.
        scene.centreLongitude = (turn++ % 2) * 10.0;
        PaintSky(target, scene);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetSkyAtlas(std::nullopt, "");
}
BENCHMARK(BM_SkyResize)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
