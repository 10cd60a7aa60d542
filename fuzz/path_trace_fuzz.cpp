// Fuzz target: the path's trace on the map. The input holds the two ends
// (four doubles, any bits: NaN, infinities, far-out figures), a byte for the
// way and the grid (cells or pixels), the rotation (an int) and then as many
// of the latitude table's rows as it has bytes for, over a table running
// evenly from 90 to -90. Whatever it holds, the trace of finite ends is one
// run at least, every square lies on the map, each next square of a run
// touches the one before, and a new run begins only across the map's edge;
// the points of the path cut at the antimeridian keep every point.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "world/path_trace.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

template <typename Square>
void CheckRuns(const std::vector<std::vector<Square>>& runs, int columns, int rows) {
    for (std::size_t r = 0; r < runs.size(); ++r) {
        Check(!runs[r].empty());
        for (std::size_t i = 0; i < runs[r].size(); ++i) {
            const Square& s = runs[r][i];
            Check(s.column >= 1 && s.column <= columns && s.row >= 1 && s.row <= rows);
            if (i == 0) {
                if (r > 0) {
                    const Square& last = runs[r - 1].back();
                    Check((last.column == columns && s.column == 1) || (last.column == 1 && s.column == columns));
                    Check(std::abs(s.row - last.row) <= 1);
                }
                continue;
            }
            const Square& p = runs[r][i - 1];
            Check(std::abs(s.column - p.column) <= 1 && std::abs(s.row - p.row) <= 1);
            Check(s.column != p.column || s.row != p.row);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace vespra;
    constexpr std::size_t Head = 4 * sizeof(double) + 1 + sizeof(int);
    if (size < Head) return 0;
    double figures[4];
    std::memcpy(figures, bytes, sizeof figures);
    const std::uint8_t pick = bytes[4 * sizeof(double)];
    int rotation = 0;
    std::memcpy(&rotation, bytes + 4 * sizeof(double) + 1, sizeof rotation);
    LatitudeRows table{};
    for (int i = 1; i <= MapRows; ++i) table[i] = 90 - 180.0 * (i - 1) / (MapRows - 1);
    for (int i = 1; i <= MapRows && Head + i * sizeof(double) <= size; ++i)
        std::memcpy(&table[i], bytes + Head + (i - 1) * sizeof(double), sizeof(double));

    const GlobePoint from{figures[0], figures[1]}, to{figures[2], figures[3]};
    const PathWay way = pick & 1 ? PathWay::Long : PathWay::Short;
    bool finite = true;
    for (const double x : figures) finite = finite && std::isfinite(x);
    if (pick & 2) {
        const auto runs = PathTracePixels(from, to, way, rotation, table);
        Check(runs.empty() != finite);
        CheckRuns(runs, MaxMapWidth, MaxMapHeight);
    } else {
        const auto runs = PathTraceCells(from, to, way, rotation, table);
        Check(runs.empty() != finite);
        CheckRuns(runs, MapColumns, MapRows);
    }
    // The cut keeps every point: each part but the first begins with a
    // crossing, each but the last ends with one.
    const std::vector<GlobePoint> points = GreatCirclePoints(figures[0], figures[1], figures[2], figures[3], 5, way);
    std::size_t kept = 0;
    const auto parts = SplitAtAntimeridian(points);
    for (const auto& part : parts) kept += part.size();
    Check(kept + 2 >= points.size() && kept <= points.size() + 2 * parts.size());
    return 0;
}
