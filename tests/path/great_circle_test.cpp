// Great-circle bearing, long path and distances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "path/path.hpp"
#include "support/worked_examples.hpp"

namespace vespra {
namespace {

using testing_support::PathExample;

class GreatCircleExample : public testing::TestWithParam<PathExample> {};

TEST_P(GreatCircleExample, GivesTheReportedFigures) {
    const PathExample& e = GetParam();
    const GreatCircle g = GreatCirclePath(e.lat1, e.lon1, e.lat2, e.lon2);
    EXPECT_EQ(g.bearingDefined, e.bearing >= 0);
    if (g.bearingDefined) {
        EXPECT_EQ(g.bearing, e.bearing);
        EXPECT_EQ(g.longPath, e.longPath);
    }
    EXPECT_EQ(g.kilometres, e.kilometres);
    EXPECT_EQ(g.nauticalMiles, e.nauticalMiles);
    EXPECT_EQ(g.statuteMiles, e.statuteMiles);
}

INSTANTIATE_TEST_SUITE_P(Report, GreatCircleExample, testing::ValuesIn(testing_support::PathExamples),
                         [](const testing::TestParamInfo<PathExample>& p) { return std::string(p.param.name); });

TEST(GreatCirclePath, BearingJustWestOfNorthReads360) {
    // B = 360 - 0.06: rounds up to 360 and is not reduced; the long path
    // (540 rounded) wraps to 180.
    const GreatCircle g = GreatCirclePath(0, 0, 10, -0.01);
    EXPECT_EQ(g.bearing, 360);
    EXPECT_EQ(g.longPath, 180);
    // A hair further west the bearing rounds down to 359 and its long path
    // is 179.
    const GreatCircle h = GreatCirclePath(0, 0, 10, -0.1);
    EXPECT_EQ(h.bearing, 359);
    EXPECT_EQ(h.longPath, 179);
}

TEST(GreatCirclePath, UndefinedBearingReadsZeroAndDistancesStay) {
    struct Degenerate {
        const char* what;
        double lat1, lon1, lat2, lon2;
        int kilometres, nauticalMiles, statuteMiles;
    };
    const Degenerate cases[] = {
        {"identical points", 40.7, -74.0, 40.7, -74.0, 0, 0, 0},
        {"identical points at the equator", 0, 0, 0, 0, 0, 0, 0},
        {"points a millimetre apart", 51.5, -0.1, 51.5, -0.1 + 1e-8, 0, 0, 0},
        {"antipodes", 40, -74, -40, 106, 20000, 10800, 12427},
        {"antipodes on the equator", 0, 0, 0, 180, 20000, 10800, 12427},
        {"pole to pole", 90, 0, -90, 0, 20000, 10800, 12427},
        {"transmitter on the pole", 1.5707963267948966 / 0.0174532925, 0, 40, -74, 5556, 3000, 3452},
    };
    for (const Degenerate& c : cases) {
        SCOPED_TRACE(c.what);
        const GreatCircle g = GreatCirclePath(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_FALSE(g.bearingDefined);
        EXPECT_EQ(g.bearing, 0);
        EXPECT_EQ(g.longPath, 180);
        EXPECT_EQ(g.kilometres, c.kilometres);
        EXPECT_EQ(g.nauticalMiles, c.nauticalMiles);
        EXPECT_EQ(g.statuteMiles, c.statuteMiles);
    }
}

TEST(GreatCirclePath, SameAndOppositePointsNeverGetABearingAnywhere) {
    // At many latitudes the cosine of the central angle rounds to a hair
    // inside +-1 for the same or the opposite point, leaving a central angle
    // of some 1.5e-8 instead of 0 or pi: no direction may come of that.
    for (int tenths = -899; tenths <= 899; ++tenths)
        for (const double lon : {-180.0, -74.0, 0.0, 20.0, 139.7}) {
            const double lat = tenths / 10.0;
            const double opposite = lon > 0 ? lon - 180 : lon + 180;
            const GreatCircle same = GreatCirclePath(lat, lon, lat, lon);
            const GreatCircle antipode = GreatCirclePath(lat, lon, -lat, opposite);
            ASSERT_FALSE(same.bearingDefined) << lat << " " << lon;
            ASSERT_EQ(same.bearing, 0) << lat << " " << lon;
            ASSERT_EQ(same.longPath, 180) << lat << " " << lon;
            ASSERT_EQ(same.kilometres, 0) << lat << " " << lon;
            ASSERT_FALSE(antipode.bearingDefined) << lat << " " << lon;
            ASSERT_EQ(antipode.bearing, 0) << lat << " " << lon;
            ASSERT_EQ(antipode.longPath, 180) << lat << " " << lon;
            ASSERT_EQ(antipode.kilometres, 20000) << lat << " " << lon;
        }
}

TEST(GreatCirclePath, NearlyDegeneratePairsKeepTheirBearing) {
    // 90 degrees lies a hair (1 cm) short of the pole here, so a
    // transmitter typed at 90N still has a meridian, and its bearing to a
    // receiver 74 degrees west of it is 180 + 74.
    const GreatCircle fromPole = GreatCirclePath(90, 0, 40, -74);
    EXPECT_TRUE(fromPole.bearingDefined);
    EXPECT_EQ(fromPole.bearing, 254);
    EXPECT_EQ(fromPole.kilometres, 5556);
    // Points 100 m apart, and a point 1 km short of the antipode.
    const GreatCircle near = GreatCirclePath(0, 0, 0.0009, 0);
    EXPECT_TRUE(near.bearingDefined);
    EXPECT_EQ(near.bearing, 0);
    const GreatCircle almostOpposite = GreatCirclePath(0, 0, 0, 179.99);
    EXPECT_TRUE(almostOpposite.bearingDefined);
    EXPECT_EQ(almostOpposite.bearing, 90);
    EXPECT_EQ(almostOpposite.kilometres, 19999);
}

TEST(GreatCirclePath, EveryResultStaysInRange) {
    // A sweep over the globe, poles and antimeridian included.
    for (double lat1 = -90; lat1 <= 90; lat1 += 22.5)
        for (double lon1 = -180; lon1 <= 180; lon1 += 45)
            for (double lat2 = -90; lat2 <= 90; lat2 += 15)
                for (double lon2 = -180; lon2 <= 180; lon2 += 30) {
                    const GreatCircle g = GreatCirclePath(lat1, lon1, lat2, lon2);
                    ASSERT_GE(g.bearing, 0);
                    ASSERT_LE(g.bearing, 360);
                    ASSERT_GE(g.longPath, 0);
                    ASSERT_LE(g.longPath, 359);
                    ASSERT_GE(g.kilometres, 0);
                    ASSERT_LE(g.kilometres, 20000);
                }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GreatCircle g = GreatCirclePath(nan, 0, 10, 0);
    EXPECT_FALSE(g.bearingDefined);
    EXPECT_EQ(g.kilometres, 0);
}

}  // namespace
}  // namespace vespra
