// The path's trace on the map: the points of the great circle projected as
// the marks are, with more points worked out wherever two neighbours of the
// trace fall further apart than the cells (or pixels) around each other.
#include "world/path_trace.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

namespace vespra {

namespace {

// True when every row's latitude is no further north than the one above it,
// as the bundled table's are: the first row at or south of a latitude can
// then be found by halving.
bool NorthToSouth(const LatitudeRows& latitudes) {
    for (int i = 1; i < MapRows; ++i)
        if (!(latitudes[i] >= latitudes[i + 1])) return false;
    return true;
}

// LatitudeToRow's row by the given table; `ordered` when NorthToSouth holds,
// which gives the same row sooner.
int RowIn(double latitude, const LatitudeRows& latitudes, bool ordered) {
    if (!ordered) return LatitudeToRow(latitude, latitudes);
    int i = 1;
    int south = MapRows + 1;
    while (i < south) {
        const int mid = (i + south) / 2;
        if (latitudes[mid] <= latitude) south = mid;
        else i = mid + 1;
    }
    if (i > MapRows) return MapRows;
    if (i > 1 && i < MapRows && std::fabs(latitude - latitudes[i - 1]) < std::fabs(latitude - latitudes[i]))
        return i - 1;
    return i;
}

MapCell CellIn(double latitude, double longitude, int rotation, const LatitudeRows& latitudes, bool ordered) {
    return {wrap212(static_cast<long long>(LongitudeToColumn(longitude)) + rotation),
            RowIn(latitude, latitudes, ordered)};
}

MapPixel PixelIn(double latitude, double longitude, int rotation, const LatitudeRows& latitudes, bool ordered) {
    const MapCell cell = CellIn(latitude, longitude, rotation, latitudes, ordered);
    // The column's width is the step LongitudeToColumn divides by; the right
    // half of it is the second pixel.
    double part = (longitude + 180) / 1.6981132;
    part = std::isfinite(part) ? part - std::trunc(part) : 0;
    if (part < 0) part += 1;
    // North of the row's own latitude is the upper half of its block.
    const bool upper = latitude > latitudes[cell.row];
    return {2 * cell.column - (part >= 0.5 ? 0 : 1), 2 * cell.row - (upper ? 1 : 0)};
}

}  // namespace

MapPixel ProjectedPixel(double latitude, double longitude, int rotation, const LatitudeRows& latitudes) {
    return PixelIn(latitude, longitude, rotation, latitudes, false);
}

namespace {

// A place of the trace on a grid: a cell or a pixel.
struct Spot {
    int column = 0;
    int row = 0;
    bool operator==(const Spot&) const = default;
};

// The coarse points are this far apart along the path before any is added.
// Between two of them a great circle's longitude changes one way, and its
// latitude one way but near its northern- or southernmost point, where it
// turns back by less than a hundredth of a degree: two neighbouring cells at
// the ends leave the path between them within one cell of both.
constexpr double CoarseStep = 2 * std::numbers::pi / 180;
// Halving an interval ends here: only a path exactly over a pole (or a
// latitude table out of order) leaves a gap this short, where its
// longitude jumps.
constexpr int DeepestHalving = 60;
// A point this close to a pole (degrees, some 0.1 mm) stands at the pole.
constexpr double PoleDegrees = 1e-9;

template <typename Project>
class Tracer {
public:
    Tracer(const PathArc& path, int columns, Project project) : path_(path), columns_(columns), project_(project) {}

    std::vector<std::vector<Spot>> Trace(GlobePoint from, GlobePoint to) {
        const int steps = std::max(1, static_cast<int>(std::ceil(path_.arc / CoarseStep)));
        double ta = 0;
        Spot a = project_(from);
        runs_.push_back({a});
        for (int k = 1; k <= steps; ++k) {
            const double tb = path_.arc * k / steps;
            const Spot b = k == steps ? project_(to) : project_(PointAlong(path_, tb));
            Refine(ta, a, tb, b, 0);
            ta = tb;
            a = b;
        }
        return std::move(runs_);
    }

private:
    // Columns from a to b the short way round the map: -columns/2..columns/2.
    int ColumnStep(const Spot& a, const Spot& b) const {
        int d = b.column - a.column;
        if (d > columns_ / 2) d -= columns_;
        else if (d < -columns_ / 2) d += columns_;
        return d;
    }
    int Gap(const Spot& a, const Spot& b) const {
        return std::max(std::abs(ColumnStep(a, b)), std::abs(b.row - a.row));
    }

    void Refine(double ta, const Spot& a, double tb, const Spot& b, int depth) {
        if (Gap(a, b) > 1 && depth < DeepestHalving) {
            const double tm = 0.5 * (ta + tb);
            const GlobePoint pm = PointAlong(path_, tm);
            Spot m = project_(pm);
            // At a pole the longitude means nothing: the point stands in
            // the column the trace came up in.
            if (std::fabs(pm.latitude) > 90 - PoleDegrees) m.column = a.column;
            Refine(ta, a, tm, m, depth + 1);
            Refine(tm, m, tb, b, depth + 1);
            return;
        }
        if (Gap(a, b) > 1) Walk(a, b);
        Emit(b);
    }

