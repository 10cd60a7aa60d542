// The path's trace on the map, held to a computation of its own: the path's
// points by the navigator's formulas (the first end's bearing and the
// distance stepped along, not the unit vectors of the program), projected
// without rounding through the bundled latitude table, and the trace checked
// cell by cell against them.
#include "world/path_trace.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "world/map_cells.hpp"

namespace vespra {
namespace {

constexpr double Rad = std::numbers::pi / 180;
constexpr double ColumnWidth = 1.6981132;  // degrees of longitude a column

// LATITUDE.DAT as the display reads it: 155 Turbo Pascal reals of 6 bytes.
LatitudeRows BundledLatitudes() {
    std::ifstream in(std::string(VESPRA_SOURCE_DIR) + "/data/LATITUDE.DAT", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    LatitudeRows rows{};
    EXPECT_EQ(bytes.size(), 6u * MapRows);
    for (int i = 1; i <= MapRows && bytes.size() == 6u * MapRows; ++i) {
        const unsigned char* b = &bytes[static_cast<std::size_t>(6 * (i - 1))];
        if (b[0] == 0) continue;
        std::uint64_t mantissa = 0;
        for (int k = 5; k >= 1; --k) mantissa = mantissa << 8 | b[k];
        const bool negative = (mantissa >> 39) != 0;
        mantissa &= (std::uint64_t{1} << 39) - 1;
        const double value = std::ldexp(1 + std::ldexp(static_cast<double>(mantissa), -39), b[0] - 129);
        rows[i] = negative ? -value : value;
    }
    return rows;
}

const LatitudeRows& Latitudes() {
    static const LatitudeRows rows = BundledLatitudes();
    return rows;
}

// ---- the path by bearing and distance

struct Point {
    double lat, lon;
};

struct Course {
    Point from;
    double bearing;  // radians from north
    double arc;      // radians
};

// The first end's bearing and the distance (haversine); the long path leaves
// the opposite way and runs the rest of the circle. Ends without a direction
// between them leave northwards on the short path, southwards on the long.
Course CourseOf(Point a, Point b, PathWay way) {
    const double p1 = a.lat * Rad, p2 = b.lat * Rad, dl = (b.lon - a.lon) * Rad;
    const double h = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    const double d = 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h));
    double bearing = std::atan2(std::sin(dl) * std::cos(p2),
                                std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    if (d < 1e-7 || std::numbers::pi - d < 1e-7) bearing = 0;
    if (way == PathWay::Short) return {a, bearing, d};
    return {a, bearing + std::numbers::pi, 2 * std::numbers::pi - d};
}

Point Along(const Course& c, double s) {
    const double p1 = c.from.lat * Rad;
    const double p2 =
        std::asin(std::clamp(std::sin(p1) * std::cos(s) + std::cos(p1) * std::sin(s) * std::cos(c.bearing), -1.0, 1.0));
    const double l = c.from.lon * Rad + std::atan2(std::sin(c.bearing) * std::sin(s) * std::cos(p1),
                                                   std::cos(s) - std::sin(p1) * std::sin(p2));
    double lon = std::fmod(l / Rad + 540, 360) - 180;
    return {p2 / Rad, lon};
}

// ---- the projection without rounding

// Where a place lies on a grid of `scale` units a cell (1: cells, 2: pixels
// of the 640 layout), as a unit whose squares are [n, n + 1): the column
// from the longitude, the row read between the latitude table's rows.
struct Exact {
    double x, y;
};
Exact Project(Point p, int rotation, int scale) {
    double x = (p.lon + 180) / ColumnWidth + rotation;
    const LatitudeRows& t = Latitudes();
    double y = MapRows;
    if (p.lat >= t[1]) y = 1;
    for (int j = 1; j < MapRows; ++j)
        if (t[j] >= p.lat && p.lat >= t[j + 1]) {
            y = j + (t[j] - p.lat) / (t[j] - t[j + 1]);
            break;
        }
    if (scale == 1) return {x, y + 0.5};
    return {2 * x - 1, 2 * y};
}

struct Grid {
    int columns, rows;
};
Grid GridOf(int scale) { return {MapColumns * scale, MapRows * scale}; }

int Wrapped(long long n, int period) { return WrapWide(n, period); }

// The path sampled until neighbouring samples lie within half a unit of each
// other (or at a pole, where the longitude jumps).
std::vector<Point> Samples(const Course& c, int rotation, int scale) {
    std::vector<Point> out;
    const int period = GridOf(scale).columns;
    const auto close = [&](Point a, Point b) {
        const Exact pa = Project(a, rotation, scale), pb = Project(b, rotation, scale);
        double dx = std::fmod(std::fabs(pa.x - pb.x), period);
        dx = std::min(dx, period - dx);
        return dx < 0.5 && std::fabs(pa.y - pb.y) < 0.5;
    };
    const auto fill = [&](auto&& self, double s0, Point a, double s1, Point b, int depth) -> void {
        if (depth > 50 || close(a, b)) {
            out.push_back(b);
            return;
        }
        const double sm = (s0 + s1) / 2;
        const Point m = Along(c, sm);
        self(self, s0, a, sm, m, depth + 1);
        self(self, sm, m, s1, b, depth + 1);
    };
    const int steps = std::max(1, static_cast<int>(c.arc / (0.2 * Rad)));
    Point a = Along(c, 0);
    out.push_back(a);
    for (int k = 1; k <= steps; ++k) {
        const double s = c.arc * k / steps;
        const Point b = Along(c, s);
        fill(fill, c.arc * (k - 1) / steps, a, s, b, 0);
        a = b;
    }
    return out;
}

// The squares (cells or pixels) within one unit of the samples.
struct Marks {
    explicit Marks(int scale) : grid(GridOf(scale)), marked(static_cast<std::size_t>(grid.columns * grid.rows)) {}
    void Mark(int column, int row) {
        if (row < 1 || row > grid.rows) return;
        marked[static_cast<std::size_t>((row - 1) * grid.columns + Wrapped(column, grid.columns) - 1)] = true;
    }
    bool Has(int column, int row) const {
        return marked[static_cast<std::size_t>((row - 1) * grid.columns + column - 1)];
    }
    Grid grid;
    std::vector<bool> marked;
};

template <typename Spot>
void ExpectTraceFollows(const std::vector<std::vector<Spot>>& runs, Point a, Point b, PathWay way, int rotation,
                        int scale) {
    const Grid grid = GridOf(scale);
    ASSERT_FALSE(runs.empty());
    // Each next square one of the eight around the one before; a new run
    // only where the trace leaves one edge for the other.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        ASSERT_FALSE(runs[r].empty());
        for (std::size_t i = 0; i < runs[r].size(); ++i) {
            const Spot& s = runs[r][i];
            ASSERT_GE(s.column, 1);
            ASSERT_LE(s.column, grid.columns);
            ASSERT_GE(s.row, 1);
            ASSERT_LE(s.row, grid.rows);
            if (i == 0) {
                if (r == 0) continue;
                const Spot& last = runs[r - 1].back();
                EXPECT_TRUE((last.column == grid.columns && s.column == 1) ||
                            (last.column == 1 && s.column == grid.columns))
                    << "run " << r << " begins at column " << s.column << " after " << last.column;
                EXPECT_LE(std::abs(s.row - last.row), 1);
                continue;
            }
            const Spot& p = runs[r][i - 1];
            EXPECT_LE(std::abs(s.column - p.column), 1) << "run " << r << " square " << i;
            EXPECT_LE(std::abs(s.row - p.row), 1) << "run " << r << " square " << i;
            EXPECT_FALSE(s.column == p.column && s.row == p.row) << "run " << r << " square " << i;
        }
    }
    const std::vector<Point> samples = Samples(CourseOf(a, b, way), rotation, scale);
    // Every square of the trace within one unit of the path: each sample
    // marks the squares it lies within one unit of, and a sample at a pole
    // marks the pole's rows whole, since the pole is the map's whole edge.
    Marks near(scale);
    for (const Point& p : samples) {
        const Exact e = Project(p, rotation, scale);
        if (std::fabs(p.lat) > 90 - 1e-4) {
            for (int c = 1; c <= grid.columns; ++c)
                for (int dr = -2; dr <= 2; ++dr) near.Mark(c, static_cast<int>(std::floor(e.y)) + dr);
        }
        const int fx = static_cast<int>(std::floor(e.x)), fy = static_cast<int>(std::floor(e.y));
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) near.Mark(fx + dc, fy + dr);
    }
    Marks traced(scale);
    for (const auto& run : runs)
        for (const Spot& s : run) {
            EXPECT_TRUE(near.Has(s.column, s.row)) << "square " << s.column << "," << s.row << " is off the path";
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) traced.Mark(s.column + dc, s.row + dr);
        }
    // And the path within one unit of the trace all along, but at a pole,
    // whose longitude means nothing.
    for (const Point& p : samples) {
        if (std::fabs(p.lat) > 90 - 1e-4) continue;
        const Exact e = Project(p, rotation, scale);
        const int column = Wrapped(static_cast<long long>(std::floor(e.x)), grid.columns);
        const int row = std::clamp(static_cast<int>(std::floor(e.y)), 1, grid.rows);
        EXPECT_TRUE(traced.Has(column, row)) << "the path at " << p.lat << "," << p.lon << " is not traced";
    }
}

