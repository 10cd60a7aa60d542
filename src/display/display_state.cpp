/*
 * Defines the display's shared settings and their starting values; the magnifier begins mid-map,
 * at column 106 of 212.
 */
#include "display/display.hpp"

namespace vespra {

MapCell ZoomCentre{106, 78};
double LastShiftTime = 0;
int HomeSlot = 0;

int GlobeRotation = 0;
bool ShowEquator = true;
std::string EquatorText = "OFF";
bool NightInvert = true;
std::string InvertText = "OFF";
bool MarkWithX = true;
bool MarkWithCrosshairs = true;

}  // namespace vespra
