// The records that several parts of the program read: one instance of each,
// living from start-up to the end. Each names its owner, the part that
// changes it; the others only read it. They are declared here, below every
// part that uses them, so that a reader never has to include its owner.
//
// A reader sees a record through a const reference (ClockState); the owner
// writes it through the same name in namespace owners (owners::ClockState),
// which only the owner's folder names (tests/world/owners_test.cpp checks
// the sources).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/one_based.hpp"

namespace vespra {

// ---- world options (owner: display/world_options.cpp, its menus and ROTATE the World)

extern const int& GlobeRotation;  // 320-layout map columns added to every column
extern const bool& ShowEquator;
extern const std::string& EquatorText;  // the toggle's word: what choosing it will do
extern const bool& NightInvert;
extern const std::string& InvertText;
extern const bool& MarkWithX;
extern const bool& MarkWithCrosshairs;

// ---- the clock (owner: clock/)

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
};

extern const ClockStateRecord& ClockState;
// Time of the last AUTOSHIFT step (DOS seconds since midnight).
extern const double& LastShiftTime;

// ---- the day-night curve (owner: sun/; the display loop turns it for AUTOSHIFT through sun/)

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

extern const CurveStateRecord& CurveState;

// The date a dialog offers: the loaded curve's entered date, else none (0).
inline double OfferedDate() { return CurveState.loaded ? CurveState.enteredDate : 0.0; }

// ---- the location slots (owner: locations/)

struct LocationSlot {
    bool inUse = false;
    std::string name;  // at most 20 characters
    double latitude = 0.0;
    double longitude = 0.0;
};

extern const OneBased<LocationSlot, 3>& LocationSlots;

void ClearLocationSlots();

// ---- the display (owner: display/)

struct MapCell {
    int column = 0;
    int row = 0;
};

// Centre of the magnifier's source square, in 320-layout map cells.
extern const MapCell& ZoomCentre;

// Every record above back to its start-up value. Start-up calls it once;
// tests call it to begin from the state start-up leaves.
void SetRecordDefaults();

// The records as their owners write them.
namespace owners {
extern int& GlobeRotation;                        // display/
extern bool& ShowEquator;                         // display/
extern std::string& EquatorText;                  // display/
extern bool& NightInvert;                         // display/
extern std::string& InvertText;                   // display/
extern bool& MarkWithX;                           // display/
extern bool& MarkWithCrosshairs;                  // display/
extern ClockStateRecord& ClockState;              // clock/
extern double& LastShiftTime;                     // clock/
extern CurveStateRecord& CurveState;              // sun/
extern OneBased<LocationSlot, 3>& LocationSlots;  // locations/
extern MapCell& ZoomCentre;                       // display/
}  // namespace owners

}  // namespace vespra
