// The vector map: its checks and its picture.
//
// The file, all numbers little-endian:
//   0  8 bytes   "VSPWORLD"
//   8  u16       version, 1
//  10  u16       units per degree, 180
//  12  u32       the number of rings, R
//  16  u32       the number of lines, L
//  20  u32       the number of points, P
//  24  R+L u32   the points of each ring (at least 3), then of each line (at
//                least 2); they add up to P
//  24+4(R+L)     P points, each an i16 longitude and an i16 latitude
// and nothing after them.
//
// The picture is drawn in three passes. The land is an even-odd fill over an
// edge table: each edge of every ring, unwrapped along its ring so that
// longitudes run on across the 180th meridian, gives its crossing of each
// row's centre line; a crossing flips the inside of the pixels from its
// column on, and a crossing that lies an odd number of whole turns east of
// the map's west edge flips the whole row as well, which is the even-odd
// count of the shape drawn again at every turn of the globe. The flips are
// marked in the row and a running exclusive-or along it turns them into
// land. Then each land pixel beside the sea is made coast, found by walking
// the pixels the rings' edges pass through, and every pixel a border passes
// through is made border where it is land or coast.
#include "atlas/atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

namespace vespra {

namespace {

constexpr char Magic[8] = {'V', 'S', 'P', 'W', 'O', 'R', 'L', 'D'};
constexpr std::size_t HeaderSize = 24;
constexpr std::uint16_t Version = 1;
constexpr std::int32_t HalfTurn = 180 * AtlasUnitsPerDegree;
constexpr std::int32_t FullTurn = 2 * HalfTurn;
constexpr std::int32_t QuarterTurn = HalfTurn / 2;
// No two neighbouring points of a sound file lie further apart than this in
// latitude or in longitude (the short way round); the source's longest step
// is under six degrees.
constexpr std::int32_t StepMax = 20 * AtlasUnitsPerDegree;
constexpr std::size_t FileBytesMax = 16u << 20;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::int16_t I16(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int16_t>(U16(b, at)); }

// The step from one longitude to the next, the short way round.
std::int32_t LongitudeStep(std::int32_t from, std::int32_t to) {
    std::int32_t d = to - from;
    if (d > HalfTurn) d -= FullTurn;
    if (d < -HalfTurn) d += FullTurn;
    return d;
}

bool StepTooLong(const AtlasPoint& a, const AtlasPoint& b) {
    return std::abs(LongitudeStep(a.longitude, b.longitude)) > StepMax ||
           std::abs(static_cast<std::int32_t>(b.latitude) - a.latitude) > StepMax;
}

std::string Degrees(std::int32_t units) {
    const double d = static_cast<double>(units) / AtlasUnitsPerDegree;
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", d);
    return text;
}

// The geometry of one picture: longitude units to columns, latitude units to
// rows, both as real pixel coordinates (a pixel's centre at +0.5). Columns
// are counted from longitude -180 less the part of a column by which the
// map's west edge lies east of a column's edge; `shift`, the whole columns,
// is taken off only where a column is chosen, so that turning the centre by
// whole columns turns the picture's columns and nothing else.
struct Frame {
    int width = 0, height = 0;
    double columnsPerUnit = 0, fraction = 0, rowsPerUnit = 0;
    std::int64_t shift = 0;

