// Putting the program's state back as start-up leaves it: each part puts
// back its own, in the order of the folders from the bottom up.
#include "clock/clock.hpp"
#include "display/display.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "shell/shell.hpp"
#include "sun/sun.hpp"

namespace vespra {

void ResetRecords() {
    ResetClockState();
    ClearLocationSlots();
    ResetCurveState();
    ResetWorldOptions();
    ResetZoomCentre();
}

void ResetProgramState() {
    ResetRecords();
    ResetMenuState();
}

}  // namespace vespra
