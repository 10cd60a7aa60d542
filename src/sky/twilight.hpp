// The bands of the sky by the sun's altitude: day, the three twilights and
// night, for one altitude and for every cell of the map at once.
#pragma once

#include <span>
#include <vector>

#include "sky/sun_position.hpp"
#include "world/map_cells.hpp"

namespace vespra::sky {

enum class SkyBand { Day, Civil, Nautical, Astronomical, Night };

// The lowest geometric altitude of the sun's centre, in degrees, that each
// band reaches. Day holds while the sun's upper limb is above the horizon as
// the eye sees it: 34 minutes of refraction at the horizon and 16 of the
// sun's semi-diameter put its centre at -0.833 degrees then, the altitude
// the almanacs take for sunrise and sunset.
inline constexpr double DayLowest = -0.833;
inline constexpr double CivilLowest = -6;
inline constexpr double NauticalLowest = -12;
inline constexpr double AstronomicalLowest = -18;

// The edge of the sun's altitude that counts as night, as the settings
// choose it: the horizon (the sun's upper limb on it) or the end of civil,
// nautical or astronomical twilight.
enum class NightEdge { Horizon, Civil, Nautical, Astronomical };
// The lowest altitude above it: DayLowest, CivilLowest, NauticalLowest or
// AstronomicalLowest.
double NightEdgeAltitude(NightEdge edge);

// The band of a geometric altitude of the sun's centre (degrees); each band
// holds its lowest altitude. An altitude that is not a number is Night.
SkyBand BandAt(double altitude);

// The longitude, in degrees east (-180..180), at the centre of a column the
// map shows (1..MapColumns) under the globe's rotation: the cells
// LongitudeToColumn fills, turned as ShownColumn turns them.
double ColumnLongitude(int shownColumn, int globeRotation);

// The band at every point of a grid: rows of the latitudes given, columns of
// the longitudes given (degrees), row by row (latitudes.size() *
// longitudes.size() bands).
std::vector<SkyBand> SkyBandsAt(const SunPosition& sun, std::span<const double> latitudes,
                                std::span<const double> longitudes);

// The band at the centre of every map cell as the map shows it under the
// globe's rotation, the rows' latitudes from the latitude table: MapColumns
// * MapRows bands, row by row from the top row's first column.
std::vector<SkyBand> SkyBands(const SunPosition& sun, int globeRotation, const LatitudeRows& rows);

}  // namespace vespra::sky