    double X(std::int64_t longitude) const {
        return static_cast<double>(longitude + HalfTurn) * columnsPerUnit - fraction;
    }
    double Y(std::int32_t latitude) const { return static_cast<double>(QuarterTurn - latitude) * rowsPerUnit; }
    // The column of a whole pixel coordinate, on the map.
    std::size_t Column(std::int64_t x) const {
        const std::int64_t w = width;
        return static_cast<std::size_t>((((x - shift) % w) + w) % w);
    }
};

// The even-odd flips of one edge, from (xa, ya) to (xb, yb) in pixels, for
// every row whose centre line it crosses (an end on the line counts on its
// lower side, so a vertex is crossed once).
void FlipRows(const Frame& f, std::uint8_t* cells, double xa, double ya, double xb, double yb) {
    if (ya == yb) return;
    if (ya > yb) {
        std::swap(xa, xb);
        std::swap(ya, yb);
    }
    const int first = std::max(0, static_cast<int>(std::ceil(ya - 0.5)));
    const int last = std::min(f.height - 1, static_cast<int>(std::ceil(yb - 0.5)) - 1);
    const double slope = (xb - xa) / (yb - ya);
    const std::int64_t w = f.width;
    for (int row = first; row <= last; ++row) {
        const double x = xa + (row + 0.5 - ya) * slope;
        // Pixels whose centre lies east of the crossing, counted on the plane
        // where the globe repeats every `w` columns.
        const std::int64_t east = static_cast<std::int64_t>(std::floor(x + 0.5)) - f.shift;
        const std::int64_t turns = (east >= 0 ? east : east - w + 1) / w;
        std::uint8_t* line = cells + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        line[east - turns * w] ^= 1;
        if ((turns & 1) != 0) line[0] ^= 1;
    }
}

// Turns each row's flips into the inside: a running exclusive-or, eight
// pixels a step.
void RunRows(const Frame& f, std::uint8_t* cells) {
    const std::size_t w = static_cast<std::size_t>(f.width);
    for (int row = 0; row < f.height; ++row) {
        std::uint8_t* line = cells + static_cast<std::size_t>(row) * w;
        std::uint64_t carry = 0;  // 0 or all bytes 1
        std::size_t i = 0;
        for (; i + 8 <= w; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, line + i, 8);
            v ^= v << 8;
            v ^= v << 16;
            v ^= v << 32;
            v ^= carry;
            std::memcpy(line + i, &v, 8);
            carry = (v >> 56) * 0x0101010101010101ull;
        }
        std::uint8_t inside = static_cast<std::uint8_t>(carry & 1);
        for (; i < w; ++i) {
            inside ^= line[i];
            line[i] = inside;
        }
    }
}

// Calls mark(column, row) for every pixel the segment from (xa, ya) to
// (xb, yb) passes through, the column taken round the globe and the row kept
// on the map.
template <class Mark>
void WalkPixels(const Frame& f, double xa, double ya, double xb, double yb, Mark mark) {
    const double limit = 1e15;  // whole columns of a double, far beyond any sound map
    if (!(std::abs(xa) < limit && std::abs(xb) < limit)) return;
    std::int64_t ix = static_cast<std::int64_t>(std::floor(xa));
    std::int64_t iy = static_cast<std::int64_t>(std::floor(ya));
    const std::int64_t ex = static_cast<std::int64_t>(std::floor(xb));
    const std::int64_t ey = static_cast<std::int64_t>(std::floor(yb));
    const double dx = xb - xa, dy = yb - ya;
    const double inf = std::numeric_limits<double>::infinity();
    const std::int64_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    const double tdx = dx != 0 ? 1 / std::abs(dx) : inf;
    const double tdy = dy != 0 ? 1 / std::abs(dy) : inf;
    double tx = dx > 0 ? (static_cast<double>(ix) + 1 - xa) * tdx : dx < 0 ? (xa - static_cast<double>(ix)) * tdx : inf;
    double ty = dy > 0 ? (static_cast<double>(iy) + 1 - ya) * tdy : dy < 0 ? (ya - static_cast<double>(iy)) * tdy : inf;
    auto visit = [&] {
        const std::int64_t row = std::clamp<std::int64_t>(iy, 0, f.height - 1);
        mark(f.Column(ix), static_cast<std::size_t>(row));
    };
    visit();
    for (std::int64_t n = std::abs(ex - ix) + std::abs(ey - iy); n > 0; --n) {
        if (iy == ey || (ix != ex && tx < ty)) {
            ix += sx;
            tx += tdx;
        } else {
            iy += sy;
            ty += tdy;
        }
        visit();
    }
}

// Calls edge(xa, ya, xb, yb, isCoast) for every edge of a shape, unwrapped
// along it, and returns the shape's winding: the whole turns its walk goes
// round the globe (a ring's closing edge included).
template <class Edge>
std::int64_t EachEdge(const Frame& f, const Atlas& atlas, const AtlasShape& shape, bool closed, Edge edge) {
    const AtlasPoint* p = atlas.points.data() + shape.first;
    std::int64_t longitude = p[0].longitude;
    double x = f.X(longitude), y = f.Y(p[0].latitude);
    const std::uint32_t steps = closed ? shape.count : shape.count - 1;
    for (std::uint32_t i = 1; i <= steps; ++i) {
        const AtlasPoint& a = p[i - 1];
        const AtlasPoint& b = p[i % shape.count];
        longitude += LongitudeStep(a.longitude, b.longitude);
        const double nx = f.X(longitude), ny = f.Y(b.latitude);
        const bool cut = std::abs(a.longitude) == HalfTurn && std::abs(b.longitude) == HalfTurn;
        edge(x, y, nx, ny, !cut);
        x = nx;
        y = ny;
    }
    return (longitude - p[0].longitude) / FullTurn;
}

}  // namespace

