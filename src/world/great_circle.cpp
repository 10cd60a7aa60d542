// GreatCirclePath: central angle, bearing, long path and distances; and the
// points along the short and the long path.
#include "world/great_circle.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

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

namespace {

// Points of the globe as unit vectors: x towards 0N 0E, y towards 0N 90E,
// z towards the north pole. The points of a path are worked out with exact
// constants: they are drawn, not reported.
using Vector = std::array<double, 3>;

constexpr double Radians = std::numbers::pi / 180;
constexpr double SmallestStep = 0.01;  // degrees: 36,000 steps round the globe at most

Vector ToVector(double latitude, double longitude) {
    const double phi = latitude * Radians, lambda = longitude * Radians;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

double Dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

GlobePoint ToPoint(const Vector& v) {
    return {std::atan2(v[2], std::hypot(v[0], v[1])) / Radians, std::atan2(v[1], v[0]) / Radians};
}

}  // namespace

std::optional<PathArc> PathArcOf(double lat1, double lon1, double lat2, double lon2, PathWay way) {
    for (const double x : {lat1, lon1, lat2, lon2})
        if (!std::isfinite(x)) return std::nullopt;
    PathArc path;
    const Vector a = ToVector(lat1, lon1), b = ToVector(lat2, lon2);
    // The direction the short path leaves a in: b's part across a.
    const double c = std::clamp(Dot(a, b), -1.0, 1.0);
    Vector u{b[0] - c * a[0], b[1] - c * a[1], b[2] - c * a[2]};
    double length = std::hypot(u[0], u[1], u[2]);
    if (length < 1e-9) {
        // No direction between the ends: north along a's meridian, which at
        // a pole is still the meridian of lon1.
        const double phi = lat1 * Radians, lambda = lon1 * Radians;
        u = {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)};
        length = std::hypot(u[0], u[1], u[2]);
        path.directionGiven = false;
    }
    for (double& x : u) x /= length;
    // The arc between the ends, the short way, from the vectors themselves.
    const double d = std::atan2(
        std::hypot(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]), Dot(a, b));
    path.arc = d;
    if (way == PathWay::Long) {
        path.arc = 2 * std::numbers::pi - d;
        for (double& x : u) x = -x;
    }
    path.start = a;
    path.direction = u;
    return path;
}

GlobePoint PointAlong(const PathArc& path, double t) {
    const Vector& a = path.start;
    const Vector& u = path.direction;
    const double cosT = std::cos(t), sinT = std::sin(t);
    return ToPoint({cosT * a[0] + sinT * u[0], cosT * a[1] + sinT * u[1], cosT * a[2] + sinT * u[2]});
}

std::vector<GlobePoint> GreatCirclePoints(double lat1, double lon1, double lat2, double lon2, double stepDegrees,
                                          PathWay way) {
    if (!std::isfinite(stepDegrees) || !(stepDegrees > 0)) return {};
    const std::optional<PathArc> path = PathArcOf(lat1, lon1, lat2, lon2, way);
    if (!path) return {};
    const double arc = path->arc;
    const double step = std::max(stepDegrees, SmallestStep) * Radians;
    const int steps = std::max(1, static_cast<int>(std::ceil(arc / step - 1e-9)));
    std::vector<GlobePoint> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back({lat1, lon1});
    for (int k = 1; k < steps; ++k) points.push_back(PointAlong(*path, arc * k / steps));
    points.push_back({lat2, lon2});
    return points;
}

}  // namespace vespra
