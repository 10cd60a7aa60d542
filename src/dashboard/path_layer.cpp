// The dashboard's layer on the map: the short path from home to each DX,
// and the long path dotted. It paints and never inverts, and the display
// draws it before the layers that invert, so a mark, the curve or the
// equator over it shows as it always does.
#include <algorithm>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "display/display.hpp"
#include "locations/locations.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "world/path_trace.hpp"

namespace vespra {

namespace {

// Bright white for the short path, light cyan for the long one, where the
// screen has them; the brightest colour it has otherwise.
kit::Colour PathColour(PathWay way) {
    const int colours = kit::ColourCount();
    const int wanted = way == PathWay::Short ? 15 : 11;
    return static_cast<kit::Colour>(std::min(wanted, std::max(colours - 1, 0)));
}

void DrawPath(const LocationSlot& home, const LocationSlot& dx, PathWay way, const MapView& view) {
    kit::PenColour(PathColour(way));
    const GlobePoint from{home.latitude, home.longitude}, to{dx.latitude, dx.longitude};
    // The long path dotted: every other point of its trace.
    const bool dotted = way == PathWay::Long;
    if (HiRes()) {
        for (const PixelRun& run : PathTracePixels(from, to, way, view.globeRotation, view.latitudes))
            for (std::size_t i = 0; i < run.size(); ++i)
                if (!dotted || i % 3 != 2) kit::SetPixel(run[i].column, run[i].row);
    } else {
        for (const CellRun& run : PathTraceCells(from, to, way, view.globeRotation, view.latitudes))
            for (std::size_t i = 0; i < run.size(); ++i)
                if (!dotted || i % 2 == 0) kit::SetPixel(run[i].column, run[i].row);
    }
}

}  // namespace

void DrawDashboardPaths(const MapView& view, const DashboardOptions& options) {
    const LocationSlotTable& slots = LocationSlots();
    if (!slots[1].inUse || (!options.shortPath && !options.longPath)) return;
    SelectDisplayWindow(MapWindow());
    for (int n = 2; n <= slots.Size(); ++n) {
        if (!slots[n].inUse) continue;
        if (options.longPath) DrawPath(slots[1], slots[n], PathWay::Long, view);
        if (options.shortPath) DrawPath(slots[1], slots[n], PathWay::Short, view);
    }
}

}  // namespace vespra