std::vector<MapCell> Joined(const std::vector<CellRun>& runs) {
    std::vector<MapCell> all;
    for (const CellRun& r : runs) all.insert(all.end(), r.begin(), r.end());
    return all;
}

TEST(PathTrace, PixelsLieInTheCellOfTheMarks) {
    const LatitudeRows latitudes = Latitudes();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    for (int k = 0; k < 2000; ++k) {
        const double la = k < 4 ? std::array{90.0, -90.0, 0.0, 45.5}[k] : lat(random);
        const double lo = k < 4 ? std::array{180.0, -180.0, 0.0, 179.99}[k] : lon(random);
        const MapCell cell = ShownCell(la, lo, MapView{k % MapColumns, latitudes});
        const MapPixel pixel = ProjectedPixel(la, lo, k % MapColumns, Latitudes());
        const PixelBlock block = CellBlock(cell.column, cell.row, true);
        EXPECT_GE(pixel.column, block.left);
        EXPECT_LE(pixel.column, block.right);
        EXPECT_GE(pixel.row, block.top);
        EXPECT_LE(pixel.row, block.bottom);
        // Within the block, the half the place lies in (the last row's
        // block reaches further north than half a row, as LatitudeToRow
        // gives it).
        if (k < 4) continue;
        const Exact e = Project({la, lo}, k % MapColumns, 2);
        EXPECT_EQ(pixel.column, Wrapped(static_cast<long long>(std::floor(e.x)), MaxMapWidth)) << la << "," << lo;
        if (cell.row < MapRows) {
            EXPECT_EQ(pixel.row, static_cast<int>(std::floor(e.y))) << la << "," << lo;
        }
    }
}

