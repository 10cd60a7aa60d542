// The world map display: the map and latitude tables with the projection,
// the live display and its loop, the world options.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vespra {

// ---- map tables and projection

// Map bytes [byte column j 1..106][row i 1..310]; four two-bit pixels a byte,
// the highest bits the leftmost pixel.
using MapTableGrid = std::array<std::array<std::uint8_t, 311>, 107>;
extern MapTableGrid MapTable;
extern bool MapTableLoaded;
// Latitude of each 320-layout map row 1..155, north at the top.
extern std::array<double, 156> LatitudeTable;
// A picture of the drawn map window, refreshed by every plot.
extern std::vector<std::uint8_t> MapImage;
extern bool MapImageReady;

// A failed map-table read is reported by the next tested file operation.
extern int PendingIoError;
extern std::string PendingIoFile;

void ReserveMapImage();
void LoadMapTable();       // MAPVALC.641 or MAPVALC.321 by HiRes; plots the map once
void LoadLatitudeTable();  // LATITUDE.DAT; a failure ends the program
void PlotMap();
void RestoreMap();

int wrap212(int n);
int wrap424(int n);
int HoursToColumn(double hours);
int LongitudeToColumn(double longitude);
int LatitudeToRow(double latitude);

// ---- world options

extern int GlobeRotation;  // 320-layout map columns added to every column
extern bool ShowEquator;
extern std::string EquatorText;
extern bool NightInvert;
extern std::string InvertText;
extern bool MarkWithX;
extern bool MarkWithCrosshairs;

void RotateGlobe();

// ---- the display and its loop

struct MapCell {
    int column = 0;
    int row = 0;
};

// Centre of the magnifier's source square, in 320-layout map cells.
extern MapCell ZoomCentre;
// Time of the last AUTOSHIFT step (DOS seconds since midnight).
extern double LastShiftTime;
// A slot shown with " HOME" after its label; 0 for none.
extern int HomeSlot;

void Display();
void ClearAndStrips();
void DrawMap();
void DrawEquator();
void DrawMarksAndPanels();
void DrawMagnifier();
bool MoveMagnifier(int key);  // true when the key is a magnifier key
// Inverts one 320-layout map cell (a 2 x 2 block in the 640 layout); the map
// window must be current.
void InvertCell(int column, int row);

}  // namespace vespra
