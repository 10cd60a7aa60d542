// The moon's position from the main periodic terms of the lunar theory
// (longitude, latitude and distance, good to some 0.01 degree), a
// low-precision sun for the phase, and the rises, sets and shared windows
// found by stepping through the day and halving each crossing.
#include "sky/moon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vespra::sky {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Rad = Pi / 180.0;
constexpr double EarthRadiusKm = 6378.137;
constexpr double EarthFlattening = 1.0 / 298.257223563;
constexpr double MoonRadiusKm = 1737.4;
constexpr double AuKm = 149597870.7;
constexpr double SynodicMonthDays = 29.530588853;

double Wrap360(double deg) {
    const double w = std::fmod(deg, 360.0);
    return w < 0 ? w + 360.0 : w;
}

double Wrap180(double deg) {
    const double w = Wrap360(deg + 180.0) - 180.0;
    return w;
}

// Terrestrial time runs ahead of the earth's rotation by some 64 s in 2000 and
// 69 s in 2025; a parabola through the measured and the predicted figures
// serves 2000..2050 to a few seconds, which moves the moon by 0.001 degree.
double DeltaTSeconds(double unixSeconds) {
    const double years = (unixSeconds - 946728000.0) / (365.25 * 86400.0);
    return 62.92 + 0.32217 * years + 0.005589 * years * years;
}

// Julian centuries of terrestrial time since 2000 January 1.5.
double JulianCenturies(double unixSeconds) {
    return ((unixSeconds + DeltaTSeconds(unixSeconds)) / 86400.0 + 2440587.5 - 2451545.0) / 36525.0;
}

// clang-format off
// Periodic terms of the longitude (1e-6 degree) and the distance (1e-3 km):
// multiples of the elongation D, the sun's anomaly M, the moon's anomaly M'
// and its argument of latitude F.
struct LongitudeTerm { signed char d, m, mp, f; int sinL; int cosR; };
constexpr LongitudeTerm LongitudeTerms[] = {
    {0, 0, 1, 0, 6288774, -20905355}, {2, 0, -1, 0, 1274027, -3699111}, {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},    {0, 1, 0, 0, -185116, 48888},     {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},     {2, -1, -1, 0, 57066, -152138},   {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},    {0, 1, -1, 0, -40923, -129620},   {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},     {2, 0, 0, -2, 15327, 10321},      {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},      {4, 0, -1, 0, 10675, -34782},     {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},      {2, 1, -1, 0, -7888, 24208},      {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},      {1, 1, 0, 0, 4987, -16675},       {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},       {4, 0, 0, 0, 3861, -11650},       {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},      {2, 0, -1, 2, -2602, 0},          {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},        {2, -2, 0, 0, 2236, -9884},       {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},           {2, -2, -1, 0, 2048, -4950},      {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},           {4, -1, -1, 0, 1215, -3958},      {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},        {2, 1, 1, 0, -810, 2616},         {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},       {2, 2, -1, 0, -700, 2354},        {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},           {4, 0, 1, 0, 549, -1423},         {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},        {1, 0, -2, 0, -487, -1739},
};

// Periodic terms of the latitude (1e-6 degree).
struct LatitudeTerm { signed char d, m, mp, f; int sinB; };
constexpr LatitudeTerm LatitudeTerms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602}, {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},  {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},  {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359}, {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828}, {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565}, {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344}, {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},
};
// clang-format on

// Earth's rotation: the Greenwich mean sidereal angle, degrees.
double GreenwichSiderealDeg(double unixSeconds) {
    const double days = unixSeconds / 86400.0 + 2440587.5 - 2451545.0;
    const double t = days / 36525.0;
    return Wrap360(280.46061837 + 360.98564736629 * days + 0.000387933 * t * t - t * t * t / 38710000.0);
}

struct Geocentric {
    double longitudeDeg, latitudeDeg, distanceKm;  // ecliptic of date, apparent
    double rightAscensionDeg, declinationDeg;
    double siderealDeg;  // apparent Greenwich sidereal angle
    double sunLongitudeDeg, sunDistanceKm;
};

