// GreatCirclePath: central angle, bearing, long path and distances.
#include <cmath>

#include "path/path.hpp"

namespace vespra {
namespace {

constexpr double DegreesToRadians = 0.0174532925;
constexpr double Pi = 3.14159265359;
constexpr double HalfPi = 1.5707963268;

// Below this the bearing's divisor cos(lat1) * sin(d) leaves the quotient
// to rounding.  Identical points give 0, antipodal ones about 2e-13 (the
// arc cosine's pi is not quite pi); any other pair lies well above.
constexpr double NearZero = 1e-12;

// The cosine of the central angle carries a few units of rounding in its
// last place, so the same or the opposite point often reads a hair inside
// +-1, and d comes out near 1.5e-8 instead of 0 or pi.  A sin(d) below this
// (ends within some 60 cm of each other or of the antipode) is that
// rounding, not a direction.
constexpr double ShortestArc = 1e-7;

// 0 when x >= 1, pi when x <= -1, else pi/2 - arctan(x / sqrt(1 - x^2)).
double PathArcCos(double x) {
    if (x >= 1.0) return 0.0;
    if (x <= -1.0) return Pi;
    return HalfPi - std::atan(x / std::sqrt(1.0 - x * x));
}

// Rounded to the nearest whole number, halves away from zero.  The values
// here stay within 0..20000; the limit only keeps the conversion defined.
int Rounded(double x) {
    const double r = std::round(x);
    return std::fabs(r) <= 1e6 ? static_cast<int>(r) : 0;
}

}  // namespace

GreatCircle GreatCirclePath(double lat1, double lon1, double lat2, double lon2) {
    GreatCircle result;
    const double phi1 = lat1 * DegreesToRadians;
    const double phi2 = lat2 * DegreesToRadians;
    const double deltaLon = (lon2 - lon1) * DegreesToRadians;

    const double c = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(deltaLon);
    if (!std::isfinite(c)) {
        result.bearingDefined = false;
        return result;
    }
    const double d = PathArcCos(c);

    const double divisor = std::cos(phi1) * std::sin(d);
    if (std::fabs(std::sin(d)) < ShortestArc || std::fabs(divisor) < NearZero) {
        result.bearingDefined = false;
    } else {
        const double q = (std::sin(phi2) - std::sin(phi1) * c) / divisor;
        double b = PathArcCos(q) * 180.0 / Pi;
        if (std::sin(deltaLon) < 0.0) b = 360.0 - b;  // the receiver lies to the west
        result.bearing = Rounded(b);                  // not reduced: just below 360 reads 360
        result.longPath = Rounded(b + 180.0);
        if (result.longPath >= 360) result.longPath -= 360;
    }

    result.kilometres = Rounded(d * KilometresPerDegree / DegreesToRadians);
    result.nauticalMiles = Rounded(d * NauticalMilesPerDegree / DegreesToRadians);
    result.statuteMiles = Rounded(d * StatuteMilesPerDegree / DegreesToRadians);
    return result;
}

}  // namespace vespra
