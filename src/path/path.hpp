// The great-circle report and its command: the bearing from the first point
// to the second, the long-path bearing and the distance. The maths is in
// world/great_circle.hpp.
#pragma once

#include "world/great_circle.hpp"
#include "world/place.hpp"

namespace vespra {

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
