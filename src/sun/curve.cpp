// Drawing the day-night curve over the map, with the "Day" and "Nite" labels
// beside it. Everything is drawn by inversion (except the points themselves
// under night shading), so the display always restores the map first.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/one_based.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"
#include "world/map_cells.hpp"

namespace vespra {

namespace {

// Days of the year on which the night lies over the south pole.
constexpr double SouthNightFirst = 81;
constexpr double SouthNightLast = 264;

void Rectangle(int left, int top, int right, int bottom, bool invert) {
    kit::Rect r;
    kit::SetRect(r, left, top, right, bottom);
    if (invert) kit::InvertRect(r);
    else kit::PaintRect(r);
}

// Sets of small numbers as bits, n at bit n % 64 of word n / 64.
template <std::size_t Words>
void FlipBit(std::array<std::uint64_t, Words>& bits, int n) {
    const auto bit = static_cast<unsigned>(n);
    bits[bit / 64] ^= std::uint64_t{1} << (bit % 64);
}
template <std::size_t Words>
void SetBit(std::array<std::uint64_t, Words>& bits, int n) {
    const auto bit = static_cast<unsigned>(n);
    bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

// The first number from `from` on whose bit is `set`, or `count`.
template <std::size_t Words>
int NextBit(const std::array<std::uint64_t, Words>& bits, int from, bool set, int count) {
    while (from < count) {
        const auto w = static_cast<std::size_t>(from / 64);
        const std::uint64_t word = (set ? bits[w] : ~bits[w]) & (~std::uint64_t{0} << (from % 64));
        if (word != 0) return std::min(static_cast<int>(w) * 64 + std::countr_zero(word), count);
        from = (static_cast<int>(w) + 1) * 64;
    }
    return count;
}

// Calls `run(first, end)` for each run of set bits below `count`, first
// included and end not.
template <std::size_t Words, typename Run>
void ForEachRun(const std::array<std::uint64_t, Words>& bits, int count, Run run) {
    for (int first = NextBit(bits, 0, true, count); first < count;) {
        const int end = NextBit(bits, first, false, count);
        run(first, end);
        first = NextBit(bits, end, true, count);
    }
}

// The night shading: each column shaded from the pole to the row next to its
// first point, counted in whole cells (2 x 2 pixels in the 640 layout; counted
// in pixels from the pole's top pixel to the far pixel of the other cell, a
// south pole would leave the bottom pixel row of the map and the top pixel row
// under the line unshaded). A column two pixels wide inverted from top to
// bottom visits every row of the frame for two bytes, so the columns are
// gathered first and inverted as rectangles, band by band of rows in which
// the same columns are shaded. Columns are disjoint and each pixel is inverted
// once either way, so the picture is the same.
class NightShade {
public:
    // `cell` pixels to a cell; the map window `height` pixels high.
    NightShade(int cell, int height) : cell_(cell), height_(height), toggles_(static_cast<std::size_t>(height) + 2) {}

    // Column 1..MapColumns shaded from one cell row to another, in either order.
    void Add(int column, int fromRow, int toRow) {
        const int top = std::max((std::min(fromRow, toRow) - 1) * cell_ + 1, 1);
        const int bottom = std::min(std::max(fromRow, toRow) * cell_, height_);
        if (top > bottom) return;
        Toggle(toggles_[static_cast<std::size_t>(top)], column);
        Toggle(toggles_[static_cast<std::size_t>(bottom) + 1], column);
    }

    // Inverts what was added. A row whose toggles are all clear shades the
    // same columns as the row above it.
    void Invert() const {
        Columns shaded{};
        int bandTop = 1;
        for (int y = 1; y <= height_ + 1; ++y) {
            const Columns& t = toggles_[static_cast<std::size_t>(y)];
            if (y <= height_ && std::all_of(t.begin(), t.end(), [](std::uint64_t w) { return w == 0; })) continue;
            if (y > bandTop) InvertBand(shaded, bandTop, y - 1);
            for (std::size_t w = 0; w < shaded.size(); ++w) shaded[w] ^= t[w];
            bandTop = y;
        }
    }

private:
    static constexpr int ColumnCount = MapColumns;
    using Columns = std::array<std::uint64_t, (ColumnCount + 63) / 64>;  // a bit a column, column c at bit c - 1

    static void Toggle(Columns& bits, int column) { FlipBit(bits, column - 1); }
    // Each run of neighbouring shaded columns, rows top..bottom, as one rectangle.
    void InvertBand(const Columns& shaded, int top, int bottom) const {
        ForEachRun(shaded, ColumnCount,
                   [&](int first, int end) { Rectangle(first * cell_ + 1, top, end * cell_, bottom, true); });
    }

    int cell_, height_;
    std::vector<Columns> toggles_;  // by pixel row: the columns whose shading begins there or ended on the row above
};

// The blocks of the line drawn without night shading. Neighbouring points
// overlap by a cell; inverted one by one, every overlap would be inverted
// twice and the flat stretches of the line would vanish. So the blocks are
// gathered first, as one run of pixels for each of their rows, and every pixel
// the runs cover is inverted once.
class LineBlocks {
public:
    LineBlocks(int width, int height) : width_(width), height_(height) {}

    // A block in map-window pixels; what lies outside the window is dropped.
    void Add(int left, int top, int right, int bottom) {
        left = std::max(left, 1);
        right = std::min(right, width_);
        if (left > right) return;
        for (int y = std::max(top, 1); y <= std::min(bottom, height_); ++y) runs_.push_back({y, left, right});
    }

    // Inverts each covered pixel once: the runs of a row, in order, are joined
    // where they overlap or touch, and each joined run is inverted whole.
    void Invert() const {
        // The runs by row (counted, then placed), then each row's runs by
        // their left end; a row holds only a few, mostly in order already.
        std::vector<std::size_t> first(static_cast<std::size_t>(height_) + 2, 0);
        for (const Run& r : runs_) ++first[static_cast<std::size_t>(r.y) + 1];
        for (std::size_t y = 1; y < first.size(); ++y) first[y] += first[y - 1];
        std::vector<Run> byRow(runs_.size());
        std::vector<std::size_t> next(first);
        for (const Run& r : runs_) byRow[next[static_cast<std::size_t>(r.y)]++] = r;
        for (std::size_t y = 1; y <= static_cast<std::size_t>(height_); ++y) {
            const auto from = byRow.begin() + static_cast<std::ptrdiff_t>(first[y]);
            const auto to = byRow.begin() + static_cast<std::ptrdiff_t>(first[y + 1]);
            for (auto i = from; i != to; ++i)
                for (auto j = i; j != from && (j - 1)->left > j->left; --j) std::iter_swap(j, j - 1);
            for (auto i = from; i != to;) {
                Run joined = *i++;
                while (i != to && i->left <= joined.right + 1) joined.right = std::max(joined.right, (i++)->right);
                Rectangle(joined.left, joined.y, joined.right, joined.y, true);
            }
        }
    }

private:
    struct Run {
        int y, left, right;
    };
    int width_, height_;
    std::vector<Run> runs_;
};

void DrawLabels(bool nightSouth) {
    SelectDisplayWindow(LeftStrip());
    kit::PenColour(ColourTable()[DayNightLabel]);
    kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
    ScaledMoveTo(1, 18);
    kit::DrawText(nightSouth ? "Day" : "Nite");
    // The bottom label stands at strip pixels, not at a base position.
    kit::MoveTo(1, HiRes() ? 295 : 148);
    kit::DrawText(nightSouth ? "Nite" : "Day");
}

}  // namespace

void DrawCurve(int globeRotation, bool nightInvert) {
    const CurveStateRecord& curve = CurveState();
    if (!curve.loaded) return;

    const bool nightSouth = curve.fileDate >= SouthNightFirst && curve.fileDate <= SouthNightLast;
    const int poleRow = nightSouth ? MapRows : 1;
    const int step = nightSouth ? 1 : -1;
    DrawLabels(nightSouth);

    SelectDisplayWindow(MapWindow());
    kit::PenColour(CurveColour());
    const int count = std::min(curve.pointCount, MaxCurvePoints);
    auto column = [&](const CurvePoint& p) { return ShownColumn(p.x, globeRotation, curve.shiftColumns); };
    const bool hiRes = HiRes();
    auto drawPoint = [hiRes](int c, int r) {
        const PixelBlock b = CellBlock(c, r, hiRes);
        if (hiRes) Rectangle(b.left, b.top, b.right, b.bottom, false);
        else kit::SetPixel(c, r);
    };
    if (nightInvert) {
        // Only the first point of a column shades it, from the pole to the row
        // next to the point; the points after it draw over the shading. A
        // point's cell lies in its own column, so the cells can wait until
        // the shading is done, gathered as each column's rows and painted a
        // run of rows at a time; only a first point inside its own shading
        // (at the pole) is painted before it, to be inverted with it.
        using RowBits = std::array<std::uint64_t, (MapRows + 63) / 64>;
        OneBased<bool, MapColumns> shaded{};      // by column
        std::array<RowBits, MapColumns> cells{};  // by column from 0: rows 1..MapRows at bits 0..MapRows - 1
        auto keep = [&](int c, int r) {
            if (r >= 1 && r <= MapRows) SetBit(cells[static_cast<std::size_t>(c - 1)], r - 1);
            else drawPoint(c, r);  // off the map's rows: clipped in any order
        };
        NightShade shade(CellPixels(hiRes), kit::WindowRect().bottom);
        for (int i = 1; i <= count; ++i) {
            const CurvePoint& p = curve.points[i];
            if (p.x < 0) continue;
            const int c = column(p), r = p.y;
            if (shaded[c]) {
                keep(c, r);
                continue;
            }
            shaded[c] = true;
            // At the pole's row or beyond it, seen from the point's side.
            const bool insideItsShading = (r - poleRow) * step >= 0;
            if (insideItsShading) drawPoint(c, r);
            else keep(c, r);
            shade.Add(c, poleRow, r + step);
        }
        shade.Invert();
        // Rows first + 1 to end of column c, painted as one rectangle.
        for (int c = 1; c <= MapColumns; ++c)
            ForEachRun(cells[static_cast<std::size_t>(c - 1)], MapRows, [&](int first, int end) {
                const PixelBlock top = CellBlock(c, first + 1, hiRes), bottom = CellBlock(c, end, hiRes);
                Rectangle(top.left, top.top, bottom.right, bottom.bottom, false);
            });
        return;
    }
    LineBlocks line(MapWidth(hiRes), MapHeight(hiRes));
    for (int i = 1; i <= count; ++i) {
        const CurvePoint& p = curve.points[i];
        if (p.x < 0) continue;
        const int c = column(p);
        const int r = p.y;
        if (hiRes) {
            // Four pixels wide: the cell and half of each neighbour.
            line.Add(2 * c - 2, 2 * r - 1, 2 * c + 1, 2 * r);
        } else {
            line.Add(c, r, c + 1, r);
        }
    }
    line.Invert();
}

}  // namespace vespra
