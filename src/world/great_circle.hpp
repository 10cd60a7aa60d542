// The great circle between two points on a spherical Earth: the bearing
// from the first point to the second, the long-path bearing and the
// distance, as the great-circle report shows them, and the points of the
// short and the long path for drawing them.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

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

// A point of a path, degrees north and east positive; a point worked out
// along the path has its longitude in -180..180.
struct GlobePoint {
    double latitude = 0;
    double longitude = 0;
};

enum class PathWay { Short, Long };

// The points of the short or the long path from (lat1, lon1) to (lat2,
// lon2), the first and the last being the ends as given, spaced evenly along
// the great circle at most stepDegrees of arc apart (a step below 0.01 counts
// as 0.01). The long path leaves the first end the opposite way and runs
// 360 degrees less the short path's arc. Where the ends give no direction
// (the same or opposite points) the short path follows the first end's
// meridian northwards and the long path southwards: equal ends make a short
// path of the two ends alone and a long path round the whole globe. A
// non-finite figure, or a step that is not above 0, gives no points.
std::vector<GlobePoint> GreatCirclePoints(double lat1, double lon1, double lat2, double lon2, double stepDegrees,
                                          PathWay way);

// The short or the long path as a circle to walk along: the first end as a
// unit vector (x towards 0N 0E, y towards 0N 90E, z towards the north pole),
// the unit vector of the direction it leaves in, and the arc to the second
// end in radians. `directionGiven` is false where the ends are the same or
// opposite points, and the path then leaves along the first end's meridian
// as GreatCirclePoints says. GreatCirclePoints walks the same arc.
struct PathArc {
    std::array<double, 3> start{1, 0, 0};
    std::array<double, 3> direction{0, 0, 1};
    double arc = 0;
    bool directionGiven = true;
};
// Nothing for a non-finite figure.
std::optional<PathArc> PathArcOf(double lat1, double lon1, double lat2, double lon2, PathWay way);
// The point `t` radians along the arc from its start, longitude in -180..180.
GlobePoint PointAlong(const PathArc& path, double t);

}  // namespace vespra
