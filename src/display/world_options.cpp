// World options: their menus and rotating the globe. The toggles and the
// mark choices are settings that only these menus change; the display reads
// them.
#include <optional>

#include "display/display.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"
#include "world/map_cells.hpp"

namespace vespra {

namespace {

// The world options: this file alone changes them.
WorldOptionsRecord Options;

// Choosing how a location is marked ends the menu.
void MarkWith(bool x, bool crosshairs) {
    Options.markWithX = x;
    Options.markWithCrosshairs = crosshairs;
    SetDoneFlag();
}

}  // namespace

const WorldOptionsRecord& WorldOptions() { return Options; }

void SetWorldOptions(const WorldOptionsRecord& options) {
    Options = options;
    // Kept within one turn: every use wraps it, and it can never overflow.
    Options.globeRotation = WrapWide(options.globeRotation, MapColumns) % MapColumns;
}

void ResetWorldOptions() { Options = WorldOptionsRecord{}; }

MapView CurrentMapView() { return {Options.globeRotation, LatitudeTable()}; }

void WorldOptionsMenu() {
    RunMenu(
        MenuPlan("World Options Menu", {{"ROTATE the World", 'R', RotateGlobe},
                                        {"LOCATION marking options", 'L', LocationMarkOptionsMenu},
                                        ToggleRow("toggle EQUATOR ", 'E', Options.showEquator, Options.equatorText),
                                        ToggleRow("toggle nite INVERT ", 'I', Options.nightInvert, Options.invertText),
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
    Options.globeRotation =
        static_cast<int>((static_cast<long long>(Options.globeRotation) + HoursToColumn(*hours)) % MapColumns);
    // The map image must always hold the map as the rotation shows it.
    PlotMap();
}

}  // namespace vespra
