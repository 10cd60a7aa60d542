// The steps of the MUF model behind MufForHour.
//
// Inside the model angles are radians and longitudes count positive West.
// The path is reduced to one or more control points on the great circle; at
// each, the sun gives a day length, sunrise and sunset and a level of
// ionisation, the level a critical frequency, and the path, season,
// hemisphere and latitude factors turn that into a MUF.  The lowest
// control-point MUF is the path MUF.
#pragma once

namespace vespra {

// The model's own constants.
inline constexpr double MufPi = 3.14159265359;
inline constexpr double MufHalfPi = 1.5707963268;  // the arc cosine's pi/2
inline constexpr double MufDegreesToRadians = 0.0174533;
inline constexpr double MufCeiling = 100.0;  // the running minimum starts here

// x limited to -1..1 (NaN passes through).
double ClampUnit(double x);
// e^(y ln x) for x > 0; 0 for x = 0 (and, never used so, for x < 0).
double Power(double x, double y);
// 0 when x < -88.029, else e^x.
double SafeExp(double x);
// 0 above 0.999999999, pi below -0.999999999, else pi/2 - arctan(x / sqrt(1 - x^2)).
double ArcCos(double x);
// -1, 0 or +1 by the sign of x.
double Sgn(double x);

// The path quantities of one MufForHour evaluation, and its running minimum.
struct MufPath {
    double hour = 0.0;  // GMT hour t
    double sunspotNumber = 0.0;
    double latT = 0.0;         // phiT, radians
    double lonT = 0.0;         // lambdaT, radians positive West
    double latR = 0.0;         // phiR
    double lonR = 0.0;         // lambdaR
    double d = 0.0;            // central angle
    double h = 1.0;            // hops, at least 1
    double w = 1.0;            // one-hop weight: 1 or 0.5
    double cosAz = 0.0;        // cosine of the bearing at the receiver
    double dayAngle = 0.0;     // X
    double declination = 0.0;  // delta*, the sun's declination with its sign reversed
    double muf = MufCeiling;   // running minimum over the control points
    bool computable = true;    // cleared when a divisor is zero or too small to divide by
};

// The path of one MufForHour evaluation: the ends in radians, the central
// angle, the hops and their weight, the bearing at the receiver, the sun's
// day angle and declination, and the running minimum at 100.0.  Clears `computable` for antipodal ends and for a
// receiver at a pole; ends within the arc cosine's resolution (d = 0) keep cosAz at 0.
void SetUpMufPath(int month, int day, double hour, double sunspotNumber, double transmitterLatitude,
                  double transmitterLongitude, double receiverLatitude, double receiverLongitude, MufPath& path);

// The fractions of the path at which the control points lie, from the
// receiver: first + i * step for i = 0 .. count - 1.
struct ControlPointPlan {
    double first = 0.5;
    double step = 0.0;
    int count = 1;
};

// Most control points a path is given.  Only paths within a hair of 1.0001
// hops would have more; theirs are then spread evenly over the same stretch.
inline constexpr int MaxControlPoints = 1000;

// Where the control points lie: f0 = 1/(2h), then f0 + s, f0 + 2s, ... while not past 1 - 1/(2h),
// with s = 0.9999 - 1/h (only f0 when s <= 0).
ControlPointPlan PlanControlPoints(double h);

// One control point, as ControlPointMuf works it out.
struct ControlPoint {
    double latitude = 0.0;    // phiC
    double longitude = 0.0;   // lambdaC, positive West, 0..2pi
    double noon = 0.0;        // T0, GMT hour of local noon
    double dayLength = 0.0;   // D, hours; 0 in polar night
    double sunrise = 0.0;     // Tr, GMT hours
    double sunset = 0.0;      // Ts
    double k = 0.0;           // |cos| of the noon zenith angle
    double tau = 0.0;         // ionisation time constant, hours
    double pathFactor = 0.0;  // M
    double level = 0.0;       // Y at the hour
    double muf = 0.0;         // F, with every factor applied
};

// The control point at fraction f of the path.  False, with `point` partly
// filled, when the point lies at a pole, where it has no longitude.
bool LocateControlPoint(const MufPath& path, double f, ControlPoint& point);

// Evaluates the control point at fraction f and lowers path.muf to its MUF
// when that is not above it; clears path.computable at a pole.
void ControlPointMuf(MufPath& path, double f);

// The choice between the day and the night level at GMT hour t, for
// sunrise tr and sunset ts.  An hour equal to sunrise or sunset is day when
// the daylight spans midnight GMT (ts < tr), night otherwise.
bool IsDaytime(double t, double tr, double ts);

// Ionisation level by day (sunrise tr) and by night (sunset ts), at GMT hour
// t, for day length dayLength > 0, time constant tau and noon cosine k.
double DayLevel(double t, double tr, double dayLength, double tau, double k);
double NightLevel(double t, double ts, double dayLength, double tau, double k);

}  // namespace vespra
