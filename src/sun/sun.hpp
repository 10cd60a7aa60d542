// The day-night curve and the sun: curve files and drawing, sunrise and
// sunset, positioning the curve, the solution report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/one_based.hpp"
#include "world/place.hpp"

namespace vespra {

// ---- the curve's record

// One point of the boundary as the curve file holds it: a map column at zero
// rotation and shift (1..MapColumns) and a map row (1 at the top to MapRows;
// both in world/map_cells.hpp). A point whose x is negative draws nothing.
struct CurvePoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

inline constexpr int MaxCurvePoints = 511;

struct CurveStateRecord {
    bool loaded = false;
    double fileDate = 0.0;                          // day of year of the loaded file: the 1st or the 15th of a month
    double enteredDate = 0.0;                       // day of year the user asked for
    double offsetHours = 0.0;                       // how far the curve is turned, hours (west negative)
    int shiftColumns = 0;                           // HoursToColumn(offsetHours)
    std::string dateLabel;                          // DateText of enteredDate; the clock panel shows it
    int pointCount = 0;                             // 0..MaxCurvePoints
    OneBased<CurvePoint, MaxCurvePoints> points{};  // 1..pointCount, in file order
};

// The curve as it stands; only this part's functions change it.
const CurveStateRecord& CurveState();
// The whole record at once: loading commits a new one only when its file was
// read; the reset of start-up and a test's arrangement.
void SetCurveState(const CurveStateRecord& record);
// The curve turned to an offset in hours: offsetHours and shiftColumns together.
void SetCurveOffset(double offsetHours);
// The record as start-up leaves it: no curve.
void ResetCurveState();
// The date a dialog offers: the loaded curve's entered date, else none (0).
inline double OfferedDate() { return CurveState().loaded ? CurveState().enteredDate : 0.0; }
// The loaded curve's date as the clock panel shows it, or nothing.
std::optional<std::string> CurveDateLabel();

// Draws the "Day" and "Nite" labels and the curve; nothing when none is
// loaded. The display hands over how far the globe is turned (columns) and
// whether the night side is shaded.
void DrawCurve(int globeRotation, bool nightInvert);

// ---- sunrise and sunset

enum class SunEventKind { Rise, Set };

// The time of one sunrise or sunset. The times are real seconds since
// midnight in 0 up to 86400, unrounded, and mean something only when found.
struct SunEventTimes {
    bool found = false;  // false: the sun stays down, or stays up, all day
    double gmtSeconds = 0.0;
    double localSeconds = 0.0;  // gmtSeconds + the zone offset, wrapped
};

// Sunrise or sunset of the sun's centre 50 arc-minutes below the horizon, at
// a place (degrees, north and east positive) on a day of year, by the
// Almanac for Computers method; zoneSeconds is added to GMT for the local
// time. A place at a pole, or any input that is not a finite number, gives
// found false.
SunEventTimes SunEvent(SunEventKind kind, double latitude, double longitude, double dayOfYear, double zoneSeconds);

// ---- curve files and loading

// 12:00 GMT, in seconds: the moment every curve file stands for, and so the
// moment an unturned curve shows.
inline constexpr double CurveMoment = 43200.0;

// The file date for a date: the 1st of the month for days below 8, the 15th
// for days 8 to 23, the 1st of the next month above 23 (after December
// comes January).
void CurveFileDate(int month, int day, int& fileMonth, int& fileDay);
// "CURV" + month + day + ".DXS", each in two digits: CURV0315.DXS.
std::string CurveFileName(int month, int day);
// Reads the points of a curve file in the current directory into the
// curve's points and their count (at most MaxCurvePoints of them; a count
// of 0 or less reads none). ioResult is the DOS result; on any failure
// (missing, unreadable, shorter than its count says) the curve state is left
// exactly as it was.
void ReadCurveFile(const std::string& name, int& ioResult);
// Reads the file nearest to a valid date and makes it the loaded curve,
// turned to 12:00 GMT; under LINKAGE the GMT clock then reads 12:00:00.
// A file that cannot be read leaves the curve as it was, shows
// "CAN`T: ..." naming the file on the message line and gives false.
bool LoadCurve(int month, int day);
// Gives the loaded curve another date and keeps its offset: the file of the
// date's half month (as LoadCurve picks it) is read when it is not the one
// loaded. A file that cannot be read leaves the curve as it was and shows
// "CAN`T: ..." naming it, as LoadCurve does, but sets no flag; returns
// whether the curve has the date now.
bool MoveCurveToDate(int month, int day);
// The Main Menu's "Load a CURVE": asks for a date, loads, goes to the display.
void LoadCurveCommand();

// ---- positioning the curve

enum class PositionOutcome { Cancelled, NewOffset, Event };

// What the Position menu chose: a new offset (TURN, PLACE) or an event at a
// place (sunRISE, sunSET).
struct PositionChoice {
    PositionOutcome outcome = PositionOutcome::Cancelled;
    double offsetHours = 0.0;                // NewOffset
    SunEventKind kind = SunEventKind::Rise;  // Event: the event and its place
    Place place;
};

// "Position Menu": runs until an item has been carried out or cancelled, and
// gives what was chosen (Cancelled when nothing was). TURN and PLACE move the
// clock along while LINKAGE is on.
PositionChoice PositionMenu();
// Turns the curve so that the event happens at the place at the moment
// shown, computed for the curve's file date; under LINKAGE the clock follows.
// Without such an event that day, leaves the curve and gives false.
bool PlaceCurveForEvent(double latitude, double longitude, SunEventKind kind);
// The Main Menu's "POSITION a Curve".
void PositionCommand();
// Turns the curve to stand for a GMT time of day, as PLACE does for that time
// typed in GMT; under LINKAGE the clock follows.
void PlaceCurveAtGmt(double gmtSeconds);
// Turns the curve the hours west (the AUTOSHIFT step of the display loop).
void TurnCurveWest(double hours);

// ---- the solution report

// The Main Menu's "SOLVE for sunrise/set": a date (the loaded curve's
// entered date offered), a place by the Where menu, then the report.
void SolveCommand();
// "SOLUTION REPORT": sunrise and sunset at the place on the day, in GMT and
// in the clock's zone, or "NO" over "PHENOMENON"; waits for Esc.
void SolutionReport(const Place& place, double dayOfYear);

}  // namespace vespra
