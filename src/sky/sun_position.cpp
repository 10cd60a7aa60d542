// The sun's place from the low-precision solar formulas: Julian centuries
// from J2000.0, the mean longitude and anomaly, the equation of the centre
// and the largest planetary terms, the apparent longitude (aberration and
// the largest nutation term), the obliquity of the ecliptic corrected the
// same way, and from these the declination and right ascension. The
// subsolar longitude is the right ascension less the apparent sidereal time
// at Greenwich.
#include "sky/sun_position.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vespra::sky {
namespace {

constexpr double Degree = std::numbers::pi / 180;
// Ten thousand years of seconds: the formulas' polynomials stay finite far
// beyond, but their figures have long lost any meaning there.
constexpr double LongestReach = 10000.0 * 365.25 * 86400;

// An angle in degrees reduced to -180..180.
double Signed180(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    return r;
}

}  // namespace

std::optional<SunPosition> SunAt(double unixSeconds) {
    if (!std::isfinite(unixSeconds) || std::fabs(unixSeconds) > LongestReach) return std::nullopt;
    // Days and Julian centuries from J2000.0 (2000-01-01 12:00), taking UTC
    // for universal time: the second or so between them moves the sun by
    // less than a thousandth of a degree.
    const double days = unixSeconds / 86400.0 - 10957.5;
    const double t = days / 36525.0;

    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double m = meanAnomaly * Degree;
    const double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
    // The pull of Venus, Jupiter and the moon, the largest periodic terms
    // the low-precision longitude leaves out (their arguments counted in
    // centuries from 1900.0, a century before J2000.0).
    const double t1900 = t + 1.0;
    const double venus1 = (153.23 + 22518.7541 * t1900) * Degree;
    const double venus2 = (216.57 + 45037.5082 * t1900) * Degree;
    const double jupiter = (312.69 + 32964.3577 * t1900) * Degree;
    const double moon = (350.74 + 445267.1142 * t1900 - 0.00144 * t1900 * t1900) * Degree;
    const double longPeriod = (231.19 + 20.20 * t1900) * Degree;
    const double perturbation = 0.00134 * std::cos(venus1) + 0.00154 * std::cos(venus2) + 0.00200 * std::cos(jupiter) +
                                0.00179 * std::sin(moon) + 0.00178 * std::sin(longPeriod);
    const double trueLongitude = meanLongitude + centre + perturbation;
    // The longitude of the moon's ascending node carries the largest term of
    // the nutation, in longitude and in obliquity.
    const double node = (125.04 - 1934.136 * t) * Degree;
    const double nutationLongitude = -0.00478 * std::sin(node);
    const double apparentLongitude = trueLongitude - 0.00569 + nutationLongitude;
    const double meanObliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * std::cos(node);

    const double lambda = apparentLongitude * Degree;
    const double epsilon = obliquity * Degree;
    const double declination = std::asin(std::clamp(std::sin(epsilon) * std::sin(lambda), -1.0, 1.0)) / Degree;
    const double rightAscension = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / Degree;

    // The mean sidereal time at Greenwich, and the apparent one with the
    // equation of the equinoxes.
    const double meanSidereal = 280.46061837 + 360.98564736629 * days + t * t * (0.000387933 - t / 38710000.0);
    const double equinoxes = nutationLongitude * std::cos(epsilon);
    const double apparentSidereal = meanSidereal + equinoxes;

    SunPosition sun;
    sun.declination = declination;
    sun.subsolarLatitude = declination;
    sun.subsolarLongitude = Signed180(rightAscension - apparentSidereal);
    // The mean sun's right ascension less the true sun's, four minutes a
    // degree.
    sun.equationOfTime = 4.0 * Signed180(meanLongitude - 0.0057183 - rightAscension + equinoxes);
    return sun;
}

std::optional<double> SunAltitude(const SunPosition& sun, double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
    const double phi = latitude * Degree;
    const double delta = sun.declination * Degree;
    const double hourAngle = std::fmod(longitude - sun.subsolarLongitude, 360.0) * Degree;
    const double s = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle);
    return std::asin(std::clamp(s, -1.0, 1.0)) / Degree;
}

double Refraction(double geometricAltitude) {
    // Saemundsson's formula, in arc minutes, for the true altitude; below a
    // degree under the horizon it is held where it stands there.
    if (std::isnan(geometricAltitude)) return 0;
    const double h = std::max(geometricAltitude, -1.0);
    if (h >= 90) return 0;
    const double minutes = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * Degree);
    return std::max(minutes, 0.0) / 60.0;
}

std::optional<double> ApparentSunAltitude(const SunPosition& sun, double latitude, double longitude) {
    const std::optional<double> h = SunAltitude(sun, latitude, longitude);
    if (!h) return std::nullopt;
    return std::min(*h + Refraction(*h), 90.0);
}

}  // namespace vespra::sky
