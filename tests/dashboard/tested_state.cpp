// The state this folder's tests start from: each part's record that the
// folder can see, and the menu's flags, as start-up leaves them.
#include "clock/clock.hpp"
#include "dashboard/dashboard.hpp"
#include "display/display.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "sun/sun.hpp"
#include "support/test_screen.hpp"

void testing_support::ResetTestedState() {
    vespra::ResetClockState();
    vespra::ClearLocationSlots();
    vespra::ResetCurveState();
    vespra::ResetWorldOptions();
    vespra::ResetZoomCentre();
    vespra::SetDisplayExtras({});
    vespra::ResetMenuState();
}
