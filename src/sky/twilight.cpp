// The bands of the sky. A grid's cells compare the sine of the sun's
// altitude with the sines of the bands' lowest altitudes, so a cell costs a
// multiplication, an addition and a few comparisons: the rows' sines and
// cosines and the columns' hour angles are worked out once each.
#include "sky/twilight.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace vespra::sky {
namespace {

constexpr double Degree = std::numbers::pi / 180;

// The band whose lowest sine of altitude `s` reaches, from the day down.
SkyBand BandOfSine(double s, const std::array<double, 4>& lowest) {
    if (s >= lowest[0]) return SkyBand::Day;
    if (s >= lowest[1]) return SkyBand::Civil;
    if (s >= lowest[2]) return SkyBand::Nautical;
    if (s >= lowest[3]) return SkyBand::Astronomical;
    return SkyBand::Night;  // and a sine that is not a number
}

std::array<double, 4> LowestSines() {
    return {std::sin(DayLowest * Degree), std::sin(CivilLowest * Degree), std::sin(NauticalLowest * Degree),
            std::sin(AstronomicalLowest * Degree)};
}

}  // namespace

SkyBand BandAt(double altitude) {
    if (altitude >= DayLowest) return SkyBand::Day;
    if (altitude >= CivilLowest) return SkyBand::Civil;
    if (altitude >= NauticalLowest) return SkyBand::Nautical;
    if (altitude >= AstronomicalLowest) return SkyBand::Astronomical;
    return SkyBand::Night;
}

double NightEdgeAltitude(NightEdge edge) {
    switch (edge) {
    case NightEdge::Horizon: return DayLowest;
    case NightEdge::Civil: return CivilLowest;
    case NightEdge::Nautical: return NauticalLowest;
    case NightEdge::Astronomical: return AstronomicalLowest;
    }
    return CivilLowest;
}

double ColumnLongitude(int shownColumn, int globeRotation) {
    // The unturned column, and the cells' numbering of LongitudeToColumn:
    // column c spans c to c + 1 widths east of 180W, column MapColumns the
    // first width.
    const int column = wrap212(static_cast<long long>(shownColumn) - globeRotation) % MapColumns;
    const double longitude = -180.0 + (column + 0.5) * (360.0 / MapColumns);
    return longitude >= 180 ? longitude - 360 : longitude;
}

std::vector<SkyBand> SkyBandsAt(const SunPosition& sun, std::span<const double> latitudes,
                                std::span<const double> longitudes) {
    const std::array<double, 4> lowest = LowestSines();
    const double sinDeclination = std::sin(sun.declination * Degree);
    const double cosDeclination = std::cos(sun.declination * Degree);
    std::vector<double> cosHourAngle(longitudes.size());
    for (std::size_t c = 0; c < longitudes.size(); ++c)
        cosHourAngle[c] = std::cos((longitudes[c] - sun.subsolarLongitude) * Degree);
    std::vector<SkyBand> bands(latitudes.size() * longitudes.size());
    SkyBand* out = bands.data();
    for (const double latitude : latitudes) {
        // sin h = sin(lat) sin(dec) + cos(lat) cos(dec) cos(hour angle)
        const double a = std::sin(latitude * Degree) * sinDeclination;
        const double b = std::cos(latitude * Degree) * cosDeclination;
        for (const double ch : cosHourAngle) *out++ = BandOfSine(a + b * ch, lowest);
    }
    return bands;
}

std::vector<SkyBand> SkyBands(const SunPosition& sun, int globeRotation, const LatitudeRows& rows) {
    std::array<double, MapRows> latitudes{};
    for (int r = 1; r <= MapRows; ++r) latitudes[static_cast<std::size_t>(r - 1)] = rows[r];
    std::array<double, MapColumns> longitudes{};
    for (int c = 1; c <= MapColumns; ++c)
        longitudes[static_cast<std::size_t>(c - 1)] = ColumnLongitude(c, globeRotation);
    return SkyBandsAt(sun, latitudes, longitudes);
}

}  // namespace vespra::sky
