// The moon's position, rises, sets and shared windows, held to figures of the
// PyEphem ephemeris (tools/skycompare/moon_check.py compares many more).
#include "sky/moon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vespra::sky {
namespace {

double AngleBetween(double ra1, double dec1, double ra2, double dec2) {
    constexpr double r = std::numbers::pi / 180;
    const double c =
        std::sin(dec1 * r) * std::sin(dec2 * r) + std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * r);
    return std::acos(std::min(1.0, c)) / r;
}

TEST(MoonAt, StandsWhereTheEphemerisPutsItAndIsLitAsThePhaseSays) {
    struct Case {
        const char* when;
        double unix, ra, dec, km, lit;
        bool waxing;
    };
    // clang-format off
    const Case cases[] = {
        {"2000-01-21 04:44, full (eclipsed)", 948429840,  122.6052, 19.7575, 360766, 0.99999, false},
        {"2024-04-08 18:18, new (eclipse)",   1712600280, 17.7462,  7.9022,  359804, 0.00002, true},
        {"2035-07-15 00:00, waxing gibbous",  2068070400, 231.6629, -13.6164, 402538, 0.75394, true},
        {"2049-12-31 12:00, first quarter",   2524564800, 9.4257,   8.2240,  376412, 0.51662, true},
        {"2013-10-18 23:38, full",            1382139480, 23.4718,  10.9720, 385705, 0.99992, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const MoonPosition p = MoonAt(c.unix);
        EXPECT_LT(AngleBetween(p.rightAscensionDeg, p.declinationDeg, c.ra, c.dec), 0.02);
        EXPECT_NEAR(p.distanceKm, c.km, 30);
        EXPECT_NEAR(p.illuminatedFraction, c.lit, 0.003);
        EXPECT_DOUBLE_EQ(p.sublunarLatitudeDeg, p.declinationDeg);
        EXPECT_GE(p.sublunarLongitudeDeg, -180);
        EXPECT_LE(p.sublunarLongitudeDeg, 180);
        // The lit fraction and the elongation tell the same phase.
        if (c.lit > 0.01 && c.lit < 0.99) {
            EXPECT_EQ(p.waxing, c.waxing);
        }
        // Half a month old at the full.
        if (c.lit > 0.99) {
            EXPECT_NEAR(p.ageDays, 14.77, 0.5);
        }
    }
}

TEST(MoonSkyAt, ThePlaceBelowTheMoonSeesItOverheadAndParallaxLowersTheHorizon) {
    const double t = 2068070400;
    const MoonPosition p = MoonAt(t);
    EXPECT_NEAR(MoonSkyAt(t, p.sublunarLatitudeDeg, p.sublunarLongitudeDeg).altitudeDeg, 90, 0.2);
    EXPECT_NEAR(MoonSkyAt(t, -p.sublunarLatitudeDeg, p.sublunarLongitudeDeg + 180).altitudeDeg, -90, 0.2);
    // A quarter of the way round the earth from that point the moon's centre
    // lies not on the horizon but the parallax (some 0.9 degree) below it.
    const MoonSky atEquator = MoonSkyAt(t, 0, p.sublunarLongitudeDeg + 90);
    EXPECT_NEAR(atEquator.altitudeDeg, -p.horizontalParallaxDeg, 0.25);
    EXPECT_NEAR(atEquator.azimuthDeg, 270, 20);  // the moon lies to the west
}

TEST(MoonRiseSetOn, GivesTheEphemerisTimesOrSaysAlwaysUpOrDown) {
    struct Case {
        const char* where;
        double lat, lon, day;
        double rise, set;  // Unix seconds, 0 for none
        MoonDay kind;
    };
    // clang-format off
    const Case cases[] = {
        {"London 2027-01-01",        51.5, 0,     1798761600, 1798768890, 1798803420, MoonDay::Events},
        {"New York 2030-06-21",      40.7, -74,   1908230400, 1908244235, 1908288218, MoonDay::Events},
        {"Sydney 2044-03-05",        -33.9, 151.2, 2340748800, 2340753345, 2340789743, MoonDay::Events},
        {"0,0 2001-01-01",           0, 0,        978307200,  978346959,  978391394,  MoonDay::Events},
        {"60N 25E 2025-12-01",       60, 25,      1764547200, 1764588800, 1764552162, MoonDay::Events},
        {"London, no moonset",       51.5, 0,     1799971200, 1800008821, 0,          MoonDay::Events},
        {"London, no moonrise",      51.5, 0,     1801094400, 0,          1801129352, MoonDay::Events},
        {"Svalbard, never up",       78.2, 15.6,  1735689600, 0,          0,          MoonDay::AlwaysDown},
        {"Svalbard, always up",      78.2, 15.6,  1736294400, 0,          0,          MoonDay::AlwaysUp},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const MoonRiseSet r = MoonRiseSetOn(c.day, c.lat, c.lon);
        EXPECT_EQ(r.kind, c.kind);
        ASSERT_EQ(r.rises.size(), c.rise != 0 ? 1u : 0u);
        ASSERT_EQ(r.sets.size(), c.set != 0 ? 1u : 0u);
        if (c.rise != 0) {
            EXPECT_NEAR(r.rises[0], c.rise, 30);
        }
        if (c.set != 0) {
            EXPECT_NEAR(r.sets[0], c.set, 30);
        }
    }
}

TEST(MutualMoonWindows, AreTheStretchesUpAtBothPlacesAndNoneWhenTheyNeverShareIt) {
    const double day = 1798761600;  // 2027-01-01
    // One place with itself: the time between its rise and its set.
    const std::vector<MoonWindow> alone = MutualMoonWindows(day, 86400, 51.5, 0, 51.5, 0);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NEAR(alone[0].from, 1798768890, 30);
    EXPECT_NEAR(alone[0].to, 1798803420, 30);
    // Far apart places: every window lies where both see the moon, and just
    // outside each end one of them does not.
    const std::vector<MoonWindow> shared = MutualMoonWindows(day, 86400, 51.5, 0, 40.7, -74);
    ASSERT_FALSE(shared.empty());
    for (const MoonWindow& w : shared) {
        EXPECT_LT(w.from, w.to);
        for (double t : {w.from + 60, (w.from + w.to) / 2, w.to - 60}) {
            EXPECT_GT(MoonUpperLimbAboveHorizon(t, 51.5, 0), 0);
            EXPECT_GT(MoonUpperLimbAboveHorizon(t, 40.7, -74), 0);
        }
        for (double outside : {w.from - 60, w.to + 60}) {
            if (outside < day || outside > day + 86400) continue;
            EXPECT_TRUE(MoonUpperLimbAboveHorizon(outside, 51.5, 0) < 0 ||
                        MoonUpperLimbAboveHorizon(outside, 40.7, -74) < 0);
        }
    }
    // Opposite places never share the moon: when one sees it on the horizon,
    // the parallax puts it below the other's.
    EXPECT_TRUE(MutualMoonWindows(day, 86400, 51.5, 0, -51.5, 180).empty());
    // A place where the moon never rises shares nothing; one where it never
    // sets shares the other's whole stretch.
    EXPECT_TRUE(MutualMoonWindows(1735689600, 86400, 78.2, 15.6, 51.5, 0).empty());
    const std::vector<MoonWindow> withPolar = MutualMoonWindows(1736294400, 86400, 78.2, 15.6, 60, 25);
    const MoonRiseSet other = MoonRiseSetOn(1736294400, 60, 25);
    ASSERT_FALSE(withPolar.empty());
    for (double rise : other.rises) EXPECT_NEAR(withPolar.back().from, rise, 1.0);
}

}  // namespace
}  // namespace vespra::sky
