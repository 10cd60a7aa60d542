#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>

#include "world/map_cells.hpp"

namespace {

using namespace vespra;

// Row i of the latitude table at latitude 100 - i: whole degrees, 99 at the
// top.
class SyntheticLatitudes : public ::testing::Test {
protected:
    static LatitudeRows Table() {
        LatitudeRows rows{};
        for (int i = 1; i <= 155; ++i) rows[i] = 100.0 - static_cast<double>(i);
        return rows;
    }
    const LatitudeRows latitudes = Table();
};

TEST(Projection, Wrap) {
    struct Case {
        int n, w212, w424;
    };
    const Case cases[] = {
        {1, 1, 1},      {0, 212, 424},  {212, 212, 212},  {213, 1, 213},    {424, 212, 424},     {425, 1, 1},
        {-1, 211, 423}, {-211, 1, 213}, {-212, 212, 212}, {-424, 212, 424}, {INT_MAX, 179, 391}, {INT_MIN, 32, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrap212(c.n), c.w212) << c.n;
        EXPECT_EQ(wrap424(c.n), c.w424) << c.n;
    }
}

TEST(Projection, HoursToColumn) {
    struct Case {
        double hours;
        int column;
    };
    const Case cases[] = {
        {12, 106},
        {2, 18},
        {4, 35},
        {0, 212},
        {24, 212},
        {36, 106},
        {-12, 106},
        // Just past midnight rounds up to 213, which callers wrap to 1.
        {0.1, 213},
        {-0.1, 211},
        {23.99, 212},
        // 3 hours is exactly 26.5 columns: halves go away from zero.
        {3, 27},
        {9, 80},
        {-3, 186},
        // Seven minutes west, the AUTOSHIFT step: one column to the left.
        {-7.0 / 60, 211},
        // Far out, whole turns still fall away exactly.
        {24.0 * 1e7 + 12, 106},
    };
    for (const Case& c : cases) EXPECT_EQ(HoursToColumn(c.hours), c.column) << c.hours;
    EXPECT_EQ(wrap212(HoursToColumn(0.1)), 1);

    // Values with no meaning neither hang nor leave the range.
    const double inf = std::numeric_limits<double>::infinity();
    for (double h : {std::nan(""), inf, -inf, 1e300, -1e300, 1e17 + 0.5, -4e15}) {
        const int c = HoursToColumn(h);
        EXPECT_GE(c, 1) << h;
        EXPECT_LE(c, 213) << h;
    }
}

TEST(Projection, LongitudeToColumn) {
    struct Case {
        double longitude;
        int column;
    };
    const Case cases[] = {
        {0, 106},      {60, 141},   {-60, 70}, {180, 212}, {-180, 212}, {179, 211},
        {-179.9, 212}, {-178.3, 1}, {-74, 62}, {360, 106}, {-540, 212},
    };
    for (const Case& c : cases) EXPECT_EQ(LongitudeToColumn(c.longitude), c.column) << c.longitude;

    const double inf = std::numeric_limits<double>::infinity();
    for (double lon : {std::nan(""), inf, -inf, 1e300, -1e300, 3e9, -3e9}) {
        const int c = LongitudeToColumn(lon);
        EXPECT_GE(c, 1) << lon;
        EXPECT_LE(c, 212) << lon;
    }
}

// The fixture's table puts row i at latitude 100 - i.
TEST_F(SyntheticLatitudes, LatitudeToRow) {
    struct Case {
        double latitude;
        int row;
    };
    const Case cases[] = {
        {50, 50},    // an exact entry
        {49.5, 51},  // halfway: the upper row must be strictly nearer
        {49.6, 50},
        {49.4, 51},
        {99, 1},
        {120, 1},  // at or north of row 1
        {98.5, 2},
        {-54.4, 155},  // row 154 is nearer, but row 155 never looks up
        {-55, 155},
        {-100, 155},  // at or south of the last row
        {std::nan(""), 155},
    };
    for (const Case& c : cases) EXPECT_EQ(LatitudeToRow(c.latitude, latitudes), c.row) << c.latitude;
}

// The globe's rotation moves every shown column, a curve's shift on top of
// it; a place keeps its row.
TEST_F(SyntheticLatitudes, ShownColumnsFollowTheRotation) {
    struct Case {
        int rotation;
        long long column, shift;
        int shown;
    };
    const Case cases[] = {
        {0, 106, 0, 106}, {10, 209, 0, 7},    {-10, 5, 0, 207}, {106, 106, 0, 212}, {0, 0, 0, 212},
        {5, 100, -9, 96}, {211, 1, 212, 212}, {0, 213, 0, 1},   {-211, -1, 0, 212}, {0, -1, 0, 211},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownColumn(c.column, c.rotation, c.shift), c.shown)
            << c.rotation << " " << c.column << " " << c.shift;
        EXPECT_EQ(MapTurn(c.rotation), wrap212(c.rotation) % 212) << c.rotation;
    }
    const MapView view{106, latitudes};  // Greenwich at the right edge
    const MapCell greenwich = ShownCell(50, 0, view);
    EXPECT_EQ(greenwich.column, 212);
    EXPECT_EQ(greenwich.row, 50);
    EXPECT_EQ(ShownHourColumn(12, view.globeRotation), 212);
    EXPECT_EQ(ShownHourColumn(12, view.globeRotation, 9), 9);
}

}  // namespace
