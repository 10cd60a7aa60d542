#include "world/records.hpp"

namespace vespra {

int GlobeRotation = 0;
bool ShowEquator = true;
std::string EquatorText = "OFF";
bool NightInvert = true;
std::string InvertText = "OFF";
bool MarkWithX = true;
bool MarkWithCrosshairs = true;

ClockStateRecord ClockState;
double LastShiftTime = 0;
CurveStateRecord CurveState;
std::array<LocationSlot, 4> LocationSlots;
int HomeSlot = 0;
MapCell ZoomCentre{106, 78};

void ClearLocationSlots() {
    for (auto& slot : LocationSlots) slot = LocationSlot{};
}

void SetRecordDefaults() {
    GlobeRotation = 0;
    ShowEquator = true;
    EquatorText = "OFF";
    NightInvert = true;
    InvertText = "OFF";
    MarkWithX = true;
    MarkWithCrosshairs = true;
    ClockState = ClockStateRecord{};
    LastShiftTime = 0;
    CurveState = CurveStateRecord{};
    ClearLocationSlots();
    HomeSlot = 0;
    ZoomCentre = {106, 78};
}

}  // namespace vespra
