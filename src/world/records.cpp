// The shared records, one instance of each. Their start-up values are the
// default member initialisers of one struct, so they are written once, and
// putting that struct back puts every record back.
#include "world/records.hpp"

#include "world/map_cells.hpp"

namespace vespra {

namespace {

struct SharedRecords {
    int globeRotation = 0;
    bool showEquator = true;
    std::string equatorText = "OFF";
    bool nightInvert = true;
    std::string invertText = "OFF";
    bool markWithX = true;
    bool markWithCrosshairs = true;
    ClockStateRecord clockState;
    double lastShiftTime = 0;
    CurveStateRecord curveState;
    OneBased<LocationSlot, 3> locationSlots;
    MapCell zoomCentre{GreenwichColumn, EquatorRow};  // the map's centre
};

SharedRecords Records;

}  // namespace

const int& GlobeRotation = Records.globeRotation;
const bool& ShowEquator = Records.showEquator;
const std::string& EquatorText = Records.equatorText;
const bool& NightInvert = Records.nightInvert;
const std::string& InvertText = Records.invertText;
const bool& MarkWithX = Records.markWithX;
const bool& MarkWithCrosshairs = Records.markWithCrosshairs;

const ClockStateRecord& ClockState = Records.clockState;
const double& LastShiftTime = Records.lastShiftTime;
const CurveStateRecord& CurveState = Records.curveState;
const OneBased<LocationSlot, 3>& LocationSlots = Records.locationSlots;
const MapCell& ZoomCentre = Records.zoomCentre;

namespace owners {
int& GlobeRotation = Records.globeRotation;
bool& ShowEquator = Records.showEquator;
std::string& EquatorText = Records.equatorText;
bool& NightInvert = Records.nightInvert;
std::string& InvertText = Records.invertText;
bool& MarkWithX = Records.markWithX;
bool& MarkWithCrosshairs = Records.markWithCrosshairs;
ClockStateRecord& ClockState = Records.clockState;
double& LastShiftTime = Records.lastShiftTime;
CurveStateRecord& CurveState = Records.curveState;
OneBased<LocationSlot, 3>& LocationSlots = Records.locationSlots;
MapCell& ZoomCentre = Records.zoomCentre;
}  // namespace owners

void ClearLocationSlots() {
    // HomeSlot keeps its value here.
    for (auto& slot : owners::LocationSlots) slot = LocationSlot{};
}

// Assigns into the existing object; references to the members stay good, but a c_str() pointer or
// iterator taken from them earlier may not.
void SetRecordDefaults() { Records = SharedRecords{}; }

}  // namespace vespra
