// The sun of an instant: its declination, the equation of time and the
// subsolar point, by the low-precision solar formulas (the mean anomaly, the
// equation of the centre, the apparent longitude and the corrected
// obliquity), and the sun's altitude at a place.
#pragma once

#include <optional>

namespace vespra::sky {

struct SunPosition {
    // Degrees north of the celestial equator, -23.44..23.44.
    double declination = 0;
    // Apparent less mean solar time, in minutes (-14.3..16.5 over a year).
    double equationOfTime = 0;
    // The point on the earth with the sun overhead: its latitude is the
    // declination; its longitude is in degrees, east positive, -180..180.
    double subsolarLatitude = 0;
    double subsolarLongitude = 0;
};

// The sun at an instant in Unix seconds (UTC). The formulas follow the sun
// to about 0.01 degrees for some centuries around 2000; an instant that is
// not finite, or more than ten thousand years from 1970, gives no value.
std::optional<SunPosition> SunAt(double unixSeconds);

// The geometric altitude of the sun's centre, in degrees (-90..90), seen
// from a place (latitude and longitude in degrees, east positive); a place
// that is not finite gives no value.
std::optional<double> SunAltitude(const SunPosition& sun, double latitude, double longitude);

// The altitude as the eye sees it near the horizon: the geometric altitude
// lifted by the atmosphere's refraction at standard pressure and temperature
// (about half a degree at the horizon, nothing at the zenith).
std::optional<double> ApparentSunAltitude(const SunPosition& sun, double latitude, double longitude);

// The refraction added to a geometric altitude (degrees in, degrees out),
// by Saemundsson's formula, held at its value for -1 degree below that;
// nothing for an altitude that is not a number.
double Refraction(double geometricAltitude);

}  // namespace vespra::sky