std::optional<Atlas> ReadAtlas(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < HeaderSize) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes, the header alone is 24";
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        error = "not a world map file";
        return std::nullopt;
    }
    if (U16(bytes, 8) != Version) {
        error = "version " + std::to_string(U16(bytes, 8)) + ", only version 1 is known";
        return std::nullopt;
    }
    if (U16(bytes, 10) != AtlasUnitsPerDegree) {
        error = std::to_string(U16(bytes, 10)) + " units a degree, only 180 are known";
        return std::nullopt;
    }
    const std::uint64_t rings = U32(bytes, 12), lines = U32(bytes, 16), points = U32(bytes, 20);
    const std::uint64_t needed = HeaderSize + 4 * (rings + lines) + 4 * points;
    if (bytes.size() < needed) {
        error = "truncated: the counts need " + std::to_string(needed) + " bytes, the file has " +
                std::to_string(bytes.size());
        return std::nullopt;
    }
    if (bytes.size() > needed) {
        error = std::to_string(bytes.size() - needed) + " bytes past the end of the map";
        return std::nullopt;
    }
    Atlas atlas;
    atlas.rings.reserve(rings);
    atlas.lines.reserve(lines);
    std::uint64_t total = 0;
    for (std::uint64_t s = 0; s < rings + lines; ++s) {
        const std::uint32_t count = U32(bytes, HeaderSize + 4 * s);
        const bool ring = s < rings;
        if (count < (ring ? 3u : 2u)) {
            error = (ring ? "ring " + std::to_string(s + 1) : "line " + std::to_string(s - rings + 1)) + " has " +
                    std::to_string(count) + " points";
            return std::nullopt;
        }
        if (count > points - total) {
            error = "the shapes hold more than the " + std::to_string(points) + " points of the header";
            return std::nullopt;
        }
        (ring ? atlas.rings : atlas.lines).push_back({static_cast<std::uint32_t>(total), count});
        total += count;
    }
    if (total != points) {
        error = "the shapes hold " + std::to_string(total) + " points, the header says " + std::to_string(points);
        return std::nullopt;
    }
    atlas.points.resize(points);
    const std::size_t base = HeaderSize + 4 * (rings + lines);
    for (std::size_t i = 0; i < points; ++i) {
        const AtlasPoint p{I16(bytes, base + 4 * i), I16(bytes, base + 4 * i + 2)};
        if (std::abs(p.longitude) > HalfTurn || std::abs(p.latitude) > QuarterTurn) {
            error = "point " + std::to_string(i + 1) + " lies off the globe: longitude " + Degrees(p.longitude) +
                    ", latitude " + Degrees(p.latitude);
            return std::nullopt;
        }
        atlas.points[i] = p;
    }
    const auto checkSteps = [&](const std::vector<AtlasShape>& shapes, bool closed, const char* kind) {
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            const AtlasPoint* p = atlas.points.data() + shapes[s].first;
            const std::uint32_t n = shapes[s].count;
            for (std::uint32_t i = 1; i <= (closed ? n : n - 1); ++i) {
                if (StepTooLong(p[i - 1], p[i % n])) {
                    error = std::string(kind) + " " + std::to_string(s + 1) +
                            " steps more than 20 degrees after point " + std::to_string(i);
                    return false;
                }
            }
        }
        return true;
    };
    if (!checkSteps(atlas.rings, true, "ring") || !checkSteps(atlas.lines, false, "line")) return std::nullopt;
    error.clear();
    return atlas;
}

std::optional<Atlas> LoadAtlasFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<char> buffer(256 * 1024);
    while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0) {
        bytes.insert(bytes.end(), buffer.data(), buffer.data() + file.gcount());
        if (bytes.size() > FileBytesMax) {
            error = path + " is damaged: larger than 16 MiB";
            return std::nullopt;
        }
    }
    if (!file.eof()) {
        error = path + " cannot be read";
        return std::nullopt;
    }
    std::optional<Atlas> atlas = ReadAtlas(bytes, error);
    if (!atlas) error = path + " is damaged: " + error;
    return atlas;
}

