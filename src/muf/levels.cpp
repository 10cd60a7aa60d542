// The ionisation level of a control point by day and by night.
#include <cmath>

#include "muf/muf_model.hpp"

namespace vespra {

double DayLevel(double t, double tr, double dayLength, double tau, double k) {
    const double tAfter = tr > t ? t + 24.0 : t;  // the hour taken after sunrise
    const double q = (tAfter - tr) * MufPi / dayLength;
    const double r = MufPi * tau / dayLength;
    const double s = (tr - tAfter) / tau;
    // Built up since sunrise.
    const double y1 = k * (std::sin(q) + r * (SafeExp(s) - std::cos(q))) / (r * r + 1.0);
    // Left over from the previous day: the sunset level, decayed through a
    // night of 24 - D hours with a time constant of 2 hours.
    const double y2 = k * r * (1.0 + SafeExp(-dayLength / tau)) * SafeExp((dayLength - 24.0) / 2.0) / (r * r + 1.0);
    return y1 < y2 ? y2 : y1;
}

double NightLevel(double t, double ts, double dayLength, double tau, double k) {
    const double tAfter = ts > t ? t + 24.0 : t;  // the hour taken after sunset
    const double r = MufPi * tau / dayLength;
    // The level at sunset, decaying with a time constant of 2 hours.
    return k * r * (1.0 + SafeExp(-dayLength / tau)) * SafeExp((ts - tAfter) / 2.0) / (r * r + 1.0);
}

}  // namespace vespra
