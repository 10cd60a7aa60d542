// Map cells: the 320-layout map has columns 1 to 212 (360 degrees or 24
// hours) and rows 1 to 155. Hours, longitudes and latitudes become columns
// and rows here, for every part that draws on the map.
#pragma once

#include "base/one_based.hpp"

namespace vespra {

// Latitude of each 320-layout map row 1..155, north at the top; filled at
// start-up from LATITUDE.DAT by display/, which alone writes it.
using LatitudeRows = OneBased<double, 155>;
extern const LatitudeRows& LatitudeTable;
namespace owners {
extern LatitudeRows& LatitudeTable;  // display/
}  // namespace owners

// n wrapped into 1..period.
inline int WrapWide(long long n, int period) {
    long long r = n % period;
    if (r <= 0) r += period;
    return static_cast<int>(r);
}

// A column (a sum of columns, rotations and shifts may exceed an int's
// comfortable range, hence the wide argument) wrapped into 1..212.
inline int wrap212(long long n) { return WrapWide(n, 212); }
// The same for the 424 pixel columns of the 640 layout.
inline int wrap424(long long n) { return WrapWide(n, 424); }

int HoursToColumn(double hours);
int LongitudeToColumn(double longitude);
int LatitudeToRow(double latitude);

}  // namespace vespra