TEST(PathTrace, FollowsThePathAcrossTheEdgesAndPoles) {
    struct Case {
        const char* what;
        Point a, b;
        PathWay way;
        int rotation;
        std::size_t runs;
    };
    const Case cases[] = {
        {"Tokyo to San Francisco, over the date line", {35.7, 139.7}, {37.8, -122.4}, PathWay::Short, 0, 2},
        {"the same under a half turn: the date line mid-map", {35.7, 139.7}, {37.8, -122.4}, PathWay::Short, 106, 1},
        {"the long way round, clear of the edge", {35.7, 139.7}, {37.8, -122.4}, PathWay::Long, 0, 1},
        {"London to Sydney under a turn of 50", {51.5, -0.1}, {-33.9, 151.2}, PathWay::Short, 50, 2},
        {"over the north pole along the meridian", {60, 10}, {60, -170}, PathWay::Short, 0, 1},
        {"over the south pole, long way", {60, 10}, {60, -170}, PathWay::Long, 0, 1},
        {"past the pole by a hair, over the edge", {60, 10}, {60.0001, -170.0001}, PathWay::Short, 30, 2},
        {"opposite ends: north on the short path", {40, -74}, {-40, 106}, PathWay::Short, 0, 1},
        {"opposite ends: south on the long path", {40, -74}, {-40, 106}, PathWay::Long, 0, 1},
        {"equal ends: round the meridian on the long path", {40, -74}, {40, -74}, PathWay::Long, 0, 1},
        {"along the equator the whole long way", {0, 0}, {0, 1}, PathWay::Long, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GlobePoint from{c.a.lat, c.a.lon}, to{c.b.lat, c.b.lon};
        const std::vector<CellRun> cells = PathTraceCells(from, to, c.way, c.rotation, Latitudes());
        EXPECT_EQ(cells.size(), c.runs);
        ExpectTraceFollows(cells, c.a, c.b, c.way, c.rotation, 1);
        ExpectTraceFollows(PathTracePixels(from, to, c.way, c.rotation, Latitudes()), c.a, c.b, c.way, c.rotation, 2);
        const MapCell first = ShownCell(c.a.lat, c.a.lon, MapView{c.rotation, Latitudes()});
        const MapCell last = ShownCell(c.b.lat, c.b.lon, MapView{c.rotation, Latitudes()});
        EXPECT_EQ(cells.front().front().column, first.column);
        EXPECT_EQ(cells.front().front().row, first.row);
        EXPECT_EQ(cells.back().back().column, last.column);
        EXPECT_EQ(cells.back().back().row, last.row);
    }
}

// Where the trace meets the edge: the latitude of the path at the date
// line, from the great circle's own equation (Napier), in the edge columns.
TEST(PathTrace, MeetsTheDateLineWhereTheGreatCircleDoes) {
    const double p1 = 35.7 * Rad, l1 = 139.7 * Rad, p2 = 37.8 * Rad, l2 = -122.4 * Rad, l = std::numbers::pi;
    const double crossing =
        std::atan((std::sin(p1) * std::cos(p2) * std::sin(l - l2) - std::sin(p2) * std::cos(p1) * std::sin(l - l1)) /
                  (std::cos(p1) * std::cos(p2) * std::sin(l1 - l2))) /
        Rad;
    const std::vector<CellRun> runs = PathTraceCells({35.7, 139.7}, {37.8, -122.4}, PathWay::Short, 0, Latitudes());
    ASSERT_EQ(runs.size(), 2u);
    const int row = LatitudeToRow(crossing, Latitudes());
    EXPECT_EQ(runs[0].back().column, MapColumns);
    EXPECT_EQ(runs[1].front().column, 1);
    EXPECT_LE(std::abs(runs[0].back().row - row), 1) << crossing;
    EXPECT_LE(std::abs(runs[1].front().row - row), 1) << crossing;
}

TEST(PathTrace, PoleAndEqualEnds) {
    // Exactly over the pole the run follows the top row between the
    // meridians it comes up and goes down, on the map.
    const std::vector<CellRun> over = PathTraceCells({60, 10}, {60, -170}, PathWay::Short, 0, Latitudes());
    ASSERT_EQ(over.size(), 1u);
    std::vector<int> top;
    for (const MapCell& c : over[0])
        if (c.row == 1) top.push_back(c.column);
    const int up = LongitudeToColumn(10), down = LongitudeToColumn(-170);
    ASSERT_EQ(top.size(), static_cast<std::size_t>(up - down + 1));
    for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i], up - static_cast<int>(i));
    // Equal ends: their one cell on the short path.
    const std::vector<CellRun> same = PathTraceCells({40, -74}, {40, -74}, PathWay::Short, 0, Latitudes());
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].size(), 1u);
    // A latitude table out of order still gives an unbroken trace, whose
    // cells are where that table puts the path's points.
    LatitudeRows shuffled = Latitudes();
    std::swap(shuffled[40], shuffled[90]);
    std::swap(shuffled[10], shuffled[150]);
    for (const PathWay way : {PathWay::Short, PathWay::Long}) {
        const std::vector<CellRun> runs = PathTraceCells({70, -20}, {-60, 30}, way, 0, shuffled);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front().front().row, LatitudeToRow(70, shuffled));
        EXPECT_EQ(runs.back().back().row, LatitudeToRow(-60, shuffled));
        for (const CellRun& run : runs)
            for (std::size_t i = 1; i < run.size(); ++i) {
                EXPECT_LE(std::abs(run[i].column - run[i - 1].column), 1);
                EXPECT_LE(std::abs(run[i].row - run[i - 1].row), 1);
            }
    }
    // Figures far out, any rotation and a table holding no number stay on
    // the map and unbroken.
    LatitudeRows broken = Latitudes();
    broken[77] = std::nan("");
    const struct {
        GlobePoint from, to;
        int rotation;
        const LatitudeRows& rows;
    } far[] = {
        {{1e308, -1e308}, {-1e308, 1e308}, INT_MIN, Latitudes()},
        {{95, 200}, {-95, -540}, INT_MAX, broken},
        {{0, 0}, {0, 179.9999999}, -1, broken},
    };
    for (const auto& f : far)
        for (const PathWay way : {PathWay::Short, PathWay::Long})
            for (const auto& run : PathTracePixels(f.from, f.to, way, f.rotation, f.rows)) {
                ASSERT_FALSE(run.empty());
                for (std::size_t i = 0; i < run.size(); ++i) {
                    EXPECT_TRUE(run[i].column >= 1 && run[i].column <= MaxMapWidth && run[i].row >= 1 &&
                                run[i].row <= MaxMapHeight);
                    if (i == 0) continue;
                    EXPECT_LE(std::abs(run[i].column - run[i - 1].column), 1);
                    EXPECT_LE(std::abs(run[i].row - run[i - 1].row), 1);
                }
            }
    // Figures with no meaning trace nothing.
    EXPECT_TRUE(PathTraceCells({std::nan(""), 0}, {0, 0}, PathWay::Short, 0, Latitudes()).empty());
    EXPECT_TRUE(PathTracePixels({0, 0}, {0, INFINITY}, PathWay::Long, 0, Latitudes()).empty());
}

