// World options: rotating the globe. The toggles and the mark choices are
// plain settings that the menus change and the display reads.
#include "display/display.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "world/map_cells.hpp"
#include "world/records.hpp"

namespace vespra {

void RotateGlobe() {
    CommandTitle = "ROTATE GLOBE";
    double hours = 0;
    // The dialog's introduction speaks of turning the curve here too.
    AskDistance(CommandTitle, hours);
    if (CancelFlag) return;
    // Kept within one turn: every use wraps it, and it can never overflow.
    // 0 hours is HoursToColumn(0) = 212 columns, a full turn.
    GlobeRotation = static_cast<int>((static_cast<long long>(GlobeRotation) + HoursToColumn(hours)) % 212);
    // The map image must always hold the map as the rotation shows it.
    PlotMap();
    DoneFlag = true;
}

}  // namespace vespra
