// The great-circle path between two points on a spherical Earth: the
// bearing from the first point to the second, the long-path bearing and the
// distance, as the great-circle report shows them.
#pragma once

#include <string>
#include <string_view>

#include "world/place.hpp"

namespace vespra {

// Lengths of one degree of central angle.
inline constexpr double KilometresPerDegree = 111.11;
inline constexpr double NauticalMilesPerDegree = 60.0;
inline constexpr double StatuteMilesPerDegree = 69.041;

// Results of GreatCirclePath, all whole numbers.
struct GreatCircle {
    int bearing = 0;     // degrees 0..360: rounding up from just below 360 reads 360
    int longPath = 180;  // degrees 0..359
    int kilometres = 0;
    int nauticalMiles = 0;
    int statuteMiles = 0;
    // False when the points are the same or opposite on the globe (sin d
    // below 1e-7, some 60 cm, where the rounding of the central angle's
    // cosine would pick the direction), or when the bearing's divisor
    // cos(lat1) * sin(d) is below 1e-12: the transmitter stands on a pole,
    // where no one direction leads to the receiver.  Bearing and long path
    // then hold 0 and 180, and the report shows NoBearingText for both.  A
    // latitude typed as 90 lies 1 cm short of the pole and keeps its bearing
    // unless the receiver is within some 3 km of a pole.
    bool bearingDefined = true;
};

// What the report shows for a bearing and long path that do not exist: the
// placeholder of an MUF hour that cannot be computed.
inline constexpr std::string_view NoBearingText = "--";

// The path from the transmitter (lat1, lon1) to the receiver (lat2, lon2),
// degrees, latitudes positive North and longitudes positive East.  Never
// fails: equal points give distance 0, antipodal ones half the globe.
GreatCircle GreatCirclePath(double lat1, double lon1, double lat2, double lon2);

// The Main Menu's "GREAT Circle Bearing": the transmitter, then the
// receiver, each through the Where menu, then the report.  Equal points are
// not refused.  A cancel ends the command quietly, without a report.
void GreatCircleCommand();
// "GREAT CIRCLE BEARING": both points, the bearing and long path in fields of
// 4 and the distances in fields of 6 characters; waits for Esc.  Without a
// defined bearing (the points equal or opposite, or the transmitter at the
// pole) both bearings read "--"; the distances are shown as always.
void GreatCircleReport(const PathEnds& ends);

}  // namespace vespra
