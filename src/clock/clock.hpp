// The clock: the program's own time of day beside the DOS clock, GMT and the
// time zones, LINKAGE and AUTOSHIFT.
#pragma once

#include <string>

#include "screen/records.hpp"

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

}  // namespace vespra
