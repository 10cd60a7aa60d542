// Sunrise and sunset: the Almanac for Computers method, with its constants
// to the precision it uses them. Nothing here rounds.
#include <cmath>

#include "sun/sun.hpp"

namespace vespra {

namespace {

constexpr double kDegreesToRadians = 0.0174532925;
constexpr double kHalfPi = 1.5707963268;
constexpr double kMeanMotion = 0.9856;        // degrees a day
constexpr double kMeanAnomalyOffset = 3.289;  // degrees
constexpr double kCentre1 = 1.916;            // equation of centre, degrees
constexpr double kCentre2 = 0.020;
constexpr double kTrueLongitudeOffset = 282.634;
constexpr double kRightAscensionFactor = 0.91746;  // 0.91746, not 0.91764
constexpr double kDeclinationFactor = 0.39782;
constexpr double kHorizon = -0.01454;      // cosine of 90 degrees 50 minutes
constexpr double kMeanTimeRate = 0.06571;  // hours a day
constexpr double kMeanTimeOffset = 6.622;  // hours
constexpr double kDaySeconds = 86400.0;

double SinDeg(double degrees) { return std::sin(degrees * kDegreesToRadians); }
double CosDeg(double degrees) { return std::cos(degrees * kDegreesToRadians); }
double TanDeg(double degrees) { return std::tan(degrees * kDegreesToRadians); }
double ArcTanDeg(double x) { return std::atan(x) / kDegreesToRadians; }

// Seconds into 0 up to 86400, as if by adding or taking away whole days.
double WrapDay(double seconds) {
    double s = std::fmod(seconds, kDaySeconds);
    if (s < 0) s += kDaySeconds;
    if (s >= kDaySeconds) s -= kDaySeconds;  // a tiny negative s rounds up to a whole day
    return s;
}

}  // namespace

SunEventTimes SunEvent(SunEventKind kind, double latitude, double longitude, double dayOfYear, double zoneSeconds) {
    SunEventTimes result;
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(dayOfYear) ||
        !std::isfinite(zoneSeconds))
        return result;

    const bool rise = kind == SunEventKind::Rise;

    // The GMT moment, in days, at which 06:00 or 18:00 local mean time falls.
    const double t = dayOfYear + ((rise ? 6.0 : 18.0) - longitude / 15) / 24;

    const double m = kMeanMotion * t - kMeanAnomalyOffset;
    double l = m + kCentre1 * SinDeg(m) + kCentre2 * SinDeg(2 * m) + kTrueLongitudeOffset;
    if (l >= 360) l -= 360;

    // Right ascension in the same 90-degree quadrant as the true longitude.
    double ra = ArcTanDeg(kRightAscensionFactor * TanDeg(l));
    if (ra < 0) ra += 360;
    ra += 90 * std::trunc(l / 90) - 90 * std::trunc(ra / 90);

    const double sinDec = kDeclinationFactor * SinDeg(l);
    const double dec = ArcTanDeg(sinDec / std::sqrt(1 - sinDec * sinDec));

    // At a pole the divisor is nought; the rounded degree factor leaves a few
    // billionths there, which near the equinoxes could still give a time.
    const double divisor = CosDeg(latitude) * std::fabs(CosDeg(dec));
    if (divisor == 0 || std::fabs(latitude) == 90) return result;
    const double cosH = (kHorizon - SinDeg(latitude) * SinDeg(dec)) / divisor;
    if (!std::isfinite(cosH) || std::fabs(cosH) > 1) return result;

    // Arc cosine from arc tangent; at exactly +-1 the tangent's argument
    // would divide by zero, so take the limits.
    const double rest = 1 - cosH * cosH;
    double hRadians;
    if (rest > 0) hRadians = kHalfPi - std::atan(cosH / std::sqrt(rest));
    else hRadians = cosH > 0 ? 0.0 : 2 * kHalfPi;
    double h = hRadians / kDegreesToRadians;
    if (rise) h = 360 - h;

    const double localMeanTime = h / 15 + ra / 15 - kMeanTimeRate * t - kMeanTimeOffset;
    const double universalTime = localMeanTime - longitude / 15;
    if (!std::isfinite(universalTime)) return result;  // only a day of year far out of range

    result.found = true;
    result.gmtSeconds = WrapDay(universalTime * 3600);
    result.localSeconds = WrapDay(result.gmtSeconds + zoneSeconds);
    return result;
}

}  // namespace vespra
