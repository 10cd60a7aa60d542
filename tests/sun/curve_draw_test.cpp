// DrawCurve on a blank map: the labels, the night shading, the two-cell line,
// wrapping and clipping, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "screen/screen.hpp"
#include "sun/curve_fixture.hpp"
#include "sun/sun.hpp"
#include "support/with.hpp"
#include "world/map_cells.hpp"

namespace vespra {
namespace {

using curve_test::CurveTest;
using curve_test::Layout320;
using curve_test::Layout640;
using curve_test::Point;
using testing_support::Drawn;
using testing_support::DrawnTexts;

constexpr int Inverted = 15;  // colour 0 inverted in sixteen colours

class DrawCurveTest : public CurveTest {
protected:
    static void SetCurve(double fileDate, const std::vector<Point>& points) {
        SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
            r.loaded = true;
            r.fileDate = fileDate;
            r.pointCount = static_cast<int>(points.size());
        }));
        int i = 0;
        for (const Point& p : points)
            SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
                r.points[++i] = {static_cast<std::int16_t>(p.first), static_cast<std::int16_t>(p.second)};
            }));
    }
    // Rows of a map column in colour, top to bottom, in the layout's cells.
    static std::vector<int> ColumnCells(int column) {
        std::vector<int> cells;
        for (int r = 1; r <= 155; ++r) cells.push_back(CellPixel(column, r));
        return cells;
    }
    static int MapInk() {
        int n = 0;
        const int w = HiRes() ? 424 : 212, h = HiRes() ? 310 : 155;
        for (int y = 1; y <= h; ++y)
            for (int x = 1; x <= w; ++x) n += MapPixel(x, y) != 0;
        return n;
    }
};

TEST_F(DrawCurveTest, NothingBeforeACurveIsLoaded) {
    const std::vector<std::uint8_t> before = kit::Screen().pixels;
    SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
        r.pointCount = 1;
        r.points[1] = {10, 10};
    }));
    DrawCurve(globeRotation, nightInvert);
    EXPECT_EQ(kit::Screen().pixels, before);
    EXPECT_TRUE(DrawnTexts.empty());
}

// The night side follows the file date: south from day 81 to day 264.
TEST_F(DrawCurveTest, LabelsNameTheNightSideByTheFileDate) {
    struct Case {
        double fileDate;
        const char* top;
    };
    const Case cases[] = {{1, "Nite"},  {74, "Nite"}, {80, "Nite"},  {81, "Day"},   {91, "Day"},
                          {258, "Day"}, {264, "Day"}, {265, "Nite"}, {274, "Nite"}, {365, "Nite"}};
    for (std::uint16_t layout : {Layout320, Layout640}) {
        for (const Case& c : cases) {
            UseLayout(layout);
            DrawnTexts.clear();
            SetCurve(c.fileDate, {});
            DrawCurve(globeRotation, nightInvert);
            const kit::Rect strip = kit::WindowScreenRect(LeftStrip());
            const std::string bottom = std::string(c.top) == "Day" ? "Nite" : "Day";
            const std::vector<Drawn> expected = {{strip.left - 1 + ScaleX(1), strip.top - 1 + ScaleY(18), c.top},
                                                 {strip.left, strip.top - 1 + (HiRes() ? 295 : 148), bottom}};
            EXPECT_EQ(DrawnTexts, expected) << "file date " << c.fileDate << (HiRes() ? " at 640" : " at 320");
        }
    }
}