Geocentric MoonGeocentric(double unixSeconds) {
    const double t = JulianCenturies(unixSeconds);
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double lp = Wrap360(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0);
    const double d = Wrap360(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868.0 - t4 / 113065000.0);
    const double m = Wrap360(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0);
    const double mp = Wrap360(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0);
    const double f = Wrap360(93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000.0 + t4 / 863310000.0);
    const double a1 = 119.75 + 131.849 * t, a2 = 53.09 + 479264.290 * t, a3 = 313.45 + 481266.484 * t;
    const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
    auto eccentricity = [e](int multiple) {
        return multiple == 0 ? 1.0 : (multiple == 1 || multiple == -1 ? e : e * e);
    };

    double sumL = 0, sumR = 0, sumB = 0;
    for (const LongitudeTerm& term : LongitudeTerms) {
        const double arg = (term.d * d + term.m * m + term.mp * mp + term.f * f) * Rad;
        const double k = eccentricity(term.m);
        sumL += term.sinL * k * std::sin(arg);
        sumR += term.cosR * k * std::cos(arg);
    }
    for (const LatitudeTerm& term : LatitudeTerms) {
        const double arg = (term.d * d + term.m * m + term.mp * mp + term.f * f) * Rad;
        sumB += term.sinB * eccentricity(term.m) * std::sin(arg);
    }
    // Venus, Jupiter and the flattening of the earth.
    sumL += 3958 * std::sin(a1 * Rad) + 1962 * std::sin((lp - f) * Rad) + 318 * std::sin(a2 * Rad);
    sumB += -2235 * std::sin(lp * Rad) + 382 * std::sin(a3 * Rad) + 175 * std::sin((a1 - f) * Rad) +
            175 * std::sin((a1 + f) * Rad) + 127 * std::sin((lp - mp) * Rad) - 115 * std::sin((lp + mp) * Rad);

    // Nutation, its two largest terms, and the obliquity of the date.
    const double node = (125.04452 - 1934.136261 * t) * Rad;
    const double sunMean = (280.4665 + 36000.7698 * t) * Rad;
    const double nutLon = (-17.20 * std::sin(node) - 1.32 * std::sin(2 * sunMean)) / 3600.0;
    const double nutObl = (9.20 * std::cos(node) + 0.57 * std::cos(2 * sunMean)) / 3600.0;
    const double obliquity = 23.4392911 - 0.0130042 * t + nutObl;

    Geocentric g{};
    g.longitudeDeg = Wrap360(lp + sumL / 1e6 + nutLon);
    g.latitudeDeg = sumB / 1e6;
    g.distanceKm = 385000.56 + sumR / 1000.0;
    const double lam = g.longitudeDeg * Rad, bet = g.latitudeDeg * Rad, eps = obliquity * Rad;
    g.rightAscensionDeg =
        Wrap360(std::atan2(std::sin(lam) * std::cos(eps) - std::tan(bet) * std::sin(eps), std::cos(lam)) / Rad);
    g.declinationDeg = std::asin(std::sin(bet) * std::cos(eps) + std::cos(bet) * std::sin(eps) * std::sin(lam)) / Rad;
    g.siderealDeg = Wrap360(GreenwichSiderealDeg(unixSeconds) + nutLon * std::cos(eps));

    // The sun: its mean longitude and the equation of the centre, apparent.
    const double sunM = (357.52911 + 35999.05029 * t - 0.0001537 * t2) * Rad;
    const double centre = (1.914602 - 0.004817 * t - 0.000014 * t2) * std::sin(sunM) +
                          (0.019993 - 0.000101 * t) * std::sin(2 * sunM) + 0.000289 * std::sin(3 * sunM);
    const double trueAnomaly = sunM + centre * Rad;
    const double ecc = 0.016708634 - 0.000042037 * t;
    g.sunLongitudeDeg =
        Wrap360(280.46646 + 36000.76983 * t + 0.0003032 * t2 + centre - 0.00569 - 0.00478 * std::sin(node));
    g.sunDistanceKm = 1.000001018 * (1 - ecc * ecc) / (1 + ecc * std::cos(trueAnomaly)) * AuKm;
    return g;
}

}  // namespace

MoonPosition MoonAt(double unixSeconds) {
    const Geocentric g = MoonGeocentric(unixSeconds);
    MoonPosition p;
    p.eclipticLongitudeDeg = g.longitudeDeg;
    p.eclipticLatitudeDeg = g.latitudeDeg;
    p.distanceKm = g.distanceKm;
    p.rightAscensionDeg = g.rightAscensionDeg;
    p.declinationDeg = g.declinationDeg;
    p.sublunarLatitudeDeg = g.declinationDeg;
    p.sublunarLongitudeDeg = Wrap180(g.rightAscensionDeg - g.siderealDeg);
    p.horizontalParallaxDeg = std::asin(EarthRadiusKm / g.distanceKm) / Rad;
    // The phase: the angle at the moon between the sun and the earth.
    const double elongation =
        std::acos(std::cos(g.latitudeDeg * Rad) * std::cos((g.longitudeDeg - g.sunLongitudeDeg) * Rad));
    const double phaseAngle =
        std::atan2(g.sunDistanceKm * std::sin(elongation), g.distanceKm - g.sunDistanceKm * std::cos(elongation));
    p.phaseAngleDeg = phaseAngle / Rad;
    p.illuminatedFraction = (1 + std::cos(phaseAngle)) / 2;
    p.elongationDeg = Wrap360(g.longitudeDeg - g.sunLongitudeDeg);
    p.ageDays = p.elongationDeg / 360.0 * SynodicMonthDays;
    p.waxing = p.elongationDeg < 180.0;
    return p;
}

