// The projection: hours, longitudes and latitudes to map columns and rows.
#include "world/map_cells.hpp"

#include <cmath>

namespace vespra {

// Columns beyond this are reduced with fmod before the stepping loops; below
// it the loops run as they always have (a few thousand steps at most), so
// ordinary values keep their exact rounding.
static constexpr double kLoopLimit = 1.0e6;

int HoursToColumn(double hours) {
    double c = hours * MapColumns / 24;
    if (!std::isfinite(c)) c = 0;  // a time with no meaning counts as midnight
    if (std::fabs(c) > kLoopLimit) c = std::fmod(c, double{MapColumns});
    while (c >= MapColumns) c -= MapColumns;
    while (c < 1) c += MapColumns;
    return static_cast<int>(std::round(c));  // 1..213, halves away from zero
}

int LongitudeToColumn(double longitude) {
    double t = std::trunc((longitude + 180) / 1.6981132);
    if (!std::isfinite(t)) t = std::trunc(180 / 1.6981132);  // Greenwich
    // t is whole, so reducing it by whole turns changes nothing after the wrap.
    if (std::fabs(t) > kLoopLimit) t = std::fmod(t, double{MapColumns});
    return wrap212(static_cast<long long>(t));
}

int LatitudeToRow(double latitude, const LatitudeRows& rows) {
    int i = 1;
    while (i <= MapRows && !(rows[i] <= latitude)) ++i;
    if (i > MapRows) return MapRows;
    if (i > 1 && i < MapRows && std::fabs(latitude - rows[i - 1]) < std::fabs(latitude - rows[i])) return i - 1;
    return i;
}

int ShownColumn(long long column, int globeRotation, long long shift) {
    return wrap212(column + globeRotation + shift);
}

MapCell ShownCell(double latitude, double longitude, const MapView& view) {
    return {ShownColumn(LongitudeToColumn(longitude), view.globeRotation), LatitudeToRow(latitude, view.latitudes)};
}

}  // namespace vespra