TEST_F(DrawCurveTest, FirstPointOfAColumnShadesItFromThePole) {
    for (std::uint16_t layout : {Layout320, Layout640}) {
        // South night: column 10 shaded below its first point only.
        UseLayout(layout);
        SetCurve(100, {{10, 50}, {10, 80}, {11, 20}});
        DrawCurve(globeRotation, nightInvert);
        const int curve = static_cast<int>(CurveColour());
        std::vector<int> expected(155, 0);
        for (int r = 51; r <= 155; ++r) expected[r - 1] = Inverted;
        expected[50 - 1] = curve;
        expected[80 - 1] = curve;  // the later point draws itself over the shading
        EXPECT_EQ(ColumnCells(10), expected) << (HiRes() ? "640" : "320");
        EXPECT_EQ(CellPixel(11, 20), curve);
        EXPECT_EQ(CellPixel(11, 21), Inverted);
        EXPECT_EQ(CellPixel(11, 19), 0);

        // North night: from row 1 down to the row above the point.
        UseLayout(layout);
        SetCurve(10, {{30, 40}});
        DrawCurve(globeRotation, nightInvert);
        expected.assign(155, 0);
        for (int r = 1; r <= 39; ++r) expected[r - 1] = Inverted;
        expected[40 - 1] = curve;
        EXPECT_EQ(ColumnCells(30), expected) << (HiRes() ? "640" : "320");
        EXPECT_EQ(ColumnCells(29), std::vector<int>(155, 0));
    }
}

TEST_F(DrawCurveTest, FullBlocksInTheWideLayout) {
    UseLayout(Layout640);
    SetCurve(100, {{10, 50}});
    DrawCurve(globeRotation, nightInvert);
    const int curve = static_cast<int>(CurveColour());
    for (int x : {19, 20})
        for (int y : {99, 100}) EXPECT_EQ(MapPixel(x, y), curve) << x << "," << y;
    EXPECT_EQ(MapPixel(19, 101), Inverted);
    EXPECT_EQ(MapPixel(20, 310), Inverted);
    EXPECT_EQ(MapPixel(18, 200), 0);
    EXPECT_EQ(MapPixel(21, 200), 0);
}

TEST_F(DrawCurveTest, WithoutNightInvertEachPointInvertsATwoCellBlock) {
    nightInvert = false;
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        SetCurve(100, {{10, 50}});
        DrawCurve(globeRotation, nightInvert);
        EXPECT_EQ(MapInk(), HiRes() ? 8 : 2);
        if (HiRes()) {
            for (int x = 18; x <= 21; ++x)
                for (int y : {99, 100}) EXPECT_EQ(MapPixel(x, y), Inverted) << x << "," << y;
        } else {
            EXPECT_EQ(MapPixel(10, 50), Inverted);
            EXPECT_EQ(MapPixel(11, 50), Inverted);
        }
        // Drawing again over the same map takes the line away.
        DrawCurve(globeRotation, nightInvert);
        EXPECT_EQ(MapInk(), 0);
    }
}

// Neighbouring points of one row share a cell; the line stays whole there
// instead of losing every shared cell to a second inversion.
TEST_F(DrawCurveTest, WithoutNightInvertAFlatStretchStaysWhole) {
    nightInvert = false;
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        SetCurve(100, {{10, 50}, {11, 50}, {12, 50}, {13, 51}});
        DrawCurve(globeRotation, nightInvert);
        // Row 50: cells 10 to 13 (pixels 18 to 25 wide); row 51: cells 13 and 14.
        EXPECT_EQ(MapInk(), HiRes() ? 8 * 2 + 4 * 2 : 4 + 2);
        for (int column = 10; column <= 13; ++column) EXPECT_EQ(CellPixel(column, 50), Inverted) << column;
        DrawCurve(globeRotation, nightInvert);
        EXPECT_EQ(MapInk(), 0);
    }
}