MoonSky MoonSkyAt(double unixSeconds, double latitudeDeg, double longitudeDeg) {
    const Geocentric g = MoonGeocentric(unixSeconds);
    // The moon and the place as vectors in the equator's frame, the place on
    // the ellipsoid at sea level, the x axis towards the place's meridian.
    const double ra = g.rightAscensionDeg * Rad, dec = g.declinationDeg * Rad;
    const double hourAngle = (g.siderealDeg + longitudeDeg) * Rad - ra;
    const double mx = g.distanceKm * std::cos(dec) * std::cos(hourAngle);
    const double my = -g.distanceKm * std::cos(dec) * std::sin(hourAngle);
    const double mz = g.distanceKm * std::sin(dec);
    const double phi = latitudeDeg * Rad;
    const double u = std::atan((1 - EarthFlattening) * std::tan(phi));
    const double px = EarthRadiusKm * std::cos(u), pz = EarthRadiusKm * (1 - EarthFlattening) * std::sin(u);
    const double x = mx - px, y = my, z = mz - pz;
    const double range = std::sqrt(x * x + y * y + z * z);
    // Into the horizon: north, east, up.
    const double up = std::cos(phi) * x + std::sin(phi) * z;
    const double north = -std::sin(phi) * x + std::cos(phi) * z;
    const double east = y;
    MoonSky s;
    s.distanceKm = range;
    s.altitudeDeg = std::asin(std::clamp(up / range, -1.0, 1.0)) / Rad;
    s.azimuthDeg = Wrap360(std::atan2(east, north) / Rad);
    s.semidiameterDeg = std::asin(MoonRadiusKm / range) / Rad;
    return s;
}

double MoonUpperLimbAboveHorizon(double unixSeconds, double latitudeDeg, double longitudeDeg) {
    const MoonSky s = MoonSkyAt(unixSeconds, latitudeDeg, longitudeDeg);
    return s.altitudeDeg + s.semidiameterDeg + HorizonRefractionDeg;
}

namespace {

// The moon's altitude changes slowly enough that a step of five minutes
// never steps over a rise and the following set, but near the poles.
constexpr double StepSeconds = 300.0;

// The instant within (a, b) where the sign of `f` changes, to half a second.
template <typename F>
double Crossing(F f, double a, double b, bool aAbove) {
    while (b - a > 0.5) {
        const double mid = (a + b) / 2;
        if ((f(mid) > 0) == aAbove) a = mid;
        else b = mid;
    }
    return (a + b) / 2;
}

struct Crossings {
    std::vector<double> up, down;  // the instants it comes up and goes down
    bool upAtStart = false;
};

template <typename F>
Crossings CrossingsWithin(F f, double start, double seconds) {
    Crossings c;
    double t = start, value = f(t);
    c.upAtStart = value > 0;
    const double end = start + seconds;
    while (t < end) {
        const double next = std::min(t + StepSeconds, end);
        const double nextValue = f(next);
        if ((value > 0) != (nextValue > 0)) {
            const double at = Crossing(f, t, next, value > 0);
            (value > 0 ? c.down : c.up).push_back(at);
        }
        t = next;
        value = nextValue;
    }
    return c;
}

}  // namespace

MoonRiseSet MoonRiseSetOn(double dayStartUnixSeconds, double latitudeDeg, double longitudeDeg) {
    auto above = [&](double t) { return MoonUpperLimbAboveHorizon(t, latitudeDeg, longitudeDeg); };
    // A crossing found is always before the next midnight, which begins the
    // next day.
    const Crossings c = CrossingsWithin(above, dayStartUnixSeconds, 86400.0);
    MoonRiseSet r;
    r.rises = c.up;
    r.sets = c.down;
    if (!r.rises.empty() || !r.sets.empty()) r.kind = MoonDay::Events;
    else r.kind = c.upAtStart ? MoonDay::AlwaysUp : MoonDay::AlwaysDown;
    return r;
}

std::vector<MoonWindow> MutualMoonWindows(double startUnixSeconds, double seconds, double latitudeA, double longitudeA,
                                          double latitudeB, double longitudeB) {
    auto aboveA = [&](double t) { return MoonUpperLimbAboveHorizon(t, latitudeA, longitudeA); };
    auto aboveB = [&](double t) { return MoonUpperLimbAboveHorizon(t, latitudeB, longitudeB); };
    const Crossings a = CrossingsWithin(aboveA, startUnixSeconds, seconds);
    const Crossings b = CrossingsWithin(aboveB, startUnixSeconds, seconds);
    // Between two neighbouring crossings of either place, both stay as they
    // are; a stretch up at both joins the window before it.
    std::vector<double> edges{startUnixSeconds};
    for (const Crossings* c : {&a, &b}) {
        edges.insert(edges.end(), c->up.begin(), c->up.end());
        edges.insert(edges.end(), c->down.begin(), c->down.end());
    }
    edges.push_back(startUnixSeconds + seconds);
    std::sort(edges.begin(), edges.end());
    std::vector<MoonWindow> windows;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double from = edges[i], to = edges[i + 1];
        if (to <= from) continue;
        const double mid = (from + to) / 2;
        if (aboveA(mid) <= 0 || aboveB(mid) <= 0) continue;
        if (!windows.empty() && windows.back().to == from) windows.back().to = to;
        else windows.push_back({from, to});
    }
    return windows;
}

}  // namespace vespra::sky
