// Drawing the 640-layout display: the full redraw (clear, strips, map restored
// from the map image, equator) and the display with a day-night curve, each
// against a copy of the frame in the same run; the copy alone; plotting the
// map from the map table, the clear and strips alone, and text a glyph at a
// time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "disk/disk.hpp"
#include "display/display.hpp"
#include "platform/dos.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "shell/shell.hpp"
#include "sun/sun.hpp"

namespace {

using namespace vespra;

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

// The 640 layout with the bundled map table and the default colours, as
// start-up leaves it; the map image is taken by the first plot.
void SetUpWideScreen() {
    ResetRecords();
    kit::ResetForTest(0x0220);
    ReadScreenLayout();
    const std::array<kit::Colour, 13> colours{13, 12, 14, 15, 15, 12, 2, 12, 11, 7, 15, 12, 2};  // MapLow..WindowBack
    for (int role = 1; role <= static_cast<int>(colours.size()); ++role)
        SetColour(static_cast<ColourRole>(role), colours[static_cast<std::size_t>(role - 1)]);
    CreateDisplayWindows();
    kit::SelectWindow(*ScreenWindow());
    dos::MapDrive('A', (SourceDir / "data").string());
    SetDiskAnswers("A", ColourDiskAnswer());
    ReserveMapImage();
    LoadMapTable();
}

// The curve of March 15, turned a little, as LOAD leaves it.
void LoadBundledCurve() {
    int ioResult = 0;
    ReadCurveFile(DataDiskFile("CURV0315.DXS"), ioResult);
    CurveStateRecord curve = CurveState();
    curve.loaded = ioResult == dos::IoOk;
    curve.fileDate = 74;
    curve.enteredDate = 74;
    curve.shiftColumns = 13;
    SetCurveState(curve);
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Times `draw` by hand, and a copy of the whole frame beside it in every
// iteration: "x_memcpy" is how many such copies one draw costs, both timed in
// the same run on the same machine, so the ratio holds however loaded it is.
template <typename Draw>
void TimeAgainstFrameCopy(benchmark::State& state, Draw draw) {
    const std::vector<std::uint8_t>& frame = kit::Screen().pixels;
    std::vector<std::uint8_t> copy(frame.size());
    double drawTime = 0, memcpyTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        draw();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        std::memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        drawTime += Seconds(t0, t1);
        memcpyTime += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["x_memcpy"] = memcpyTime > 0 ? drawTime / memcpyTime : 0;
    state.counters["memcpy_us"] = benchmark::Counter(memcpyTime * 1e6 / static_cast<double>(state.iterations()));
}

// The full redraw.
void BM_DisplayRedraw(benchmark::State& state) {
    SetUpWideScreen();
    TimeAgainstFrameCopy(state, [] { DrawMap(); });
}
BENCHMARK(BM_DisplayRedraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The display with the curve redrawn over it, as a line (0) and with night
// shading (1).
void BM_DisplayWithCurve(benchmark::State& state) {
    SetUpWideScreen();
    LoadBundledCurve();
    const bool nightInvert = state.range(0) != 0;
    TimeAgainstFrameCopy(state, [nightInvert] {
        DrawMap();
        DrawCurve(0, nightInvert);
    });
}
BENCHMARK(BM_DisplayWithCurve)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The live display's full redraw in the 640 layout, the curve's night
// shading and three marks on it, as the dashboard draws it (its paths on the
// map and its strip below the screen) and plain, in turns in the same run:
// "x_plain" is how many plain redraws one dashboard redraw costs.
void BM_DashboardRedraw(benchmark::State& state) {
    kit::ReserveRowsBelow(DashboardRows(true));
    SetUpWideScreen();
    LoadLatitudeTable();
    LoadBundledCurve();
    StoreSlot(1, 41.7, -72.7, "W1AW USA");
    StoreSlot(2, 35.7, 139.7, "JA1XYZ Japan");
    StoreSlot(3, -33.9, 151.2, "VK2ABC Australia");
    double plainTime = 0, dashboardTime = 0;
    for (auto _ : state) {
        SetDisplayExtras({});
        const auto t0 = Clock::now();
        DrawWholeDisplay();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        StartDashboard(DashboardOptions{});
        const auto t2 = Clock::now();
        DrawWholeDisplay();
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        plainTime += Seconds(t0, t1);
        dashboardTime += Seconds(t2, t3);
        state.SetIterationTime(Seconds(t2, t3));
    }
    state.counters["plain_us"] = benchmark::Counter(plainTime * 1e6 / static_cast<double>(state.iterations()));
    state.counters["x_plain"] = plainTime > 0 ? dashboardTime / plainTime : 0;
    SetDisplayExtras({});
    kit::ReserveRowsBelow(0);
}
BENCHMARK(BM_DashboardRedraw)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A copy of the 640-layout frame (224,000 bytes) alone, the yardstick of the
// redraws above.
void BM_FrameMemcpy(benchmark::State& state) {
    SetUpWideScreen();
    const std::vector<std::uint8_t>& frame = kit::Screen().pixels;
    std::vector<std::uint8_t> copy(frame.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

// Plotting the map from the map table, with the clear and strips before it.
void BM_PlotMap(benchmark::State& state) {
    SetUpWideScreen();
    DoWithoutMapImage();
    for (auto _ : state) {
        PlotMap();
        benchmark::DoNotOptimize(kit::Screen().version);
    }
}
BENCHMARK(BM_PlotMap)->Unit(benchmark::kMicrosecond);

// What both the redraw and the plot spend on the cleared screen and the strips.
void BM_ClearAndStrips(benchmark::State& state) {
    SetUpWideScreen();
    for (auto _ : state) {
        ClearAndStrips();
        benchmark::DoNotOptimize(kit::Screen().version);
    }
}
BENCHMARK(BM_ClearAndStrips)->Unit(benchmark::kMicrosecond);

// Text in a window of the screen, 64 glyphs a call, alternately in two colour
// pairs so that every call changes its pixels; "per_glyph" is the time of one.
void BM_DrawGlyph(benchmark::State& state) {
    SetUpWideScreen();
    kit::Window w;
    kit::CreateWindow(w);
    kit::MoveWindow(20, 30);
    kit::SetWindowSize(600, 20);
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    std::string text;
    for (int i = 0; i < 64; ++i) text.push_back(static_cast<char>('!' + i));
    bool odd = false;
    for (auto _ : state) {
        kit::PenColour(odd ? 15 : 14);
        kit::BackColour(odd ? 1 : 2);
        odd = !odd;
        kit::MoveTo(40, 3);
        kit::DrawText(text);
        benchmark::DoNotOptimize(kit::Screen().version);
    }
    state.counters["per_glyph"] = benchmark::Counter(
        static_cast<double>(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawGlyph);

}  // namespace
