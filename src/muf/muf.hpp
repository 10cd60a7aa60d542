// MUF prediction: the maximum usable frequency of the path between a
// transmitter and a receiver, for each GMT hour of a day.
//
// The model itself has no state and does no input or output; its steps are
// declared in muf/muf_model.hpp.  The report calls MufForHour once for each
// of the 24 hours and shows each value with MufText.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/text.hpp"
#include "world/place.hpp"

namespace vespra {

// What the report shows for an hour that cannot be computed.
inline constexpr std::string_view MufPlaceholder = "--";

// The sun's activity a prediction is for: a sunspot number 0..250 (a solar
// flux typed in arrives converted).
struct SolarFigure {
    double sunspotNumber = 0;
};

// The path MUF in MHz for one GMT hour (a whole number 0..23), rounded to
// 0.1 MHz and never above 100.0, from the transmitter to the receiver
// (their names are not used).
//
// No value (std::nullopt) when the geometry leaves the path undefined: the
// two ends antipodal (within about 300 m), the receiver at a pole, or a
// control point at a pole.  Ends closer than the model resolves (about
// 300 m, equal points included) are a path of no length: its one control
// point is the receiver.  No NaN or infinity is ever returned.
std::optional<double> MufForHour(const PathEnds& ends, MonthDay date, SolarFigure solar, double hour);

// The text of one hour's MUF in the report: RealText with width 6 and one
// decimal ("21.0"), or MufPlaceholder when there is no value.
std::string MufText(const std::optional<double>& muf);

// ---- the command and its report

// The Main Menu's "Calculate MUF": a date (the date offered: the loaded
// curve's entered date, or 0 for none), a sunspot activity, the transmitter and the receiver through the
// Where menu, then the report.  Points equal in both latitude and longitude
// are refused with "CAN`T: Transmitter=Receiver"; any cancel ends the
// command quietly.
void MufCommand(double offeredDate);
// "MUF REPORT": the date, the sunspot number and both points, then the MUF
// of each GMT hour 00..23 in three columns of eight, each drawn as soon as
// it is computed (hours 0, 8, 16, 1, 9, 17, ...); waits for Esc.  An hour
// whose path cannot be computed shows MufPlaceholder.
void MufReport(const PathEnds& ends, MonthDay date, SolarFigure solar);

}  // namespace vespra
