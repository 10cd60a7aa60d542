// World options: rotating the globe.
#include "display/display.hpp"
#include "screen/screen.hpp"

namespace vespra {

// The distance dialog comes with the entry dialogs; until then choosing ROTATE
// changes nothing and returns to the Main Menu as a cancelled entry would.
void RotateGlobe() { CancelFlag = true; }

}  // namespace vespra
