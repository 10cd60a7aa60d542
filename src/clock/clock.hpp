// The clock: the program's own time of day beside the DOS clock, GMT and the
// time zones, LINKAGE and AUTOSHIFT.
#pragma once

#include <string>

#include "world/records.hpp"

namespace vespra {

// ClockState, the clock's record, is declared with the shared records.

double ReadSystemSeconds();
void UpdateClock();
void InitClock();
void SetZone(const std::string& label, int hoursBehind);
void SetClockTo(double seconds);
// Sets only the correction; a caller that wants the shown time at once (the
// curve loader) sets clockSeconds itself.
void LinkClock(double gmtSeconds, bool reread);
void TurnClock(double hours);
void DrawClockTime();
void DrawClockPanel();
// One AUTOSHIFT step of the display loop: once more than 420 DOS seconds
// have passed since LastShiftTime (across midnight too), turns the curve
// 7 minutes west and returns true; the caller then redraws the whole display.
// Does nothing and returns false while AUTOSHIFT is off.
bool AutoshiftStep();

// ---- the clock's menus, under "CLOCK Options" of the Options Menu
//
// Each ends with DoneFlag set when its action completed, or CancelFlag set
// when it was cancelled or refused, so that the menus above it close too.

// "Clock Options Menu": SET CLOCK, the zone menus, AUTOSHIFT and LINKAGE.
void ClockOptionsMenu();
// "SET CLOCK": asks a time in the shown zone and makes the clock read it;
// refused while LINKAGE is on.
void SetClockCommand();
// "TimeZone Options Menu": GMT, a standard, daylight or relative zone.
void TimeZoneOptionsMenu();
// "TimeZone Menu" of the North American zones; kind 'S' (standard, shift 0)
// or 'D' (daylight, shift 1): a zone's hours behind GMT less the shift.
void TimeZoneMenu(char kind, int daylightShift);

}  // namespace vespra
