// The sky of the instant on the whole window: the map at the window's own
// size in its true proportions (two longitudes to one latitude), the day,
// the twilights and the night of the minute shaded on it, the sun and the
// moon over the points they stand above, the marks and their paths, and a
// panel of text lines beside or below the map. Painted whole into a
// true-colour picture; what it shows comes in as a scene.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "atlas/atlas.hpp"
#include "platform/canvas.hpp"
#include "sky/twilight.hpp"
#include "world/great_circle.hpp"

namespace vespra {

// The edge that counts as night, as the settings choose it.
using NightEdge = sky::NightEdge;

// A mark on the map: its slot (1..3) and where it stands.
struct SceneMark {
    int slot = 0;
    double latitude = 0, longitude = 0;
};

// A path drawn on the map: its points in order, solid or dotted, in the
// colour of a mark's slot (0: the short path's white).
struct ScenePath {
    std::vector<GlobePoint> points;
    bool dotted = false;
};

// A line of the panel; `heading` lines stand out, a line that begins with a
// mark's label ("L1".."L3") shows it in the mark's colour.
struct SceneLine {
    std::string text;
    bool heading = false;
    // What gives way when the panel cannot hold every line: the lines of the
    // highest rank first, the last of them first; 0 never.
    int rank = 0;
};

// The lines a panel of `room` lines shows: all of them when they fit, else
// without the lines that give way first, in their order.
std::vector<SceneLine> LinesThatFit(std::vector<SceneLine> lines, int room);

struct SkyScene {
    std::int64_t unixSeconds = 0;
    double centreLongitude = 0;  // of the map, degrees east
    NightEdge nightEdge = NightEdge::Civil;
    bool twilightBands = true;
    bool moon = true;
    std::vector<SceneMark> marks;
    std::vector<ScenePath> paths;
    // The panel's lines for a column of `columns` characters.
    std::vector<SceneLine> (*lines)(int columns) = nullptr;
};

// ---- the layout: where the map and the panel go in a picture

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct SkyLayout {
    int textScale = 1;   // the console font's whole-pixel scale
    int lineHeight = 0;  // pixels from one text line to the next
    // The map at the top left, twice as wide as `fullHeight`; `cropTop` of
    // its rows are cut at the north (and as many at the south) when the
    // picture holds no more, so `map` shows the rows from there.
    PixelRect map;
    int fullHeight = 0;
    int cropTop = 0;
    PixelRect below;      // the panel under the map, the picture's whole width (may be empty)
    PixelRect beside;     // the panel right of the map, the map's height (may be empty)
    int columnChars = 0;  // the characters of one column of the panel
    bool operator==(const SkyLayout&) const = default;
};

// The text scale for a picture's size: 1 up to about 1,700 pixels across,
// 2 at 3840 x 2160. A panel with room to spare takes one more (PaintSky).
int TextScaleFor(int width, int height);
// The map as wide as the picture, or as high where the picture is wider than
// two to one (the panel then beside it); the panel below it room for `lines`
// lines in columns of PanelColumnChars characters, for which the map gives up at
// most a tenth of its height at the poles. Lines beyond that are cut.
SkyLayout LayoutFor(int width, int height, int lines, int scale);
// How many characters a column of a panel that wide holds.
int ColumnCharsFor(int width, int scale);
// How many characters a column of the panel holds in a picture of that size.
int PanelColumnChars(int width, int height, int scale);
// The panel's columns in a layout, in the order the lines fill them: each a
// rectangle `columnChars` characters wide and a whole number of lines high.
std::vector<PixelRect> PanelColumns(const SkyLayout& layout);
// How many lines the panel's columns hold together.
int PanelLines(const SkyLayout& layout);

// ---- painting

// The world map the picture is drawn from (nothing: sea everywhere) and the
// message a panel shows when it could not be read.
void SetSkyAtlas(std::optional<Atlas> atlas, std::string problem);
// Paints the scene into the whole target.
void PaintSky(const canvas::Target& target, const SkyScene& scene);

// The colour of each band of the sky over land and sea, as the options ask:
// what the picture's map pixels are made of (0xRRGGBB).
canvas::Rgb SkyColour(std::uint8_t cell, sky::SkyBand band, NightEdge edge, bool bands);

}  // namespace vespra
