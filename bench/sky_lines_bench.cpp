// The sky's lines of the live view's side panel for three marks, as the
// panel asks for them when the minute turns: the sun and the moon, the grey
// line of the three pairs, the moon's rise and set at each mark and the two
// EME windows, each mark's wall clock through the zone table and the tz
// database.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "dashboard/dashboard.hpp"
#include "platform/dos.hpp"
#include "zones/zones.hpp"

namespace {

using namespace vespra;

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

void BM_SkyLinesOfThreeMarks(benchmark::State& state) {
    dos::MapDrive('H', (SourceDir / "data").string());
    LoadZoneTable("H:ZONES.DAT");
    LocationSlotTable slots;
    slots[1] = {true, "LONDON", 51.5, -0.13};
    slots[2] = {true, "NEW YORK", 40.7, -74.0};
    slots[3] = {true, "SYDNEY", -33.9, 151.2};
    std::int64_t t = 1782000000;  // 2026-06-21 00:00 GMT
    for (auto _ : state) {
        benchmark::DoNotOptimize(SkyLines(slots, DashboardOptions{}, t, 80));
        t += 60;
    }
    LoadZoneTable("");
}
BENCHMARK(BM_SkyLinesOfThreeMarks)->Unit(benchmark::kMillisecond);

}  // namespace