// Points of one row in any order, overlapping, touching or apart: each cell
// they cover is inverted once, and nothing between them.
TEST_F(DrawCurveTest, WithoutNightInvertPointsOfARowInAnyOrderInvertEachCellOnce) {
    nightInvert = false;
    const std::vector<Point> points = {{40, 60}, {12, 60}, {10, 60}, {26, 60}, {11, 60}, {24, 60}, {41, 61}, {40, 60}};
    for (std::uint16_t layout : {Layout320, Layout640}) {
        UseLayout(layout);
        SetCurve(100, points);
        DrawCurve(globeRotation, nightInvert);
        // Row 60: cells 10..13, 24..27 and 40..41 (the point given twice is one block).
        std::vector<int> row60;
        for (int column = 1; column <= 50; ++column) row60.push_back(CellPixel(column, 60) == Inverted ? column : 0);
        std::vector<int> expected(50, 0);
        for (int column : {10, 11, 12, 13, 24, 25, 26, 27, 40, 41})
            expected[static_cast<std::size_t>(column - 1)] = column;
        EXPECT_EQ(row60, expected) << (HiRes() ? "640" : "320");
        EXPECT_EQ(CellPixel(41, 61), Inverted);
        EXPECT_EQ(CellPixel(42, 61), Inverted);
        // In the wide layout a block is four pixels across, the cell and half
        // of each neighbour: row 60 has runs of 8, 8 and 4, row 61 one of 4,
        // each two pixel rows high.
        EXPECT_EQ(MapInk(), HiRes() ? 2 * (8 + 8 + 4) + 2 * 4 : 10 + 2) << (HiRes() ? "640" : "320");
    }
}

TEST_F(DrawCurveTest, ColumnsWrapWithRotationAndShiftAndNegativeXDrawsNothing) {
    struct Case {
        int x, rotation, shift, column;
    };
    const Case cases[] = {{0, 0, 0, 212}, {212, 0, 0, 212}, {5, 3, 210, 6}, {100, 0, 213, 101}, {1, -1, 0, 212}};
    nightInvert = false;
    for (const Case& c : cases) {
        UseLayout(Layout320);
        globeRotation = c.rotation;
        SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) { r.shiftColumns = c.shift; }));
        SetCurve(100, {{c.x, 60}});
        DrawCurve(globeRotation, nightInvert);
        EXPECT_EQ(MapPixel(c.column, 60), Inverted)
            << "x " << c.x << " rotation " << c.rotation << " shift " << c.shift;
    }
    UseLayout(Layout320);
    globeRotation = 0;
    SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) { r.shiftColumns = 0; }));
    for (bool invert : {false, true}) {
        nightInvert = invert;
        SetCurve(100, {{-1, 60}, {-212, 30}});
        DrawCurve(globeRotation, nightInvert);
        EXPECT_EQ(MapInk(), 0);
    }
}

// Rows and columns far off the map are clipped to the map window.
TEST_F(DrawCurveTest, PointsFarOffTheMapNeverDrawOutsideIt) {
    const std::vector<Point> wild = {{212, 32767}, {212, -32768}, {1, 0}, {32767, 1}, {211, 156}, {1, -1}};
    for (std::uint16_t layout : {Layout320, Layout640}) {
        for (bool invert : {false, true}) {
            for (double fileDate : {10.0, 100.0}) {
                UseLayout(layout);
                nightInvert = invert;
                const std::vector<int> before = OutsideMap();
                SetCurve(fileDate, wild);
                DrawCurve(globeRotation, nightInvert);
                EXPECT_EQ(OutsideMap(), before) << (HiRes() ? "640" : "320") << " invert " << invert;
            }
        }
    }
}

// The night shading drawn the plain way, one point at a time in the order of
// the file: each point paints its cell, and the first point of a column then
// inverts that column from the pole to the row next to it.
void NightShadingPointByPoint(int globeRotation) {
    const bool south = CurveState().fileDate >= 81 && CurveState().fileDate <= 264;
    const int poleRow = south ? 155 : 1, step = south ? 1 : -1;
    auto rect = [](int left, int top, int right, int bottom, bool invert) {
        kit::Rect r;
        kit::SetRect(r, left, top, right, bottom);
        if (invert) kit::InvertRect(r);
        else kit::PaintRect(r);
    };
    SelectDisplayWindow(MapWindow());
    kit::PenColour(CurveColour());
    std::vector<bool> shaded(213, false);
    for (int i = 1; i <= std::min(CurveState().pointCount, MaxCurvePoints); ++i) {
        const CurvePoint& p = CurveState().points[i];
        if (p.x < 0) continue;
        const int c = wrap212(static_cast<long long>(p.x) + globeRotation + CurveState().shiftColumns), r = p.y;
        if (HiRes()) rect(2 * c - 1, 2 * r - 1, 2 * c, 2 * r, false);
        else kit::SetPixel(c, r);
        if (shaded[static_cast<std::size_t>(c)]) continue;
        shaded[static_cast<std::size_t>(c)] = true;
        const int top = std::min(poleRow, r + step), bottom = std::max(poleRow, r + step);
        if (HiRes()) rect(2 * c - 1, 2 * top - 1, 2 * c, 2 * bottom, true);
        else rect(c, top, c, bottom, true);
    }
}

