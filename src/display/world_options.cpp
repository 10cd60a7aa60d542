// World options: their menus and rotating the globe. The toggles and the
// mark choices are settings that only these menus change; the display reads
// them.
#include <optional>

#include "display/display.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"
#include "world/map_cells.hpp"
#include "world/records.hpp"

namespace vespra {

namespace {

// Choosing how a location is marked ends the menu.
void MarkWith(bool x, bool crosshairs) {
    owners::MarkWithX = x;
    owners::MarkWithCrosshairs = crosshairs;
    SetDoneFlag();
}

}  // namespace

void WorldOptionsMenu() {
    RunMenu(
        MenuPlan("World Options Menu", {{"ROTATE the World", 'R', RotateGlobe},
                                        {"LOCATION marking options", 'L', LocationMarkOptionsMenu},
                                        ToggleRow("toggle EQUATOR ", 'E', owners::ShowEquator, owners::EquatorText),
                                        ToggleRow("toggle nite INVERT ", 'I', owners::NightInvert, owners::InvertText),
                                        CancelRow()}));
}

void LocationMarkOptionsMenu() {
    RunMenu(MenuPlan("Location Mark Options Menu", {{"USE an X", 'U', [] { MarkWith(true, false); }},
                                                    {"use CROSSHAIRS", 'C', [] { MarkWith(false, true); }},
                                                    {"use BOTH crosshairs and X", 'B', [] { MarkWith(true, true); }},
                                                    CancelRow()}));
}

void RotateGlobe() {
    SetCommandTitle("ROTATE GLOBE");
    // The dialog's introduction speaks of turning the curve here too.
    const std::optional<double> hours = AskDistance(CommandTitle());
    EndMenuRow(hours.has_value());
    if (!hours) return;
    // Kept within one turn: every use wraps it, and it can never overflow.
    // 0 hours is HoursToColumn(0) = MapColumns, a full turn.
    owners::GlobeRotation =
        static_cast<int>((static_cast<long long>(owners::GlobeRotation) + HoursToColumn(*hours)) % MapColumns);
    // The map image must always hold the map as the rotation shows it.
    PlotMap();
}

}  // namespace vespra
