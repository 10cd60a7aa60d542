// The steps of the MUF model: helpers, control points, levels, factors.
#include "muf/muf_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "muf/muf.hpp"
#include "muf_inputs.hpp"

namespace vespra {
namespace {

TEST(MufHelpers, EdgeValues) {
    // Each helper at and just past the bounds where it leaves the plain
    // formula, and on inputs the formula has no answer for.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double got, want;
    };
    const Case cases[] = {
        {"ClampUnit inside keeps its value", ClampUnit(0.25), 0.25},
        {"ClampUnit below -1", ClampUnit(-1.5), -1.0},
        {"ClampUnit at -1", ClampUnit(-1.0), -1.0},
        {"ClampUnit a hair above 1", ClampUnit(1.0000001), 1.0},
        {"ClampUnit at -infinity", ClampUnit(-inf), -1.0},
        {"Power of a zero base", Power(0.0, 9.6), 0.0},
        {"Power of a negative base, even to a whole exponent", Power(-2.0, 2.0), 0.0},
        {"Power of a NaN base", Power(nan, 2.0), 0.0},
        {"Power of a base of 1", Power(1.0, 1e6), 1.0},
        {"Power of a tiny base underflows to 0", Power(1e-300, 9.6), 0.0},
        {"SafeExp just below its cut-off", SafeExp(-88.0291), 0.0},
        {"SafeExp at -infinity", SafeExp(-inf), 0.0},
        {"SafeExp at 0", SafeExp(0.0), 1.0},
        {"ArcCos at 1", ArcCos(1.0), 0.0},
        {"ArcCos within its upper cut-off", ArcCos(0.9999999995), 0.0},
        {"ArcCos beyond 1", ArcCos(7.0), 0.0},
        {"ArcCos within its lower cut-off", ArcCos(-0.9999999995), MufPi},
        {"ArcCos beyond -1", ArcCos(-7.0), MufPi},
        {"ArcCos at 0 is the model's own pi/2", ArcCos(0.0), 1.5707963268},
        {"Sgn of a tiny negative", Sgn(-1e-300), -1.0},
        {"Sgn of -0", Sgn(-0.0), 0.0},
        {"Sgn of NaN", Sgn(nan), 0.0},
        {"Sgn of infinity", Sgn(inf), 1.0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_TRUE(std::isnan(ClampUnit(nan)));  // NaN passes through the clamp
    // The cut-offs themselves still take the formula.
    EXPECT_GT(SafeExp(-88.029), 0.0);
    EXPECT_GT(ArcCos(0.999999999), 0.0);
    EXPECT_LT(ArcCos(-0.999999999), MufPi);
}

TEST(MufHelpers, ArcCosFallsFromPiToZeroAndItsCutOffsJumpByAHair) {
    double previous = MufPi;
    for (int i = -100000; i <= 100000; ++i) {
        const double x = i / 100000.0, a = ArcCos(x);
        ASSERT_GE(a, 0.0) << x;
        ASSERT_LE(a, previous) << x;  // also no NaN
        previous = a;
    }
    EXPECT_LT(ArcCos(0.999999999), 1e-4);
    EXPECT_GT(ArcCos(-0.999999999), MufPi - 1e-4);
}

TEST(MufControlPoints, PlanFollowsTheHops) {
    struct Case {
        const char* what;
        double h;
        int count;
        double first;
        double last;
    };
    const Case cases[] = {
        {"one hop: the middle", 1.0, 1, 0.5, 0.5},
        {"just over one hop: f0 alone", 1.00005, 1, 1 / 2.00010, 1 / 2.00010},
        {"at 1.0001 hops: f0 alone", 1.0001, 1, 1 / 2.0002, 1 / 2.0002},
        {"two hops", 2.0, 2, 0.25, 0.9999 - 0.25},
        {"just over 1.0002 hops", 1.00021, 2, 1 / 2.00042, 0.9999 - 1 / 2.00042},
        {"antipodes", 4.99513, 2, 1 / 9.99026, 0.9999 - 1 / 9.99026},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ControlPointPlan plan = PlanControlPoints(c.h);
        ASSERT_EQ(plan.count, c.count);
        EXPECT_DOUBLE_EQ(plan.first, c.first);
        EXPECT_NEAR(plan.first + (plan.count - 1) * plan.step, c.last, 1e-12);
    }
}

TEST(MufControlPoints, CrowdedPlansStayNearTheMiddleAndBounded) {
    // Between 1/0.9999 and 1/0.9998 hops the step s = 0.9999 - 1/h shrinks
    // to nothing: 1.00015 hops give f0 and three steps, and a path a hair
    // over 1/0.9999 hops would need a billion points.
    const ControlPointPlan few = PlanControlPoints(1.00015);
    EXPECT_EQ(few.count, 4);
    const ControlPointPlan crowded = PlanControlPoints(1 / 0.9999 + 1e-13);
    EXPECT_EQ(crowded.count, MaxControlPoints);
    for (const ControlPointPlan& plan : {few, crowded}) {
        const double last = plan.first + (plan.count - 1) * plan.step;
        EXPECT_GT(plan.step, 0.0);
        EXPECT_NEAR(plan.first, 0.5, 1e-4);
        EXPECT_NEAR(last, 0.5, 1e-4);
        EXPECT_LE(last, 1.0 - plan.first);
    }
}

TEST(MufPath, OneHopWeighsOneAndLongerPathsHalf) {
    MufPath oneHop;  // Paris to Rome, 1.59 d < 1
    SetUpMufPath(3, 15, 0, 50, 48.9, 2.3, 41.9, 12.5, oneHop);
    EXPECT_EQ(oneHop.h, 1.0);
    EXPECT_EQ(oneHop.w, 1.0);
    MufPath twoPoints;  // London to New York
    SetUpMufPath(6, 15, 0, 100, 51.5, -0.1, 40.7, -74.0, twoPoints);
    EXPECT_NEAR(twoPoints.h, 1.3908, 1e-4);
    EXPECT_EQ(twoPoints.w, 0.5);
    // The declination with its sign reversed: positive in the northern winter.
    MufPath winter;
    SetUpMufPath(12, 21, 0, 0, 10, 0, 20, 0, winter);
    EXPECT_NEAR(winter.declination, 0.409, 1e-3);
    EXPECT_LT(twoPoints.declination, -0.4);
}

TEST(MufControlPoints, PathOverThePoleTakesTheOppositeMeridian) {
    // Receiver at 60N 0, transmitter at 60N 180: the path runs north along
    // the receiver's meridian and down the far side of the pole.
    MufPath path;
    SetUpMufPath(6, 15, 12, 100, 60, 180, 60, 0, path);
    const ControlPointPlan plan = PlanControlPoints(path.h);
    ASSERT_EQ(plan.count, 2);
    ControlPoint nearPoint;
    ControlPoint farPoint;
    ASSERT_TRUE(LocateControlPoint(path, plan.first, nearPoint));
    ASSERT_TRUE(LocateControlPoint(path, plan.first + plan.step, farPoint));
    EXPECT_EQ(nearPoint.longitude, 0.0);
    EXPECT_EQ(farPoint.longitude, MufPi);
    EXPECT_NEAR(nearPoint.latitude * 180 / MufPi, 78.0, 0.05);
    EXPECT_NEAR(farPoint.latitude * 180 / MufPi, 78.0, 0.05);
    // Opposite meridians: local noon twelve hours apart.
    EXPECT_NEAR(std::fabs(farPoint.noon - nearPoint.noon), 12.0, 0.01);
}

TEST(MufControlPoints, PolarNightLeavesTheBareCriticalFrequency) {
    // A short path at 85N at the December solstice: the sun never rises.
    MufPath path;
    SetUpMufPath(12, 21, 12, 100, 86, 10, 85, 0, path);
    ControlPoint point;
    ASSERT_TRUE(LocateControlPoint(path, 0.5, point));
    EXPECT_EQ(point.dayLength, 0.0);
    EXPECT_EQ(point.level, 0.0);
    // sqrt(6) with the sunspots, the path factor, the season (D = 0), the
    // same hemisphere, and 0.8 for a control point above 45 degrees.
    const double expected = std::sqrt(6.0) * (1 + 100 / 250.0) * point.pathFactor * (1 - 0.1 * std::exp(-8.0)) * 0.8;
    EXPECT_NEAR(point.muf, expected, 1e-12);
    // No hour of the day differs.
    for (int hour = 0; hour < 24; ++hour)
        EXPECT_EQ(MufText(MufForHour(muf_inputs::Ends(86, 10, 85, 0), {12, 21}, {100}, hour)), "2.8");
}

TEST(MufControlPoints, HemisphereFactorFollowsTheEnds) {
    // The factor reads only the signs of the two latitudes, so moving the
    // transmitter's latitude sign after the geometry is set isolates it.
    MufPath path;
    SetUpMufPath(6, 15, 12, 100, 10, 0, 5, 20, path);
    ControlPoint same;
    ASSERT_TRUE(LocateControlPoint(path, 0.5, same));
    struct Case {
        const char* what;
        double latT;
        double factor;
    };
    const Case cases[] = {
        {"opposite hemispheres", -path.latT, 1.2},
        {"transmitter on the equator", 0.0, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MufPath moved = path;
        moved.latT = c.latT;
        ControlPoint point;
        ASSERT_TRUE(LocateControlPoint(moved, 0.5, point));
        EXPECT_NEAR(point.muf, same.muf * c.factor, 1e-12);
    }
}

TEST(MufControlPoints, DayOrNightAtSunriseAndSunsetHours) {
    struct Case {
        const char* what;
        double t, tr, ts;
        bool day;
    };
    const Case cases[] = {
        {"midday", 12, 6, 18, true},
        {"at sunrise", 6, 6, 18, false},
        {"at sunset", 18, 6, 18, false},
        {"midnight", 0, 6, 18, false},
        {"spanning midnight: evening", 23, 20, 4, true},
        {"spanning midnight: morning", 3, 20, 4, true},
        {"spanning midnight: at sunrise", 20, 20, 4, true},
        {"spanning midnight: at sunset", 4, 20, 4, true},
        {"spanning midnight: night", 12, 20, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsDaytime(c.t, c.tr, c.ts), c.day);
    }
}

TEST(MufLevels, DayRisesFromTheNightLevelAndMeetsItAtSunset) {
    struct Case {
        double tr, dayLength, tau, k;
    };
    const Case cases[] = {{6.0, 12.0, 0.1, 0.9}, {20.5, 9.3, 2.4, 0.6}, {2.0, 20.0, 6.0, 0.97}};
    for (const Case& c : cases) {
        SCOPED_TRACE("sunrise " + std::to_string(c.tr) + ", day " + std::to_string(c.dayLength));
        const double r = MufPi * c.tau / c.dayLength;
        const double sunsetLevel = c.k * r * (1 + std::exp(-c.dayLength / c.tau)) / (r * r + 1);
        const double leftOver = sunsetLevel * std::exp((c.dayLength - 24) / 2);
        // Just after sunrise the level never drops below what the night left.
        EXPECT_GE(DayLevel(c.tr + 0.01, c.tr, c.dayLength, c.tau, c.k), leftOver);
        EXPECT_NEAR(DayLevel(c.tr, c.tr, c.dayLength, c.tau, c.k), leftOver, 1e-12);
        // At sunset the day's level is the night's starting level, which then
        // decays with a time constant of 2 hours, across midnight too.
        const double ts = std::fmod(c.tr + c.dayLength, 24.0);
        EXPECT_NEAR(DayLevel(ts, c.tr, c.dayLength, c.tau, c.k), sunsetLevel, 1e-9);
        EXPECT_NEAR(NightLevel(ts, ts, c.dayLength, c.tau, c.k), sunsetLevel, 1e-12);
        const double twoHoursLater = std::fmod(ts + 2.0, 24.0);
        EXPECT_NEAR(NightLevel(twoHoursLater, ts, c.dayLength, c.tau, c.k), sunsetLevel * std::exp(-1.0), 1e-12);
    }
}

TEST(MufForHour, NeverAboveOneHundredAndInTenths) {
    // Sunspots far past the dialog's range push every control point over
    // the ceiling.
    EXPECT_EQ(MufForHour(muf_inputs::Ends(51.5, -0.1, 40.7, -74.0), {6, 15}, {1e5}, 12), 100.0);
    EXPECT_EQ(MufText(100.0), "100.0");
    EXPECT_EQ(MufText(std::nullopt), "--");
    // Whole tenths everywhere.
    for (int hour = 0; hour < 24; ++hour) {
        const auto muf = MufForHour(muf_inputs::Ends(-33.9, 151.2, 35.7, 139.7), {9, 1}, {150}, hour);
        ASSERT_TRUE(muf.has_value());
        EXPECT_EQ(*muf, std::trunc(*muf * 10 + 0.5) / 10);
        EXPECT_LE(*muf, 100.0);
    }
}

}  // namespace
}  // namespace vespra
