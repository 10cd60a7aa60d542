// The clock: the program's own time of day beside the DOS clock, GMT and the
// time zones, LINKAGE and AUTOSHIFT.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vespra {

// ---- the clock's record

struct ClockStateRecord {
    double systemSeconds = 0;       // last DOS clock reading, whole seconds since midnight
    double clockCorrection = 0;     // added to systemSeconds to give GMT; never normalised
    std::string zoneLabel = "GMT";  // at most 4 characters
    std::int32_t zoneSeconds = 0;   // added to GMT to give the shown zone
    double clockSeconds = 0;        // shown time of day, 0..86400
    bool autoshiftOn = false;
    std::string autoshiftWord = "ON";
    bool linkageOn = false;
    std::string linkageWord = "ON";
    double lastShiftTime = 0;  // DOS seconds since midnight of the last AUTOSHIFT step
};

// The clock as it stands; only this part's functions below change it.
const ClockStateRecord& ClockState();
// The whole record at once: the reset of start-up, and a test's arrangement.
void SetClockState(const ClockStateRecord& record);
// The record as start-up leaves it.
void ResetClockState();

double ReadSystemSeconds();
void UpdateClock();
void InitClock();
void SetZone(const std::string& label, int hoursBehind);
void SetClockTo(double seconds);
// LINKAGE: the clock is corrected to read the GMT moment now, from a fresh
// DOS reading; the shown time follows at the next UpdateClock.
void LinkClock(double gmtSeconds);
// LINKAGE for a loaded curve: from the last DOS reading, not a fresh one, and
// the shown time at once (the next UpdateClock brings it into the day).
void LinkClockToLastReading(double gmtSeconds);
void TurnClock(double hours);
void DrawClockTime();
// The clock panel: the time, the A and L of AUTOSHIFT and LINKAGE, the
// zone, and the loaded curve's date when there is one.
void DrawClockPanel(const std::optional<std::string>& curveDate);
// How far west one AUTOSHIFT step turns the curve: 7 minutes.
inline constexpr double AutoshiftHours = 7.0 / 60.0;
// One AUTOSHIFT step of the display loop: once more than 420 DOS seconds
// have passed since the last step (across midnight too), the next 420 start
// and it returns true: a turn is due, and the caller turns the curve
// AutoshiftHours west and redraws the whole display. Does nothing and
// returns false while AUTOSHIFT is off.
bool AutoshiftDue();

// The GMT time of day the clock reads now (the DOS clock and the clock's
// correction), 0 up to 86400.
double GmtSecondsNow();
// Today on the program's calendar, which has no leap years: the DOS date,
// which moves on at midnight of the DOS clock (GMT); 29 February reads as
// 28 February.
void TodayDate(int& month, int& day);
// AUTOSHIFT on, its steps counted from now, as choosing "toggle AUTOSHIFT ON"
// does.
void SwitchAutoshiftOn();
// The Clock Options Menu's toggles: the switch and its word flipped; the
// next AUTOSHIFT step counts from now either way round.
void ToggleAutoshift();
void ToggleLinkage();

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
