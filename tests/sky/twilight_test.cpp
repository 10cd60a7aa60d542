// The bands of the sky: the band of an altitude at its boundaries, the
// longitude of a map column under the globe's rotation, and the map's grid
// held cell by cell to the band of the sun's altitude at the cell's centre.
#include "sky/twilight.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace vespra::sky {
namespace {

TEST(BandAt, HoldsEachBandsLowestAltitudeAndNoLower) {
    struct Case {
        double altitude;
        SkyBand band;
    };
    const Case cases[] = {
        {90, SkyBand::Day},           {0, SkyBand::Day},
        {-0.833, SkyBand::Day},       {-0.834, SkyBand::Civil},
        {-6, SkyBand::Civil},         {-6.001, SkyBand::Nautical},
        {-12, SkyBand::Nautical},     {-12.001, SkyBand::Astronomical},
        {-18, SkyBand::Astronomical}, {-18.001, SkyBand::Night},
        {-90, SkyBand::Night},        {std::numeric_limits<double>::quiet_NaN(), SkyBand::Night},
    };
    for (const Case& c : cases) EXPECT_EQ(BandAt(c.altitude), c.band) << c.altitude;
}

TEST(ColumnLongitude, IsACentreOfTheCellTheMapShowsTheLongitudeIn) {
    for (const int rotation : {0, 1, 57, MapColumns - 1, MapColumns, -3, 1000003})
        for (int column = 1; column <= MapColumns; ++column) {
            const double longitude = ColumnLongitude(column, rotation);
            ASSERT_GE(longitude, -180);
            ASSERT_LT(longitude, 180);
            // Half a cell either way still falls in the same cell.
            for (const double off : {-0.4, 0.0, 0.4})
                ASSERT_EQ(ShownColumn(LongitudeToColumn(longitude + off * 360.0 / MapColumns), rotation), column)
                    << "column " << column << " rotation " << rotation << " offset " << off;
        }
    // Greenwich stands in its own column when the globe is not turned.
    EXPECT_NEAR(ColumnLongitude(GreenwichColumn, 0), 0.5 * 360.0 / MapColumns, 1e-12);
}

// Rows from 89.5N to 89.5S, evenly spaced.
LatitudeRows EvenRows() {
    LatitudeRows rows;
    for (int r = 1; r <= MapRows; ++r) rows[r] = 89.5 - 179.0 * (r - 1) / (MapRows - 1);
    return rows;
}

TEST(SkyBands, AgreeWithTheBandOfEachCellsAltitude) {
    const LatitudeRows rows = EvenRows();
    // A solstice, an equinox and a day between, the globe turned or not.
    for (const double when : {1718916660.0, 1710903960.0, 1733000000.0})
        for (const int rotation : {0, 80, MapColumns - 1}) {
            const SunPosition sun = *SunAt(when);
            const std::vector<SkyBand> bands = SkyBands(sun, rotation, rows);
            ASSERT_EQ(bands.size(), std::size_t{MapColumns} * MapRows);
            std::set<SkyBand> seen;
            for (int r = 1; r <= MapRows; ++r)
                for (int c = 1; c <= MapColumns; ++c) {
                    const SkyBand band = bands[static_cast<std::size_t>((r - 1) * MapColumns + (c - 1))];
                    ASSERT_EQ(band, BandAt(*SunAltitude(sun, rows[r], ColumnLongitude(c, rotation))))
                        << "row " << r << " column " << c << " rotation " << rotation;
                    seen.insert(band);
                }
            // The whole globe shows every band, from the subsolar point's
            // day to its antipode's night.
            EXPECT_EQ(seen.size(), 5u);
            const MapCell under = ShownCell(sun.subsolarLatitude, sun.subsolarLongitude, {rotation, rows});
            EXPECT_EQ(bands[static_cast<std::size_t>((under.row - 1) * MapColumns + under.column - 1)], SkyBand::Day);
            const MapCell opposite = ShownCell(-sun.subsolarLatitude, sun.subsolarLongitude + 180, {rotation, rows});
            EXPECT_EQ(bands[static_cast<std::size_t>((opposite.row - 1) * MapColumns + opposite.column - 1)],
                      SkyBand::Night);
        }
}

TEST(SkyBandsAt, FillsAnyGridRowByRow) {
    const SunPosition sun = *SunAt(1718916660.0);  // the June solstice of 2024
    const std::vector<double> latitudes{89.0, 0.0, -89.0};
    const std::vector<double> longitudes{sun.subsolarLongitude, sun.subsolarLongitude + 180};
    const std::vector<SkyBand> bands = SkyBandsAt(sun, latitudes, longitudes);
    // Midsummer near the north pole is day all round, the far south night.
    const std::vector<SkyBand> expected{SkyBand::Day,   SkyBand::Day,   SkyBand::Day,
                                        SkyBand::Night, SkyBand::Night, SkyBand::Night};
    EXPECT_EQ(bands, expected);
    EXPECT_TRUE(SkyBandsAt(sun, {}, longitudes).empty());
    EXPECT_TRUE(SkyBandsAt(sun, latitudes, {}).empty());
    const std::vector<double> notANumber{std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(SkyBandsAt(sun, notANumber, notANumber), std::vector<SkyBand>{SkyBand::Night});
}

}  // namespace
}  // namespace vespra::sky
