// Great-circle bearing, long path and distances.
#include "world/great_circle.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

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

using Vector = std::array<double, 3>;
constexpr double Radians = std::numbers::pi / 180;

Vector Unit(const GlobePoint& p) {
    const double phi = p.latitude * Radians, lambda = p.longitude * Radians;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}
double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vector Cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vector& v) { return std::sqrt(Dot(v, v)); }
// The arc between two points, degrees.
double Arc(const GlobePoint& p, const GlobePoint& q) {
    return std::atan2(Norm(Cross(Unit(p), Unit(q))), Dot(Unit(p), Unit(q))) / Radians;
}
// The initial bearing from p to q, degrees 0..360.
double Bearing(const GlobePoint& p, const GlobePoint& q) {
    const double phi1 = p.latitude * Radians, phi2 = q.latitude * Radians, dl = (q.longitude - p.longitude) * Radians;
    const double b = std::atan2(std::sin(dl) * std::cos(phi2),
                                std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dl));
    return std::fmod(b / Radians + 360, 360);
}
// Degrees between two bearings, the short way round.
double BearingGap(double a, double b) {
    const double gap = std::fabs(std::fmod(a - b + 540, 360) - 180);
    return gap;
}

// Every point lies on the plane of the ends' great circle, the steps are
// equal and within the step, they add up to the short arc or to the rest of
// the circle, the ends are the ends given, and the path leaves the first end
// on the report's bearing (short) or long-path bearing (long).
TEST(GreatCirclePoints, LieOnTheGreatCircleFromEndToEnd) {
    struct Ends {
        const char* what;
        double lat1, lon1, lat2, lon2;
    };
    const Ends cases[] = {
        {"New York to London", 40, -74, 51, 0},
        {"London to New York", 51, 0, 40, -74},
        {"Tokyo to New York, over the date line", 35, 139, 40, -74},
        {"along the equator", 0, 0, 0, 90},
        {"due south", 10, 0, 0, 0},
        {"over the pole", 60, 10, 60, -170},
        {"from the south pole", -90, 0, 40, -74},
        {"almost the antipode", 0, 0, 0, 179.99},
    };
    for (const Ends& e : cases)
        for (const PathWay way : {PathWay::Short, PathWay::Long})
            for (const double step : {1.0, 7.5}) {
                SCOPED_TRACE(std::string(e.what) + (way == PathWay::Long ? ", long path" : ", short path") + ", step " +
                             std::to_string(step));
                const GlobePoint from{e.lat1, e.lon1}, to{e.lat2, e.lon2};
                const std::vector<GlobePoint> points = GreatCirclePoints(e.lat1, e.lon1, e.lat2, e.lon2, step, way);
                ASSERT_GE(points.size(), 2u);
                EXPECT_EQ(points.front().latitude, e.lat1);
                EXPECT_EQ(points.front().longitude, e.lon1);
                EXPECT_EQ(points.back().latitude, e.lat2);
                EXPECT_EQ(points.back().longitude, e.lon2);
                Vector normal = Cross(Unit(from), Unit(to));
                const double n = Norm(normal);
                for (double& x : normal) x /= n;
                const double shortArc = Arc(from, to);
                const double arc = way == PathWay::Short ? shortArc : 360 - shortArc;
                const auto steps = static_cast<double>(points.size() - 1);
                const double expectedStep = arc / steps;
                EXPECT_LE(expectedStep, step + 1e-9);
                EXPECT_GT(arc, step * (steps - 1) - 1e-9);  // no step too many
                double total = 0;
                for (std::size_t i = 0; i < points.size(); ++i) {
                    EXPECT_NEAR(Dot(Unit(points[i]), normal), 0, 1e-9) << "point " << i;
                    EXPECT_GE(points[i].latitude, -90);
                    EXPECT_LE(points[i].latitude, 90);
                    if (i == 0) continue;
                    const double gap = Arc(points[i - 1], points[i]);
                    EXPECT_NEAR(gap, expectedStep, 1e-7) << "step " << i;
                    total += gap;
                }
                EXPECT_NEAR(total, arc, 1e-6);
                if (e.lat1 != -90) {  // a pole has no bearing
                    const GreatCircle g = GreatCirclePath(e.lat1, e.lon1, e.lat2, e.lon2);
                    const int reported = way == PathWay::Short ? g.bearing : g.longPath;
                    EXPECT_LE(BearingGap(Bearing(points[0], points[1]), reported), 0.5 + 1e-6);
                }
            }
}

TEST(GreatCirclePoints, EndsWithoutADirectionFollowTheMeridian) {
    // Equal ends: the short path is the two ends, the long one the whole
    // meridian circle, south first.
    const std::vector<GlobePoint> same = GreatCirclePoints(40, -74, 40, -74, 10, PathWay::Short);
    ASSERT_EQ(same.size(), 2u);
    const std::vector<GlobePoint> round = GreatCirclePoints(40, -74, 40, -74, 10, PathWay::Long);
    ASSERT_EQ(round.size(), 37u);
    EXPECT_NEAR(round[1].latitude, 30, 1e-9);
    EXPECT_NEAR(round[1].longitude, -74, 1e-9);
    // Antipodes: half the meridian circle, north over the pole on the short
    // path, south on the long one.
    const std::vector<GlobePoint> north = GreatCirclePoints(40, -74, -40, 106, 10, PathWay::Short);
    const std::vector<GlobePoint> south = GreatCirclePoints(40, -74, -40, 106, 10, PathWay::Long);
    ASSERT_EQ(north.size(), 19u);
    ASSERT_EQ(south.size(), 19u);
    EXPECT_NEAR(north[5].latitude, 90, 1e-9);
    EXPECT_NEAR(south[1].latitude, 30, 1e-9);
    EXPECT_NEAR(south[1].longitude, -74, 1e-9);
    // Nothing to draw from figures that mean nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(GreatCirclePoints(nan, 0, 10, 0, 1, PathWay::Short).empty());
    EXPECT_TRUE(GreatCirclePoints(0, 0, 10, 0, 0, PathWay::Short).empty());
    EXPECT_TRUE(GreatCirclePoints(0, 0, 10, 0, -1, PathWay::Long).empty());
    EXPECT_TRUE(GreatCirclePoints(0, 0, 10, 0, std::numeric_limits<double>::infinity(), PathWay::Long).empty());
    // A step below the smallest counts as the smallest: 36,000 steps round the globe.
    EXPECT_EQ(GreatCirclePoints(0, 0, 0, 0, 1e-12, PathWay::Long).size(), 36001u);
}

}  // namespace
}  // namespace vespra
