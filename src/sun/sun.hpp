// The day-night curve and the sun: curve files and drawing, sunrise and
// sunset, positioning the curve, the solution report.
#pragma once

#include <string>

#include "screen/records.hpp"

namespace vespra {

// CurveState, the curve's record, is declared with the shared records.

// Draws the "Day" and "Nite" labels and the curve; nothing when none is loaded.
void DrawCurve();

// ---- sunrise and sunset

enum class SunEventKind { Rise, Set };

// The time of one sunrise or sunset. The times are real seconds since
// midnight in 0 up to 86400, unrounded, and mean something only when found.
struct SunEventTimes {
    bool found = false;    // false: the sun stays down, or stays up, all day
    double gmtSeconds = 0.0;
    double localSeconds = 0.0;  // gmtSeconds + the zone offset, wrapped
};

// Sunrise or sunset of the sun's centre 50 arc-minutes below the horizon, at
// a place (degrees, north and east positive) on a day of year, by the
// Almanac for Computers method; zoneSeconds is added to GMT for the local
// time. A place at a pole, or any input that is not a finite number, gives
// found false.
SunEventTimes SunEvent(SunEventKind kind, double latitude, double longitude, double dayOfYear,
                       double zoneSeconds);

}  // namespace vespra
