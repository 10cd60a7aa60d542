// The map redraw from the saved image against plotting the map pixel by
// pixel, in the 640 layout.
#include <benchmark/benchmark.h>

#include <random>

#include "display/display.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"

namespace {

using namespace vespra;

void SetUpWideScreen() {
    kit::ResetForTest(0x0220);
    kit::GetScreenRect(ScreenRect);
    ScreenWindow = kit::CurrentWindow();
    HiRes = HiResForWidth(ScreenRect.right);
    ColourTable = {0, 13, 12, 14, 15, 15, 12, 2, 12, 11, 7, 15, 12, 2};
    CreateDisplayWindows();
    kit::SelectWindow(*ScreenWindow);
    std::mt19937 gen(1);
    for (auto& column : MapTable)
        for (auto& byte : column) byte = static_cast<std::uint8_t>(gen());
}

void BM_DrawMapFromImage(benchmark::State& state) {
    SetUpWideScreen();
    ReserveMapImage();
    PlotMap();
    for (auto _ : state) {
        DrawMap();
        benchmark::DoNotOptimize(kit::Screen().version);
    }
}
BENCHMARK(BM_DrawMapFromImage)->Unit(benchmark::kMicrosecond);

void BM_PlotMap(benchmark::State& state) {
    SetUpWideScreen();
    MapImageReady = false;
    for (auto _ : state) {
        PlotMap();
        benchmark::DoNotOptimize(kit::Screen().version);
    }
}
BENCHMARK(BM_PlotMap)->Unit(benchmark::kMicrosecond);

// What both of the above spend on the cleared screen and the strips.
void BM_ClearAndStrips(benchmark::State& state) {
    SetUpWideScreen();
    for (auto _ : state) {
        ClearAndStrips();
        benchmark::DoNotOptimize(kit::Screen().version);
    }
}
BENCHMARK(BM_ClearAndStrips)->Unit(benchmark::kMicrosecond);

}  // namespace
