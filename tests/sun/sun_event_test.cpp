#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sun/sun.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr int Hour = 3600;

std::string Shown(const SunEventTimes& t) {
    if (!t.found) return "none";
    return TimeText(t.gmtSeconds) + " / " + TimeText(t.localSeconds);
}

TEST(SunEvent, KnownPlacesToTheMinute) {
    struct Case {
        double latitude, longitude, day;
        int zone;
        const char* rise;
        const char* set;
    };
    const Case cases[] = {
        {40.7, -74, 1, -5 * Hour, "12:20 / 07:20", "21:39 / 16:39"},
        // The summer sunset falls after midnight GMT: a small time of the next day.
        {40.7, -74, 172, -5 * Hour, "09:24 / 04:24", "00:30 / 19:30"},
        {40.7, -74, 356, -5 * Hour, "12:16 / 07:16", "21:32 / 16:32"},
        {51.5, 0, 200, 0, "04:04 / 04:04", "20:07 / 20:07"},
        {-33.9, 151.2, 100, 0, "20:13 / 20:13", "07:39 / 07:39"},
        {0, 0, 81, 0, "06:03 / 06:03", "18:10 / 18:10"},
        // Midnight sun, polar night, and the pole itself.
        {70, 20, 172, 0, "none", "none"},
        {70, 20, 356, 0, "none", "none"},
        {90, 0, 172, 0, "none", "none"},
        {-90, 0, 356, 0, "none", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << ", " << c.longitude << " day " << c.day);
        EXPECT_EQ(Shown(SunEvent(SunEventKind::Rise, c.latitude, c.longitude, c.day, c.zone)), c.rise);
        EXPECT_EQ(Shown(SunEvent(SunEventKind::Set, c.latitude, c.longitude, c.day, c.zone)), c.set);
    }
}

// At a pole the hour angle's divisor is nought in theory, but with the
// rounded degree factor it comes out a few billionths; near the equinoxes a
// longitude typed to five places made the quotient fall inside -1..1 and
// gave a time. A pole has neither sunrise nor sunset on any day.
TEST(SunEvent, APoleHasNoEventAtAnyLongitude) {
    struct Case {
        double latitude, longitude, day;
        SunEventKind kind;
    };
    const Case cases[] = {
        {90, 149.79082, 78, SunEventKind::Rise},  {90, -30.20918, 77, SunEventKind::Set},
        {90, -91.54635, 268, SunEventKind::Rise}, {90, 88.45365, 268, SunEventKind::Set},
        {-90, 71.44031, 82, SunEventKind::Rise},  {-90, -108.55969, 81, SunEventKind::Set},
        {-90, 9.20292, 264, SunEventKind::Rise},  {-90, -170.79708, 263, SunEventKind::Set},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(SunEvent(c.kind, c.latitude, c.longitude, c.day, 0).found)
            << c.latitude << ", " << c.longitude << " day " << c.day;
}

TEST(SunEvent, KeepsFractionsOfASecond) {
    const SunEventTimes t = SunEvent(SunEventKind::Rise, 51.5, 0, 200, 0);
    ASSERT_TRUE(t.found);
    EXPECT_NE(t.gmtSeconds, std::floor(t.gmtSeconds));
    EXPECT_DOUBLE_EQ(SunEvent(SunEventKind::Rise, 51.5, 0, 200, 1800).localSeconds, t.gmtSeconds + 1800);
}

// The quadrant rule alone places the right ascension: through the solstices
// and the turn of the year no day jumps away from its neighbours.
TEST(SunEvent, DayToDayTimesMoveSmoothly) {
    const double places[][2] = {{40.7, -74}, {-33.9, 151.2}, {60, 10}, {-60, -70}, {0, 179}, {15, -179}};
    for (const auto& p : places) {
        for (SunEventKind kind : {SunEventKind::Rise, SunEventKind::Set}) {
            SunEventTimes before = SunEvent(kind, p[0], p[1], 365, 0);
            for (int day = 1; day <= 365; ++day) {
                const SunEventTimes now = SunEvent(kind, p[0], p[1], day, 0);
                ASSERT_TRUE(now.found && before.found) << p[0] << ", " << p[1] << " day " << day;
                double step = std::fabs(now.gmtSeconds - before.gmtSeconds);
                step = std::fmin(step, 86400 - step);
                EXPECT_LT(step, 5 * 60) << p[0] << ", " << p[1] << " day " << day;
                EXPECT_GE(now.gmtSeconds, 0);
                EXPECT_LT(now.gmtSeconds, 86400);
                before = now;
            }
        }
    }
}

TEST(SunEvent, NothingOutOfTheOrdinaryEscapes) {
    // Inputs that are not numbers give no event.
    const double bad[][4] = {
        {NaN, 0, 100, 0}, {0, NaN, 100, 0},  {0, 0, NaN, 0}, {0, 0, 100, NaN},
        {Inf, 0, 100, 0}, {0, -Inf, 100, 0}, {0, 0, Inf, 0}, {0, 0, 100, Inf},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(SunEvent(SunEventKind::Set, b[0], b[1], b[2], b[3]).found)
            << b[0] << ' ' << b[1] << ' ' << b[2] << ' ' << b[3];

    // Far out of range but finite: either no event or times inside the day.
    const double odd[][4] = {
        {0, 0, 1e308, 0},    {0, 0, -1e308, 0}, {45, 1e300, 10, 0}, {45, 0, 10, 1e300},
        {45, 0, 10, -1e300}, {1e300, 0, 10, 0}, {120, 0, 10, 0},    {89.999999, 0, 81, 0},
    };
    for (const auto& o : odd) {
        for (SunEventKind kind : {SunEventKind::Rise, SunEventKind::Set}) {
            const SunEventTimes t = SunEvent(kind, o[0], o[1], o[2], o[3]);
            if (!t.found) continue;
            EXPECT_GE(t.gmtSeconds, 0) << o[0] << ' ' << o[1] << ' ' << o[2] << ' ' << o[3];
            EXPECT_LT(t.gmtSeconds, 86400);
            EXPECT_GE(t.localSeconds, 0);
            EXPECT_LT(t.localSeconds, 86400);
        }
    }
}

}  // namespace
}  // namespace vespra
