// Drawing the day-night curve over the map, with the "Day" and "Nite" labels
// beside it. Everything is drawn by inversion (except the points themselves
// under night shading), so the display always restores the map first.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/one_based.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"
#include "world/map_cells.hpp"
#include "world/records.hpp"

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

// Inverts the whole 2 x 2 cells of a column from one row to another. Counted
// in pixels from the pole's top pixel to the far pixel of the other cell, a
// south pole would leave the bottom pixel row of the map and the top pixel row
// under the line unshaded.
void ShadeCells(int column, int fromRow, int toRow) {
    const int top = std::min(fromRow, toRow), bottom = std::max(fromRow, toRow);
    Rectangle(2 * column - 1, 2 * top - 1, 2 * column, 2 * bottom, true);
}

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
    SelectDisplayWindow(LeftStrip);
    kit::PenColour(ColourTable[DayNightLabel]);
    kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
    ScaledMoveTo(1, 18);
    kit::DrawText(nightSouth ? "Day" : "Nite");
    // The bottom label stands at strip pixels, not at a base position.
    kit::MoveTo(1, HiRes ? 295 : 148);
    kit::DrawText(nightSouth ? "Nite" : "Day");
}

}  // namespace

void DrawCurve() {
    if (!CurveState.loaded) return;

    const bool nightSouth = CurveState.fileDate >= SouthNightFirst && CurveState.fileDate <= SouthNightLast;
    const int poleRow = nightSouth ? 155 : 1;
    const int step = nightSouth ? 1 : -1;
    DrawLabels(nightSouth);

    SelectDisplayWindow(MapWindow);
    kit::PenColour(CurveColour());
    OneBased<bool, 212> shaded{};  // by column
    LineBlocks line(HiRes ? 424 : 212, HiRes ? 310 : 155);
    const int count = std::min(CurveState.pointCount, MaxCurvePoints);
    for (int i = 1; i <= count; ++i) {
        const CurvePoint& p = CurveState.points[i];
        if (p.x < 0) continue;
        const int c = wrap212(static_cast<long long>(p.x) + GlobeRotation + CurveState.shiftColumns);
        const int r = p.y;
        if (NightInvert) {
            if (HiRes) Rectangle(2 * c - 1, 2 * r - 1, 2 * c, 2 * r, false);
            else kit::SetPixel(c, r);
            // Only the first point of a column shades it, from the pole to the
            // row next to the point.
            if (!shaded[c]) {
                shaded[c] = true;
                if (HiRes) ShadeCells(c, poleRow, r + step);
                else Rectangle(c, poleRow, c, r + step, true);
            }
        } else if (HiRes) {
            // Four pixels wide: the cell and half of each neighbour.
            line.Add(2 * c - 2, 2 * r - 1, 2 * c + 1, 2 * r);
        } else {
            line.Add(c, r, c + 1, r);
        }
    }
    line.Invert();
}

}  // namespace vespra
