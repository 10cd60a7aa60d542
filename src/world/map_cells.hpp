// Map cells: the map has columns 1 to MapColumns (360 degrees or 24 hours)
// and rows 1 to MapRows. A cell is a pixel of the 320 layout and a 2 x 2
// block of the 640 layout. Hours, longitudes and latitudes become columns
// and rows here, and a column becomes the column the map shows under the
// globe's rotation, for every part that draws on the map.
#pragma once

#include "base/one_based.hpp"

namespace vespra {

// ---- the map's size

inline constexpr int MapColumns = 212;
inline constexpr int MapRows = 155;
// Greenwich's column without rotation, and the equator's row.
inline constexpr int GreenwichColumn = MapColumns / 2;
inline constexpr int EquatorRow = (MapRows + 1) / 2;
// The map table holds four pixels a byte.
inline constexpr int MapPixelsPerByte = 4;

// Pixels to a cell's side: 2 in the 640 layout, 1 in the 320 layout.
constexpr int CellPixels(bool hiRes) { return hiRes ? 2 : 1; }
// The map window in pixels: 424 x 310 in the 640 layout, 212 x 155 in the
// 320 layout.
constexpr int MapWidth(bool hiRes) { return MapColumns * CellPixels(hiRes); }
constexpr int MapHeight(bool hiRes) { return MapRows * CellPixels(hiRes); }
// Bytes to a row of the map table: 106 or 53.
constexpr int MapByteColumns(bool hiRes) { return MapWidth(hiRes) / MapPixelsPerByte; }
inline constexpr int MaxMapWidth = MapWidth(true);
inline constexpr int MaxMapHeight = MapHeight(true);
inline constexpr int MaxMapByteColumns = MapByteColumns(true);

// A rectangle of map-window pixels, corners included.
struct PixelBlock {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// The pixels of a cell (column, row).
constexpr PixelBlock CellBlock(int column, int row, bool hiRes) {
    const int s = CellPixels(hiRes);
    return {s * (column - 1) + 1, s * (row - 1) + 1, s * column, s * row};
}

// ---- the latitude of each row

// Latitude of each map row 1..MapRows, north at the top, strictly falling;
// the display reads its table from LATITUDE.DAT at start-up.
using LatitudeRows = OneBased<double, MapRows>;

// A cell of the map: column 1..MapColumns, row 1..MapRows.
struct MapCell {
    int column = 0;
    int row = 0;
};

// How the display shows the map: how far the globe is turned (columns added
// to every column, 0 to MapColumns - 1) and the latitude of each row. The
// display makes one for each drawing and hands it to what draws on the map.
struct MapView {
    int globeRotation = 0;
    const LatitudeRows& latitudes;
};

// ---- the projection

// n wrapped into 1..period.
inline int WrapWide(long long n, int period) {
    long long r = n % period;
    if (r <= 0) r += period;
    return static_cast<int>(r);
}

// A column (a sum of columns, rotations and shifts may exceed an int's
// comfortable range, hence the wide argument) wrapped into 1..212.
inline int wrap212(long long n) { return WrapWide(n, MapColumns); }
// The same for the 424 pixel columns of the 640 layout.
inline int wrap424(long long n) { return WrapWide(n, MaxMapWidth); }

int HoursToColumn(double hours);
int LongitudeToColumn(double longitude);
// The row whose latitude lies nearest (the first of the table at or below
// it, or the one above when that is nearer).
int LatitudeToRow(double latitude, const LatitudeRows& rows);

// ---- the map as the globe's rotation shows it

// The column the map shows for a column of the unturned map, `shift` more
// columns added (the curve's own turn): the globe's rotation added, wrapped
// into 1..MapColumns. Every column drawn on the map comes through here.
int ShownColumn(long long column, int globeRotation, long long shift = 0);
// The column an hour of the scales stands in.
inline int ShownHourColumn(double hours, int globeRotation, long long shift = 0) {
    return ShownColumn(HoursToColumn(hours), globeRotation, shift);
}
// The cell the map shows a place in.
MapCell ShownCell(double latitude, double longitude, const MapView& view);
// How far the map is turned to the right: 0 to MapColumns - 1 columns.
inline int MapTurn(int globeRotation) { return ShownColumn(0, globeRotation) % MapColumns; }

}  // namespace vespra