// Many pairs: the trace follows the path within one cell (and one pixel),
// unbroken but at the edges, and a turn of the globe only moves it along
// the columns.
TEST(PathTrace, FollowsRandomPathsUnderAnyRotation) {
    std::mt19937 random(21);
    std::uniform_real_distribution<double> z(-1, 1), lon(-180, 180);
    std::uniform_int_distribution<int> turn(0, MapColumns - 1);
    for (int k = 0; k < 150; ++k) {
        const Point a{std::asin(z(random)) / Rad, lon(random)}, b{std::asin(z(random)) / Rad, lon(random)};
        const PathWay way = k % 2 ? PathWay::Long : PathWay::Short;
        const int rotation = turn(random);
        SCOPED_TRACE(std::to_string(a.lat) + "," + std::to_string(a.lon) + " to " + std::to_string(b.lat) + "," +
                     std::to_string(b.lon) + (k % 2 ? " long" : " short") + ", turned " + std::to_string(rotation));
        const GlobePoint from{a.lat, a.lon}, to{b.lat, b.lon};
        const std::vector<CellRun> turned = PathTraceCells(from, to, way, rotation, Latitudes());
        ExpectTraceFollows(turned, a, b, way, rotation, 1);
        if (k % 5 == 0)
            ExpectTraceFollows(PathTracePixels(from, to, way, rotation, Latitudes()), a, b, way, rotation, 2);
        const std::vector<MapCell> plain = Joined(PathTraceCells(from, to, way, 0, Latitudes()));
        const std::vector<MapCell> moved = Joined(turned);
        // The ends in the cells the marks would stand in.
        const MapCell first = ShownCell(a.lat, a.lon, MapView{rotation, Latitudes()});
        const MapCell last = ShownCell(b.lat, b.lon, MapView{rotation, Latitudes()});
        EXPECT_EQ(moved.front().column, first.column);
        EXPECT_EQ(moved.front().row, first.row);
        EXPECT_EQ(moved.back().column, last.column);
        EXPECT_EQ(moved.back().row, last.row);
        ASSERT_EQ(plain.size(), moved.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(moved[i].column, wrap212(plain[i].column + rotation));
            EXPECT_EQ(moved[i].row, plain[i].row);
        }
    }
}

