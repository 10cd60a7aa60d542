// The world map as vectors (WORLD.VEC, made by tools/mapgen/atlas.js from
// Natural Earth): the land's rings and the borders between countries, and
// their picture at any size in the equirectangular projection.
//
// The file is read whole and checked before anything uses it: every count
// against the file's length, every point against the globe, every step from
// one point to the next against the longest a sound file holds, so a
// damaged file is refused with a message saying why.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vespra {

// The file's coordinates are whole units of 1/180 degree.
inline constexpr int AtlasUnitsPerDegree = 180;

struct AtlasPoint {
    std::int16_t longitude;  // east positive, -180..180 degrees
    std::int16_t latitude;   // north positive, -90..90 degrees
};

// A ring or a line: its points are points[first .. first + count).
struct AtlasShape {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// A checked map, a plain value. Consecutive points of a shape are joined the
// short way round the globe; a ring is closed from its last point to its
// first, and a ring whose walk goes round the globe is closed through the
// pole on the side of its first point. An edge with both ends on the 180th
// meridian is where the source data was cut: it bounds the land but is no
// coast.
struct Atlas {
    std::vector<AtlasPoint> points;
    std::vector<AtlasShape> rings;  // the land, with its holes (even-odd)
    std::vector<AtlasShape> lines;  // the borders between countries
};

// Reads and checks a file's bytes: the map, or nothing with `error` saying
// why ("truncated: ...", "not a world map file", ...).
std::optional<Atlas> ReadAtlas(std::span<const std::uint8_t> bytes, std::string& error);

// Reads and checks the file at a host path (at most 16 MiB); nothing with
// `error` saying why ("cannot open ...", "... is damaged: ...").
std::optional<Atlas> LoadAtlasFile(const std::string& path, std::string& error);

enum class AtlasCell : std::uint8_t { Sea = 0, Land = 1, Coast = 2, Border = 3 };

// One byte a pixel, rows from the north, each from the west: a AtlasCell's
// value. An empty raster has width and height 0.
struct MapRaster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;

    AtlasCell At(int column, int row) const {
        return static_cast<AtlasCell>(
            cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)]);
    }
};

inline constexpr int AtlasRasterWidthMax = 8192;
inline constexpr int AtlasRasterHeightMax = 4096;

// The map at width x height pixels, equirectangular: row 0's top edge is
// latitude +90 and the last row's bottom edge -90; column 0's west edge is
// longitude centreLongitude - 180 (any finite centre, taken round the
// globe). A pixel is land when its centre lies inside the land (even-odd
// over all rings); a land pixel with a sea pixel beside it, above or below
// is coast (the line of the land's edge as drawn, one pixel wide, without a
// gap where an edge passes only through sea pixels), and a land or coast
// pixel that a border passes through is border.
// A size outside 1..AtlasRasterWidthMax x 1..AtlasRasterHeightMax, a
// centre that is not finite, or a map whose shapes do not lie within its
// points (one not made by ReadAtlas) gives an empty raster.
MapRaster RasterAtlas(const Atlas& atlas, int width, int height, double centreLongitude);

}  // namespace vespra
