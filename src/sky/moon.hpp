// The moon: where it stands at an instant, how much of it is lit, when it
// rises and sets at a place, and when two places both see it (for a contact
// by way of the moon). Pure: every instant comes in as Unix seconds (UTC).
#pragma once

#include <cstdint>
#include <vector>

namespace vespra::sky {

// The moon's geocentric figures at an instant: ecliptic and equatorial
// coordinates of the date (apparent, with the nutation in longitude), the
// point below it, and its phase as the sun lights it.
struct MoonPosition {
    double eclipticLongitudeDeg = 0;  // 0..360
    double eclipticLatitudeDeg = 0;
    double distanceKm = 0;         // centre to centre
    double rightAscensionDeg = 0;  // 0..360
    double declinationDeg = 0;
    double sublunarLatitudeDeg = 0;   // the declination
    double sublunarLongitudeDeg = 0;  // east positive, -180..180
    double horizontalParallaxDeg = 0;
    double illuminatedFraction = 0;  // 0 new .. 1 full
    double phaseAngleDeg = 0;        // sun-moon-earth, 180 new .. 0 full
    double elongationDeg = 0;        // the moon's longitude less the sun's, 0..360
    double ageDays = 0;              // days since new moon, from the elongation
    bool waxing = false;             // elongation below 180
};

MoonPosition MoonAt(double unixSeconds);

// The moon as seen from a place on the ground (latitude north, longitude
// east, in degrees, at sea level), the parallax taken: altitude without
// refraction, azimuth from north through east.
struct MoonSky {
    double altitudeDeg = 0;
    double azimuthDeg = 0;       // 0..360
    double distanceKm = 0;       // from the place
    double semidiameterDeg = 0;  // as seen from the place
};

MoonSky MoonSkyAt(double unixSeconds, double latitudeDeg, double longitudeDeg);

// The altitude of the moon's centre at which its upper limb touches the
// horizon under the usual refraction of 34 minutes of arc: the rise and set
// criterion, and the moon counts as up above it.
inline constexpr double HorizonRefractionDeg = 34.0 / 60.0;

// How far the moon's upper limb stands above the refracted horizon (degrees);
// positive while the moon is up.
double MoonUpperLimbAboveHorizon(double unixSeconds, double latitudeDeg, double longitudeDeg);

enum class MoonDay {
    Events,      // at least one rise or set in the day
    AlwaysUp,    // up the whole day
    AlwaysDown,  // down the whole day
};

// The rises and sets within [start, start + 86400 s), each to the second.
// A day holds none, one or two events as a rule; near the poles it may hold
// more, and all are listed in order.
struct MoonRiseSet {
    std::vector<double> rises;  // Unix seconds
    std::vector<double> sets;
    MoonDay kind = MoonDay::AlwaysDown;
};

MoonRiseSet MoonRiseSetOn(double dayStartUnixSeconds, double latitudeDeg, double longitudeDeg);

// An interval during which the moon is up at both places.
struct MoonWindow {
    double from = 0;  // Unix seconds
    double to = 0;
};

// The windows within [start, start + seconds) when the moon is up at both
// places, in order; a window that is open at either end is cut there.
std::vector<MoonWindow> MutualMoonWindows(double startUnixSeconds, double seconds, double latitudeA, double longitudeA,
                                          double latitudeB, double longitudeB);

}  // namespace vespra::sky
