// The computation behind the MUF report (24 hours of the MUF model) and one
// great-circle path.
#include <benchmark/benchmark.h>

#include "muf/muf.hpp"
#include "path/path.hpp"

namespace {

using namespace vespra;

struct Prediction {
    MonthDay date;
    SolarFigure solar;
    double latT, lonT, latR, lonR;
};

// A path of two control points (London to New York) and one of one
// (Paris to Rome).
constexpr Prediction TwoPoints{{6, 15}, {100}, 51.5, -0.1, 40.7, -74.0};
constexpr Prediction OnePoint{{3, 15}, {50}, 48.9, 2.3, 41.9, 12.5};

void BM_MufReportHours(benchmark::State& state, Prediction p) {
    const PathEnds ends{{p.latT, p.lonT, "TRANSMITTER"}, {p.latR, p.lonR, "RECEIVER"}};
    for (auto _ : state) {
        for (int hour = 0; hour < 24; ++hour) {
            auto muf = MufForHour(ends, p.date, p.solar, hour);
            benchmark::DoNotOptimize(muf);
        }
    }
}
BENCHMARK_CAPTURE(BM_MufReportHours, two_control_points, TwoPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MufReportHours, one_control_point, OnePoint)->Unit(benchmark::kMicrosecond);

void BM_GreatCirclePath(benchmark::State& state) {
    double lat1 = 40, lon1 = -74, lat2 = 51, lon2 = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lat1);
        benchmark::DoNotOptimize(lon2);
        GreatCircle g = GreatCirclePath(lat1, lon1, lat2, lon2);
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_GreatCirclePath)->Unit(benchmark::kNanosecond);

}  // namespace
