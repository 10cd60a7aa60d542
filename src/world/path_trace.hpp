// The trace a great-circle path leaves on the map: the map cells (or the
// pixels of the 640 layout) it passes through, in order from the first end,
// as the marks' projection places them under a given rotation of the globe
// and a given latitude table. Pure: every input is a value, nothing global
// is read.
#pragma once

#include <vector>

#include "world/great_circle.hpp"
#include "world/map_cells.hpp"

namespace vespra {

// A pixel of the 640 layout's map window: column 1..MaxMapWidth, row
// 1..MaxMapHeight.
struct MapPixel {
    int column = 0;
    int row = 0;
};

// The pixel of the 640 layout a place falls in: always one of the four of
// ShownCell's block, the half of the cell's width and height it lies in
// (its row read between the table's latitudes).
MapPixel ProjectedPixel(double latitude, double longitude, int rotation, const LatitudeRows& latitudes);

// The trace of the short or the long path from `from` to `to`: runs of cells,
// each next cell of a run one of the eight around the one before it (never
// the same one twice in a row), and a new run wherever the path leaves the
// map at its left or right edge and comes in at the other. Every cell is one
// the path passes through, bar one case: where the path crosses a pole
// exactly, the pole is the whole top (or bottom) row of the map, and the run
// follows that row between the columns it comes up and goes down in, the way
// that stays on the map. Equal ends trace their one cell on the short path
// and the whole meridian circle on the long one; opposite ends follow the
// first end's meridian, north on the short path and south on the long one
// (as GreatCirclePoints). A non-finite figure traces nothing.
using CellRun = std::vector<MapCell>;
using PixelRun = std::vector<MapPixel>;
std::vector<CellRun> PathTraceCells(GlobePoint from, GlobePoint to, PathWay way, int rotation,
                                    const LatitudeRows& latitudes);
// The same in the 640 layout's pixels: each next pixel one of the eight
// around the one before it, a new run at the map window's edge.
std::vector<PixelRun> PathTracePixels(GlobePoint from, GlobePoint to, PathWay way, int rotation,
                                      const LatitudeRows& latitudes);

// The points of a path split where it crosses the antimeridian (longitude
// 180 east or west), for maps that cut the globe there: each part but the
// last ends at the crossing, on its side (180 or -180), and the next begins
// at the same latitude on the other side. Two points whose longitudes lie
// more than 180 degrees apart have the antimeridian between them; exactly
// 180 apart (a step over a pole, to a millionth of a degree) they do not. A point at a pole, whose
// longitude means nothing, takes the longitude of the point before it. A
// part of a single point, an end lying on the antimeridian, is left out.
std::vector<std::vector<GlobePoint>> SplitAtAntimeridian(const std::vector<GlobePoint>& points);

}  // namespace vespra
