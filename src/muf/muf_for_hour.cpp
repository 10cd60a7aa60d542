// MufForHour: the path of one evaluation, its control points and the
// rounded path MUF.
#include <cmath>

#include "muf/muf.hpp"
#include "muf/muf_model.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

// Below this, sin d or cos phiR is too small to divide by: the rounding
// left in the numerator would decide the bearing.  Real inputs stay far
// above it: a receiver typed at 90 degrees has cos phiR = -6.7e-7, since
// 90 * 0.0174533 lies just past the pole; the ends of a path the arc cosine
// does not take as 0 or pi have sin d above 4.4e-5.
constexpr double NearZero = 1e-9;

}  // namespace

void SetUpMufPath(int month, int day, double hour, double sunspotNumber, double transmitterLatitude,
                  double transmitterLongitude, double receiverLatitude, double receiverLongitude, MufPath& path) {
    path = MufPath{};
    path.hour = hour;
    path.sunspotNumber = sunspotNumber;
    path.latT = transmitterLatitude * MufDegreesToRadians;
    path.lonT = -transmitterLongitude * MufDegreesToRadians;
    path.latR = receiverLatitude * MufDegreesToRadians;
    path.lonR = -receiverLongitude * MufDegreesToRadians;

    const double cd = std::sin(path.latR) * std::sin(path.latT) +
                      std::cos(path.latT) * std::cos(path.latR) * std::cos(path.lonR - path.lonT);
    if (!std::isfinite(cd) || !std::isfinite(hour) || !std::isfinite(sunspotNumber)) {
        path.computable = false;
        return;
    }
    path.d = ArcCos(ClampUnit(cd));

    path.h = 1.59 * path.d;
    if (path.h < 1.0) path.h = 1.0;
    path.w = 1.0 / path.h == 1.0 ? 1.0 : 0.5;

    const double divisor = std::sin(path.d) * std::cos(path.latR);
    if (path.d == 0.0) {
        // Ends closer than the arc cosine resolves: every control point sits
        // at the receiver (a = 0), whatever the bearing.
        path.cosAz = 0.0;
    } else if (std::fabs(std::sin(path.d)) < NearZero || std::fabs(std::cos(path.latR)) < NearZero) {
        // Antipodal ends, or a receiver at a pole: no bearing at the receiver.
        path.computable = false;
    } else {
        path.cosAz = (std::sin(path.latT) - std::cos(path.d) * std::sin(path.latR)) / divisor;
    }

    const double n = (static_cast<double>(month) - 1) * 30.4 + 10 + day;
    path.dayAngle = 0.0172 * n;
    path.declination = 0.409 * std::cos(path.dayAngle);
}

ControlPointPlan PlanControlPoints(double h) {
    ControlPointPlan plan;
    plan.first = 1.0 / (2.0 * h);
    const double last = 1.0 - 1.0 / (2.0 * h);
    const double s = 0.9999 - 1.0 / h;
    plan.step = s;
    plan.count = 1;
    if (!(s > 0.0)) return plan;
    while (plan.count < MaxControlPoints && plan.first + plan.count * s <= last) ++plan.count;
    if (plan.first + plan.count * s <= last) {
        // Steps so fine that the points would crowd past counting: spread
        // the most we take evenly from the first to the last fraction.
        plan.step = (last - plan.first) / (MaxControlPoints - 1);
        plan.count = MaxControlPoints;
    }
    return plan;
}

std::optional<double> MufForHour(const PathEnds& ends, MonthDay date, SolarFigure solar, double hour) {
    MufPath path;
    SetUpMufPath(date.month, date.day, hour, solar.sunspotNumber, ends.transmitter.latitude, ends.transmitter.longitude,
                 ends.receiver.latitude, ends.receiver.longitude, path);
    if (!path.computable) return std::nullopt;

    const ControlPointPlan plan = PlanControlPoints(path.h);
    for (int i = 0; i < plan.count && path.computable; ++i) ControlPointMuf(path, plan.first + i * plan.step);
    if (!path.computable || !std::isfinite(path.muf)) return std::nullopt;

    return std::trunc((path.muf + 0.05) * 10.0) / 10.0;
}

std::string MufText(const std::optional<double>& muf) {
    if (!muf) return std::string(MufPlaceholder);
    return RealText(*muf, 6, 1);
}

}  // namespace vespra