    // The spots between a and b where halving found none: along the row
    // the way that stays on the map (the row of a pole), else straight
    // across the short way.
    void Walk(const Spot& a, const Spot& b) {
        Spot at = a;
        if (a.row == b.row) {
            const int step = b.column > a.column ? 1 : -1;
            for (at.column += step; at.column != b.column; at.column += step) Emit(at);
            return;
        }
        for (;;) {
            const int dc = ColumnStep(at, b), dr = b.row - at.row;
            if (std::abs(dc) <= 1 && std::abs(dr) <= 1) return;
            at.column += (dc > 0) - (dc < 0);
            if (at.column < 1) at.column += columns_;
            if (at.column > columns_) at.column -= columns_;
            at.row += (dr > 0) - (dr < 0);
            Emit(at);
        }
    }

    void Emit(const Spot& s) {
        const Spot& last = runs_.back().back();
        if (s == last) return;
        const int across = last.column + ColumnStep(last, s);
        if (across < 1 || across > columns_) runs_.emplace_back();
        runs_.back().push_back(s);
    }

    const PathArc& path_;
    int columns_;
    Project project_;
    std::vector<std::vector<Spot>> runs_;
};

template <typename Project>
std::vector<std::vector<Spot>> TraceOn(GlobePoint from, GlobePoint to, PathWay way, int columns, Project project) {
    const std::optional<PathArc> path = PathArcOf(from.latitude, from.longitude, to.latitude, to.longitude, way);
    if (!path) return {};
    return Tracer<Project>(*path, columns, project).Trace(from, to);
}

template <typename Out>
std::vector<std::vector<Out>> Converted(const std::vector<std::vector<Spot>>& runs) {
    std::vector<std::vector<Out>> out;
    out.reserve(runs.size());
    for (const auto& run : runs) {
        auto& o = out.emplace_back();
        o.reserve(run.size());
        for (const Spot& s : run) o.push_back({s.column, s.row});
    }
    return out;
}

}  // namespace

std::vector<CellRun> PathTraceCells(GlobePoint from, GlobePoint to, PathWay way, int rotation,
                                    const LatitudeRows& latitudes) {
    const auto project = [rotation, &latitudes, ordered = NorthToSouth(latitudes)](GlobePoint p) {
        const MapCell c = CellIn(p.latitude, p.longitude, rotation, latitudes, ordered);
        return Spot{c.column, c.row};
    };
    return Converted<MapCell>(TraceOn(from, to, way, MapColumns, project));
}

std::vector<PixelRun> PathTracePixels(GlobePoint from, GlobePoint to, PathWay way, int rotation,
                                      const LatitudeRows& latitudes) {
    const auto project = [rotation, &latitudes, ordered = NorthToSouth(latitudes)](GlobePoint p) {
        const MapPixel c = PixelIn(p.latitude, p.longitude, rotation, latitudes, ordered);
        return Spot{c.column, c.row};
    };
    return Converted<MapPixel>(TraceOn(from, to, way, MaxMapWidth, project));
}

namespace {

std::array<double, 3> UnitVector(const GlobePoint& p) {
    constexpr double Radians = std::numbers::pi / 180;
    const double phi = p.latitude * Radians, lambda = p.longitude * Radians;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// The latitude where the great circle through a and b meets the
// antimeridian between them: where their chord crosses its plane, seen
// from the globe's centre.
double CrossingLatitude(const GlobePoint& a, const GlobePoint& b) {
    const std::array<double, 3> p = UnitVector(a), q = UnitVector(b);
    const double across = p[1] - q[1];
    const double t = std::fabs(across) > 1e-300 ? std::clamp(p[1] / across, 0.0, 1.0) : 0.5;
    const double x = p[0] + t * (q[0] - p[0]), y = p[1] + t * (q[1] - p[1]), z = p[2] + t * (q[2] - p[2]);
    if (std::hypot(x, y, z) < 1e-12) return a.latitude;
    return std::atan2(z, std::hypot(x, y)) * 180 / std::numbers::pi;
}

}  // namespace

std::vector<std::vector<GlobePoint>> SplitAtAntimeridian(const std::vector<GlobePoint>& points) {
    std::vector<std::vector<GlobePoint>> parts;
    if (points.empty()) return parts;
    // A point at a pole takes the longitude of the one before it (the first
    // that of the one after it): its own means nothing.
    std::vector<GlobePoint> at = points;
    for (std::size_t i = 0; i < at.size(); ++i)
        if (std::fabs(at[i].latitude) > 90 - PoleDegrees && at.size() > 1)
            at[i].longitude = i > 0 ? at[i - 1].longitude : at[1].longitude;
    parts.push_back({at.front()});
    for (std::size_t i = 1; i < at.size(); ++i) {
        const GlobePoint& a = at[i - 1];
        const GlobePoint& b = at[i];
        // A step over a pole is 180 degrees and a rounding.
        if (std::fabs(b.longitude - a.longitude) > 180 + 1e-6) {
            const double side = a.longitude < 0 ? -180.0 : 180.0;
            // An end on the antimeridian is the crossing itself.
            const double latitude = a.longitude == side    ? a.latitude
                                    : b.longitude == -side ? b.latitude
                                                           : CrossingLatitude(a, b);
            if (a.longitude != side) parts.back().push_back({latitude, side});
            parts.push_back({{latitude, -side}});
            if (b.longitude == -side && b.latitude == latitude) continue;
        }
        parts.back().push_back(b);
    }
    // A path that begins or ends on the antimeridian leaves a part of its
    // one end there, which the other side's part already holds.
    if (parts.size() > 1) std::erase_if(parts, [](const std::vector<GlobePoint>& part) { return part.size() < 2; });
    return parts;
}

}  // namespace vespra