MapRaster RasterAtlas(const Atlas& atlas, int width, int height, double centreLongitude) {
    if (width < 1 || width > AtlasRasterWidthMax || height < 1 || height > AtlasRasterHeightMax ||
        !std::isfinite(centreLongitude))
        return {};
    // A map made otherwise than by ReadAtlas is drawn only when each shape
    // lies within its points.
    const auto within = [&](const std::vector<AtlasShape>& shapes, std::uint32_t least) {
        return std::all_of(shapes.begin(), shapes.end(), [&](const AtlasShape& s) {
            return s.count >= least && s.first <= atlas.points.size() && s.count <= atlas.points.size() - s.first;
        });
    };
    if (!within(atlas.rings, 3) || !within(atlas.lines, 2)) return {};
    double centre = std::fmod(centreLongitude, 360.0);
    if (centre >= 180) centre -= 360;
    if (centre < -180) centre += 360;
    Frame f;
    f.width = width;
    f.height = height;
    f.columnsPerUnit = static_cast<double>(width) / FullTurn;
    // The map's west edge (longitude centre - 180), in columns east of
    // longitude -180; a hair from a
    // whole column is that column.
    const double westEdge = centre * width / 360;
    f.shift = static_cast<std::int64_t>(std::floor(westEdge));
    f.fraction = westEdge - static_cast<double>(f.shift);
    if (f.fraction < 1e-9) f.fraction = 0;
    if (f.fraction > 1 - 1e-9) {
        f.fraction = 0;
        ++f.shift;
    }
    f.rowsPerUnit = static_cast<double>(height) / HalfTurn;

    MapRaster raster;
    raster.width = width;
    raster.height = height;
    raster.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::uint8_t* cells = raster.cells.data();

    for (const AtlasShape& ring : atlas.rings) {
        const auto flip = [&](double xa, double ya, double xb, double yb, bool) { FlipRows(f, cells, xa, ya, xb, yb); };
        const std::int64_t winding = EachEdge(f, atlas, ring, true, flip);
        if (winding != 0) {
            // Round the globe: closed through the pole, down from where the walk
            // ended and back up to where it began.
            const AtlasPoint& start = atlas.points[ring.first];
            const double pole = start.latitude < 0 ? height : 0;
            const double x0 = f.X(start.longitude);
            const double x1 = f.X(start.longitude + winding * FullTurn);
            const double y0 = f.Y(start.latitude);
            FlipRows(f, cells, x1, y0, x1, pole);
            FlipRows(f, cells, x0, pole, x0, y0);
        }
    }
    RunRows(f, cells);

    // The coast is the land's edge as drawn, one pixel wide: a land pixel with
    // sea beside it, above or below (the map's top and bottom rows have no
    // neighbour beyond, its west and east edges meet). Between a land and a
    // sea centre lies an edge, so one of the two is a pixel the edge passes
    // through: the walk along the edges finds every such pair.
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const auto sea = [&](std::size_t column, std::size_t row) {
        return cells[row * w + column] == static_cast<std::uint8_t>(AtlasCell::Sea);
    };
    const auto west = [&](std::size_t column) { return column == 0 ? w - 1 : column - 1; };
    const auto east = [&](std::size_t column) { return column + 1 == w ? 0 : column + 1; };
    const auto coastAt = [&](std::size_t column, std::size_t row) {
        std::uint8_t& cell = cells[row * w + column];
        if (cell != static_cast<std::uint8_t>(AtlasCell::Land)) return;
        if (sea(west(column), row) || sea(east(column), row) || (row > 0 && sea(column, row - 1)) ||
            (row + 1 < h && sea(column, row + 1)))
            cell = static_cast<std::uint8_t>(AtlasCell::Coast);
    };
    const auto coast = [&](std::size_t column, std::size_t row) {
        coastAt(column, row);
        coastAt(west(column), row);
        coastAt(east(column), row);
        if (row > 0) coastAt(column, row - 1);
        if (row + 1 < h) coastAt(column, row + 1);
    };
    for (const AtlasShape& ring : atlas.rings)
        EachEdge(f, atlas, ring, true, [&](double xa, double ya, double xb, double yb, bool isCoast) {
            if (isCoast) WalkPixels(f, xa, ya, xb, yb, coast);
        });
    const auto border = [&](std::size_t column, std::size_t row) {
        std::uint8_t& cell = cells[row * w + column];
        if (cell != static_cast<std::uint8_t>(AtlasCell::Sea)) cell = static_cast<std::uint8_t>(AtlasCell::Border);
    };
    for (const AtlasShape& line : atlas.lines)
        EachEdge(f, atlas, line, false,
                 [&](double xa, double ya, double xb, double yb, bool) { WalkPixels(f, xa, ya, xb, yb, border); });
    return raster;
}

}  // namespace vespra
