// The dashboard's paths on the map: drawn before the layers that invert, so
// every pixel a mark or the equator changes on the plain display it changes
// over the paths too; the paths themselves only where the trace runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "display/display.hpp"
#include "display/display_fixture.hpp"
#include "locations/locations.hpp"
#include "world/path_trace.hpp"

namespace vespra {
namespace {

using display_test::DisplayTest;

class PathLayerTest : public DisplayTest {
protected:
    // The map's pixels after the first `layers` layers, and after all of them.
    static void Draw(std::size_t layers, std::vector<int>& before, std::vector<int>& after) {
        const MapView view = CurrentMapView();
        std::size_t n = 0;
        for (const MapLayer& layer : MapLayers()) {
            layer.draw(view);
            if (++n == layers) before = MapPixels();
        }
        after = MapPixels();
    }
};

TEST_F(PathLayerTest, MarksAndTheEquatorShowOverThePaths) {
    for (std::uint16_t layout : {display_test::Layout320, display_test::Layout640}) {
        SCOPED_TRACE(layout);
        UseLayout(layout);
        FillRandomMap(11);
        ClearLocationSlots();
        StoreSlot(1, 40.7, -74, "NEW YORK");
        StoreSlot(2, 51.5, -0.1, "LONDON");
        StoreSlot(3, -33.9, 151.2, "SYDNEY");
        SetDisplayExtras({});
        std::vector<int> plainMap, plain;
        Draw(1, plainMap, plain);
        StartDashboard(DashboardOptions{});
        std::vector<int> pathsMap, withPaths;
        Draw(2, pathsMap, withPaths);
        long changedByPaths = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (pathsMap[i] != plainMap[i]) ++changedByPaths;
            if (plain[i] != plainMap[i]) {
                ASSERT_NE(withPaths[i], pathsMap[i]) << "pixel " << i << " of a mark or the equator is lost";
            }
        }
        EXPECT_GT(changedByPaths, 100);
        // Every painted pixel lies on a trace (of the 640 layout's pixels or
        // the 320 layout's cells) of one of the four paths.
        std::vector<bool> traced(plain.size(), false);
        const int width = Width();
        for (int n = 2; n <= 3; ++n)
            for (PathWay way : {PathWay::Short, PathWay::Long}) {
                const GlobePoint from{40.7, -74}, to{LocationSlots()[n].latitude, LocationSlots()[n].longitude};
                if (HiRes()) {
                    for (const PixelRun& run : PathTracePixels(from, to, way, 0, LatitudeTable()))
                        for (const vespra::MapPixel& p : run)
                            traced[static_cast<std::size_t>((p.row - 1) * width + p.column - 1)] = true;
                } else {
                    for (const CellRun& run : PathTraceCells(from, to, way, 0, LatitudeTable()))
                        for (const MapCell& c : run)
                            traced[static_cast<std::size_t>((c.row - 1) * width + c.column - 1)] = true;
                }
            }
        for (std::size_t i = 0; i < plain.size(); ++i)
            if (pathsMap[i] != plainMap[i]) {
                ASSERT_TRUE(traced[i]) << "pixel " << i << " painted off the paths";
            }
    }
}

}  // namespace
}  // namespace vespra
