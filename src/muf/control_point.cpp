// ControlPointMuf: the position of one control point, its sun and its
// ionisation, and the MUF it allows.
#include <cmath>

#include "muf/muf_model.hpp"

namespace vespra {
namespace {

// A control point whose cos(latitude) q is below this lies at a pole (within
// about 6 m): q = sqrt(1 - sigma^2) keeps some 1e-8 of rounding there, so
// the longitude would be noise.
constexpr double PoleNearness = 1e-6;

// The day length in hours from the cosine cH of the sunset hour angle.
double DayLength(double cH) {
    const double root = std::sqrt(std::fabs(1.0 - cH * cH));
    // At |cH| = 1 exactly the arctangent is taken as +-pi/2; D is then
    // 4.2e-7 or 23.9999996 hours, never 0, so the levels may divide by it.
    const double angle = root == 0.0 ? Sgn(cH) * MufPi / 2.0 : std::atan(cH / root);
    return 12.0 - 7.639437 * angle;
}

}  // namespace

bool IsDaytime(double t, double tr, double ts) {
    if (ts < tr) return !((tr - t) * (t - ts) > 0.0);  // daylight spans midnight GMT
    return (ts - t) * (t - tr) > 0.0;
}

bool LocateControlPoint(const MufPath& path, double f, ControlPoint& point) {
    point = ControlPoint{};

    // 1. Position.
    const double a = path.d * f;
    const double sinLatR = std::sin(path.latR);
    const double cosLatR = std::cos(path.latR);
    const double sigma = sinLatR * std::cos(a) + cosLatR * std::sin(a) * path.cosAz;
    const double qq = 1.0 - sigma * sigma;
    const double q = qq < 0.0 ? 0.0 : std::sqrt(qq);
    point.latitude = MufPi / 2.0 - ArcCos(ClampUnit(sigma));
    if (q < PoleNearness) return false;
    // The limit applies to the numerator, before the division.
    const double deltaLon = ArcCos(ClampUnit(std::cos(a) - sigma * sinLatR) / (q * cosLatR));
    double lonC = path.lonR + Sgn(std::sin(path.lonT - path.lonR)) * deltaLon;
    if (lonC < 0.0) lonC += 2.0 * MufPi;
    if (lonC >= 2.0 * MufPi) lonC -= 2.0 * MufPi;
    point.longitude = lonC;
    const double sinLatC = std::sin(point.latitude);
    const double cosLatC = std::cos(point.latitude);

    // 2. Local noon, with an equation-of-time term.
    const double x = path.dayAngle;
    const double e = 0.13 * (std::sin(x) + 1.2 * std::sin(2.0 * x));
    point.noon = 3.82 * lonC + 12.0 + e;
    if (point.noon > 24.0) point.noon -= 24.0;  // exactly 24 stays

    // 3. Path factor.
    double u = 2.5 * path.d * path.w;
    if (u > MufPi / 2.0) u = MufPi / 2.0;
    const double v = std::sin(u);
    point.pathFactor = 1.0 + 2.5 * v * std::sqrt(v);

    // 4. Polar night: no day, no ionisation.
    const double c0 = std::cos(point.latitude + path.declination);
    if (c0 > -0.26) {
        // 5. Day length.
        const double cH =
            (sinLatC * std::sin(path.declination) - 0.26) / (cosLatC * std::cos(path.declination) + 0.001);
        point.dayLength = DayLength(cH);

        // 6. Sunrise and sunset, GMT hours.
        point.sunrise = point.noon - point.dayLength / 2.0;
        if (point.sunrise < 0.0) point.sunrise += 24.0;
        point.sunset = point.noon + point.dayLength / 2.0;
        if (point.sunset > 24.0) point.sunset -= 24.0;  // exactly 24 stays

        // 7. Time constant.
        point.k = std::fabs(c0);
        point.tau = 9.7 * Power(point.k, 9.6);
        if (point.tau <= 0.1) point.tau = 0.1;

        // 8. Level at the hour.
        const double t = path.hour;
        point.level = IsDaytime(t, point.sunrise, point.sunset)
                          ? DayLevel(t, point.sunrise, point.dayLength, point.tau, point.k)
                          : NightLevel(t, point.sunset, point.dayLength, point.tau, point.k);
    }

    // 9. The MUF: critical frequency, sunspots and path factor, then the
    // season, hemisphere and latitude factors.
    double mf = std::sqrt(6.0 + 58.0 * std::sqrt(point.level)) * (1.0 + path.sunspotNumber / 250.0) * point.pathFactor;
    mf *= 1.0 - 0.1 * SafeExp((point.dayLength - 24.0) / 3.0);
    mf *= 1.0 + 0.1 * (1.0 - Sgn(path.latR) * Sgn(path.latT));
    mf *= 1.0 - 0.1 * (1.0 + Sgn(std::fabs(sinLatC) - cosLatC));
    point.muf = mf;
    return true;
}

void ControlPointMuf(MufPath& path, double f) {
    ControlPoint point;
    if (!LocateControlPoint(path, f, point)) {
        path.computable = false;
        return;
    }
    if (point.muf <= path.muf) path.muf = point.muf;
}

}  // namespace vespra
