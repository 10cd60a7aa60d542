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

// A path's trace as the map window's pixels, kept until its ends, the way,
// the rotation, the latitudes or the layout change: a redraw of the display
// then costs only the painting.
struct Trace {
    GlobePoint from, to;
    PathWay way = PathWay::Short;
    int rotation = 0;
    bool hiRes = false;
    LatitudeRows latitudes{};
    std::vector<MapPixel> pixels;  // in order; the long path's already thinned to its dots
};

bool SameTrace(const Trace& t, GlobePoint from, GlobePoint to, PathWay way, const MapView& view, bool hiRes) {
    return t.from.latitude == from.latitude && t.from.longitude == from.longitude && t.to.latitude == to.latitude &&
           t.to.longitude == to.longitude && t.way == way && t.rotation == view.globeRotation && t.hiRes == hiRes &&
           std::equal(t.latitudes.begin(), t.latitudes.end(), view.latitudes.begin());
}

Trace MakeTrace(GlobePoint from, GlobePoint to, PathWay way, const MapView& view, bool hiRes) {
    Trace t{from, to, way, view.globeRotation, hiRes, view.latitudes, {}};
    // The long path dotted: two points of every three of the 640 layout's
    // pixels, every other cell of the 320 layout.
    const bool dotted = way == PathWay::Long;
    if (hiRes) {
        for (const PixelRun& run : PathTracePixels(from, to, way, view.globeRotation, view.latitudes))
            for (std::size_t i = 0; i < run.size(); ++i)
                if (!dotted || i % 3 != 2) t.pixels.push_back(run[i]);
    } else {
        for (const CellRun& run : PathTraceCells(from, to, way, view.globeRotation, view.latitudes))
            for (std::size_t i = 0; i < run.size(); ++i)
                if (!dotted || i % 2 == 0) t.pixels.push_back({run[i].column, run[i].row});
    }
    return t;
}

// The traces of the last drawing: at most the short and the long path to
// each of the two DX.
std::vector<Trace> Traces;

void DrawPath(const LocationSlot& home, const LocationSlot& dx, PathWay way, const MapView& view,
              std::vector<Trace>& kept) {
    const GlobePoint from{home.latitude, home.longitude}, to{dx.latitude, dx.longitude};
    const bool hiRes = HiRes();
    auto known = std::find_if(Traces.begin(), Traces.end(),
                              [&](const Trace& t) { return SameTrace(t, from, to, way, view, hiRes); });
    kept.push_back(known != Traces.end() ? std::move(*known) : MakeTrace(from, to, way, view, hiRes));
    kit::PenColour(PathColour(way));
    for (const MapPixel& p : kept.back().pixels) kit::SetPixel(p.column, p.row);
}

}  // namespace

void DrawDashboardPaths(const MapView& view, const DashboardOptions& options) {
    const LocationSlotTable& slots = LocationSlots();
    if (!slots[1].inUse || (!options.shortPath && !options.longPath)) return;
    SelectDisplayWindow(MapWindow());
    std::vector<Trace> kept;
    for (int n = 2; n <= slots.Size(); ++n) {
        if (!slots[n].inUse) continue;
        if (options.longPath) DrawPath(slots[1], slots[n], PathWay::Long, view, kept);
        if (options.shortPath) DrawPath(slots[1], slots[n], PathWay::Short, view, kept);
    }
    Traces = std::move(kept);
}

}  // namespace vespra
