// The sun of an instant held to an ephemeris: the declination and the
// subsolar longitude at the equinoxes and solstices of 2024 and at other
// instants, and the sun's altitude at noon and midnight for places north and
// south, each figure as PyEphem gives it (apparent, geocentric; the
// altitudes without refraction).
#include "sky/sun_position.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vespra::sky {
namespace {

// Unix seconds of a GMT date and time.
double At(int year, int month, int day, int hour, int minute) {
    // Days from 1970-01-01 by the civil calendar's rule.
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const double days = era * 146097.0 + doe - 719468;
    return days * 86400 + hour * 3600 + minute * 60;
}

struct SunCase {
    const char* what;
    double when;
    double declination;
    double subsolarLongitude;
};

class SunOfAnInstant : public testing::TestWithParam<SunCase> {};

TEST_P(SunOfAnInstant, AgreesWithTheEphemeris) {
    const SunCase& c = GetParam();
    const std::optional<SunPosition> sun = SunAt(c.when);
    ASSERT_TRUE(sun);
    EXPECT_NEAR(sun->declination, c.declination, 0.005);
    EXPECT_EQ(sun->subsolarLatitude, sun->declination);
    EXPECT_NEAR(sun->subsolarLongitude, c.subsolarLongitude, 0.005);
    // The subsolar longitude is where apparent noon stands: the equation of
    // time ahead of mean noon at Greenwich, a degree every four minutes.
    const double minutes = std::fmod(c.when / 60, 1440);
    EXPECT_NEAR(sun->subsolarLongitude, std::remainder(-(minutes - 720 + sun->equationOfTime) / 4, 360), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Instants, SunOfAnInstant,
                         testing::Values(SunCase{"MarchEquinox", At(2024, 3, 20, 3, 6), 0.0000, 135.3548},
                                         SunCase{"JuneSolstice", At(2024, 6, 20, 20, 51), 23.4382, -132.3037},
                                         SunCase{"SeptemberEquinox", At(2024, 9, 22, 12, 44), 0.0000, -12.8712},
                                         SunCase{"DecemberSolstice", At(2024, 12, 21, 9, 21), -23.4384, 39.3092},
                                         SunCase{"J2000", At(2000, 1, 1, 12, 0), -23.0324, 0.8214},
                                         SunCase{"Summer2037", At(2037, 8, 15, 6, 30), 13.9158, 83.6237},
                                         SunCase{"BeforeTheEpoch", At(1969, 7, 20, 20, 17), 20.5850, -122.6802}),
                         [](const testing::TestParamInfo<SunCase>& p) { return std::string(p.param.what); });

TEST(EquationOfTime, ReachesItsYearlyExtremes) {
    // About -14.2 minutes in mid-February, +16.4 in early November (the
    // ephemeris' apparent noon at Greenwich against 12:00).
    EXPECT_NEAR(SunAt(At(2024, 2, 11, 12, 0))->equationOfTime, -14.194, 0.02);
    EXPECT_NEAR(SunAt(At(2024, 11, 3, 12, 0))->equationOfTime, 16.450, 0.02);
}

struct AltitudeCase {
    const char* what;
    double when, latitude, longitude, altitude;
};

class SunAltitudeAtAPlace : public testing::TestWithParam<AltitudeCase> {};

TEST_P(SunAltitudeAtAPlace, AgreesWithTheEphemeris) {
    const AltitudeCase& c = GetParam();
    const std::optional<double> h = SunAltitude(*SunAt(c.when), c.latitude, c.longitude);
    ASSERT_TRUE(h);
    EXPECT_NEAR(*h, c.altitude, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    NoonAndMidnight, SunAltitudeAtAPlace,
    testing::Values(AltitudeCase{"LondonSummerNoon", At(2024, 6, 20, 12, 0), 51.5, 0, 61.9347},
                    AltitudeCase{"LondonSummerMidnight", At(2024, 6, 21, 0, 0), 51.5, 0, -15.0631},
                    AltitudeCase{"SydneySummerNoon", At(2024, 12, 21, 2, 0), -33.9, 151.2, 79.4349},
                    AltitudeCase{"SydneySummerMidnight", At(2024, 12, 21, 12, 0), -33.9, 151.2, -26.6303},
                    AltitudeCase{"SvalbardMidnightSun", At(2024, 6, 21, 0, 0), 78.2, 15.6, 12.0174},
                    AltitudeCase{"NewYorkAfternoon", At(2024, 3, 20, 18, 0), 40.7, -74, 47.5413},
                    // A longitude given beyond a turn is the same meridian.
                    AltitudeCase{"NewYorkTurnedTwice", At(2024, 3, 20, 18, 0), 40.7, -74 + 720, 47.5413}),
    [](const testing::TestParamInfo<AltitudeCase>& p) { return std::string(p.param.what); });

TEST(ApparentSunAltitude, LiftsTheHorizonByHalfADegreeAndTheZenithNotAtAll) {
    EXPECT_NEAR(Refraction(0), 0.48, 0.02);
    EXPECT_LT(Refraction(45), 0.02);
    EXPECT_EQ(Refraction(90), 0);
    EXPECT_EQ(Refraction(-1), Refraction(-30));
    const SunPosition sun = *SunAt(At(2024, 6, 21, 0, 0));
    const double geometric = *SunAltitude(sun, 51.5, 0);
    EXPECT_NEAR(*ApparentSunAltitude(sun, 51.5, 0), geometric + Refraction(geometric), 1e-12);
}

TEST(SunOfAnInstant, GivesNoValueForWhatIsNoInstantOrNoPlace) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double when : {nan, inf, -inf, 1e300, -1e300, 4e11}) EXPECT_FALSE(SunAt(when)) << when;
    // The farthest instants it does take still give finite figures.
    for (const double when : {3e11, -3e11}) {
        const std::optional<SunPosition> sun = SunAt(when);
        ASSERT_TRUE(sun) << when;
        EXPECT_TRUE(std::isfinite(sun->declination) && std::isfinite(sun->subsolarLongitude) &&
                    std::isfinite(sun->equationOfTime));
    }
    const SunPosition sun = *SunAt(0);
    for (const double bad : {nan, inf, -inf}) {
        EXPECT_FALSE(SunAltitude(sun, bad, 0));
        EXPECT_FALSE(SunAltitude(sun, 0, bad));
        EXPECT_FALSE(ApparentSunAltitude(sun, bad, bad));
    }
    EXPECT_EQ(Refraction(nan), 0);
}

}  // namespace
}  // namespace vespra::sky