TEST(SplitAtAntimeridian, CutsWhereTheLongitudeWraps) {
    // Tokyo to San Francisco: one cut, both sides at the crossing.
    const std::vector<GlobePoint> points = GreatCirclePoints(35.7, 139.7, 37.8, -122.4, 1, PathWay::Short);
    const auto parts = SplitAtAntimeridian(points);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].back().longitude, 180);
    EXPECT_EQ(parts[1].front().longitude, -180);
    EXPECT_EQ(parts[0].back().latitude, parts[1].front().latitude);
    EXPECT_EQ(parts[0].size() + parts[1].size(), points.size() + 2);
    const double p1 = 35.7 * Rad, l1 = 139.7 * Rad, p2 = 37.8 * Rad, l2 = -122.4 * Rad, l = std::numbers::pi;
    const double crossing =
        std::atan((std::sin(p1) * std::cos(p2) * std::sin(l - l2) - std::sin(p2) * std::cos(p1) * std::sin(l - l1)) /
                  (std::cos(p1) * std::cos(p2) * std::sin(l1 - l2))) /
        Rad;
    EXPECT_NEAR(parts[0].back().latitude, crossing, 1e-9);
    // Westwards the cut is the other way round.
    const auto back = SplitAtAntimeridian(GreatCirclePoints(37.8, -122.4, 35.7, 139.7, 1, PathWay::Short));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].back().longitude, -180);
    EXPECT_EQ(back[1].front().longitude, 180);
    // Over a pole the longitude steps 180 degrees: no cut.
    EXPECT_EQ(SplitAtAntimeridian(GreatCirclePoints(60, 10, 60, -170, 5, PathWay::Short)).size(), 1u);
    // An end on the antimeridian leaves no part of one point.
    const auto edge = SplitAtAntimeridian({{10, 180}, {11, -179}, {12, -178}});
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_EQ(edge[0].front().longitude, -180);
    EXPECT_TRUE(SplitAtAntimeridian({}).empty());
}

}  // namespace
}  // namespace vespra