// Whatever way DrawCurve gathers the shading, every pixel comes out as the
// plain way draws it: over a screen of random colours, for random curves
// (points off the map, several to a column, rows at and past the poles) and
// curves shaped like the files (a point a column, then an unbroken line),
// turned and shifted, on both night sides and in both layouts.
TEST_F(DrawCurveTest, NightShadingIsThePictureOfDrawingPointByPoint) {
    std::mt19937 random(20270101);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (std::uint16_t layout : {Layout320, Layout640}) {
        for (int round = 0; round < 120; ++round) {
            UseLayout(layout);
            nightInvert = true;
            globeRotation = uniform(-300, 300);
            SetCurveState(
                testing_support::With(CurveState(), [&](CurveStateRecord& r) { r.shiftColumns = uniform(-250, 250); }));
            std::vector<Point> points;
            if (round % 2 == 0) {
                const int n = uniform(0, MaxCurvePoints);
                for (int i = 0; i < n; ++i) {
                    const int wild = uniform(0, 20);
                    const int y = wild == 0 ? uniform(-3, 0) : wild == 1 ? uniform(155, 158) : uniform(1, 155);
                    points.push_back({uniform(-20, 240), wild == 2 ? (round % 4 == 0 ? 1 : 155) : y});
                }
            } else {
                int y = uniform(1, 155);
                for (int x = 1; x <= 212; ++x) points.push_back({x, y = std::clamp(y + uniform(-4, 4), 1, 155)});
                for (int x = 1; x <= 212 && points.size() < 511; ++x) {
                    const int to = points[static_cast<std::size_t>(x - 1)].second;
                    for (int yy = y; yy != to && points.size() < 511; yy += yy < to ? 1 : -1) points.push_back({x, yy});
                    y = to;
                }
            }
            SetCurve(round % 3 == 0 ? 100 : 10, points);

            kit::SelectWindow(*ScreenWindow());
            const kit::Rect screen = kit::WindowRect();
            std::vector<kit::Colour> row(static_cast<std::size_t>(screen.right));
            for (int y = 1; y <= screen.bottom; ++y) {
                for (kit::Colour& c : row) c = static_cast<kit::Colour>(uniform(0, 15));
                kit::DrawPixelRow(1, y, row);
            }
            std::vector<std::uint8_t> background;
            kit::SaveImage(screen, background);

            DrawCurve(globeRotation, nightInvert);
            const std::vector<std::uint8_t> drawn = kit::Screen().pixels;
            kit::SelectWindow(*ScreenWindow());
            kit::RestoreImage(background, screen);
            SetCurveState(testing_support::With(CurveState(),
                                                [&](CurveStateRecord& r) { r.pointCount = 0; }));  // the labels alone
            DrawCurve(globeRotation, nightInvert);
            SetCurveState(testing_support::With(
                CurveState(), [&](CurveStateRecord& r) { r.pointCount = static_cast<int>(points.size()); }));
            NightShadingPointByPoint(globeRotation);
            ASSERT_EQ(drawn, kit::Screen().pixels)
                << (HiRes() ? "640" : "320") << " round " << round << ", " << points.size() << " points";
        }
    }
}

}  // namespace
}  // namespace vespra
