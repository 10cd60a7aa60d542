// The state this folder's tests start from: each part's record that the
// folder can see, and the menu's flags, as start-up leaves them.
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "support/test_screen.hpp"

void testing_support::ResetTestedState() {
    vespra::ClearLocationSlots();
    vespra::ResetMenuState();
}
