// The world map display: the map and latitude tables, the live display and
// its loop, the map's layers, the world options. The map's geometry and the
// records the display draws from live below it, in world/.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/one_based.hpp"
#include "world/map_cells.hpp"

namespace vespra {

// ---- map tables and projection

// Map bytes [byte column j][row i], as many as the 640 layout's map window
// needs (the 320 layout uses the first quarter); four two-bit pixels a byte,
// the highest bits the leftmost pixel.
using MapTableGrid = OneBased<OneBased<std::uint8_t, MaxMapHeight>, MaxMapByteColumns>;
// The map's state lives in display/map.cpp; the others read it through
// these functions. LoadMapTable fills the table; a test draws a small map
// through ClearMapTable and SetMapByte.
const MapTableGrid& MapTable();
void ClearMapTable();
void SetMapByte(int byteColumn, int row, std::uint8_t bits);
// A picture of the drawn map window, refreshed by every plot.
const std::vector<std::uint8_t>& MapImage();
bool MapImageReady();
// No picture kept, as when none could be reserved: every draw plots the map.
void DoWithoutMapImage();

// A failed map-table read is reported by the next tested file operation.
int PendingIoError();
const std::string& PendingIoFile();

// The map's state as start-up finds it: an empty table, no image, no
// failure waiting.
void ResetMapState();

void ReserveMapImage();
void LoadMapTable();       // MAPVALC.641 or MAPVALC.321 by HiRes(); plots the map once
void LoadLatitudeTable();  // LATITUDE.DAT; a failure ends the program
// The latitude of each map row as LoadLatitudeTable read it; a test hands a
// table of its own through UseLatitudeTable, as the loading does.
const LatitudeRows& LatitudeTable();
void UseLatitudeTable(const LatitudeRows& rows);
void PlotMap();
void RestoreMap();

// ---- world options

// The world options, which only their menus and ROTATE the World change.
struct WorldOptionsRecord {
    int globeRotation = 0;  // 320-layout map columns added to every column, 0..MapColumns-1
    bool showEquator = true;
    std::string equatorText = "OFF";  // the toggle's word: what choosing it will do
    bool nightInvert = true;
    std::string invertText = "OFF";
    bool markWithX = true;
    bool markWithCrosshairs = true;
};
const WorldOptionsRecord& WorldOptions();
// The whole record at once (the rotation brought within one turn): the
// reset of start-up and a test's arrangement.
void SetWorldOptions(const WorldOptionsRecord& options);
void ResetWorldOptions();
// The map as the display shows it now: the globe's rotation and the rows'
// latitudes. The one reader of the rotation; every drawing on the map takes
// its columns from it through ShownColumn.
MapView CurrentMapView();

void RotateGlobe();
// The World Options Menu and the Location Mark Options Menu under it.
void WorldOptionsMenu();
void LocationMarkOptionsMenu();

// ---- the live grey line (the live start)

// Loads today's curve (the clock's date), places it at the clock's GMT time
// and switches AUTOSHIFT on; from now on the display follows the date. A
// curve file that cannot be read is named on the message line, as LoadCurve
// does, and the curve is then not placed nor AUTOSHIFT switched on.
void StartLiveDisplay();
// The display's step while it follows the date: when the date has moved on
// since the curve was given one, the curve takes the new date (its file is
// read when the date lies in another file's half month) and, while AUTOSHIFT
// is on, is placed at the GMT time again. Returns true when the display is
// to be drawn again. A curve loaded by the user for another date ends the
// following.
bool FollowToday();
// The display no longer follows the date (start-up and tests).
void StopFollowingToday();

// ---- the map's layers

// A layer of the map: what one step of a full redraw draws over the steps
// before it.
struct MapLayer {
    const char* name;
    void (*draw)(const MapView& view);
};
// The layers in the order a full redraw draws them: the map with its strips,
// the extras a part above paints (nothing without them), the equator, the
// marks with their panels, the curve (its line or the night shading). The
// last three draw by inversion, so their order is part of the picture: the
// curve's points are painted over the inversions before them. The extras
// paint, never invert, and come before the inverting layers: those invert
// the extras' pixels as they invert the map's, so nothing an inverting layer
// draws is ever taken away or covered.
std::span<const MapLayer> MapLayers();
// Clears the screen, draws the strips and puts the map into the map window
// (the map layer alone).
void DrawMapPicture();

// ---- what a part above the display adds to it (the live dashboard)

struct DisplayExtras {
    // Paints on the map, after the map picture and before the layers that
    // invert, so that their inversions show over it.
    void (*drawOnMap)(const MapView& view) = nullptr;
    // Draws the rows below the screen (BelowScreen), after the clock panel.
    void (*drawBelow)() = nullptr;
    // Asked once a second while the display waits: true when drawBelow has
    // something new to show (a new minute).
    bool (*changed)() = nullptr;
    // Told when the display begins to wait for keys (true) and when it has
    // given a key up and returns (false).
    void (*shown)(bool on) = nullptr;
};
// None at start-up; the extras stay until replaced.
void SetDisplayExtras(const DisplayExtras& extras);

// ---- the display and its loop

void Display();
// The display's full redraw: every layer of the map, the clock panel and
// the extras' rows below the screen.
void DrawWholeDisplay();
void ClearAndStrips();
// The map and the equator, the first layers.
void DrawMap();
void DrawEquator();
void DrawMarksAndPanels(const MapView& view);
// The magnifier's centre, in 320-layout map cells: the map's centre at
// start-up, moved by the magnifier keys.
MapCell ZoomCentre();
void SetZoomCentre(MapCell cell);
void ResetZoomCentre();
void DrawMagnifier();
bool MoveMagnifier(int key);  // true when the key is a magnifier key
// Inverts one 320-layout map cell (a 2 x 2 block in the 640 layout); the map
// window must be current.
void InvertCell(int column, int row);

}  // namespace vespra
