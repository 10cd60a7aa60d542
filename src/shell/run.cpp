// Start-up steps 6 to 12: the defaults of every subsystem, the data tables,
// the clock, and the main menu.
#include "clock/clock.hpp"
#include "display/display.hpp"
#include "locations/locations.hpp"
#include "shell/shell.hpp"
#include "sun/sun.hpp"

namespace vespra {

void StartUpDefaults() {
    GlobeRotation = 0;
    ShowEquator = true;
    EquatorText = "OFF";
    ClockState.autoshiftOn = false;
    ClockState.autoshiftWord = "ON";
    NightInvert = true;
    InvertText = "OFF";
    CurveState.loaded = false;
    CurveState.offsetHours = 0.0;
    CurveState.shiftColumns = 0;
    ReserveMapImage();
}

void LoadDataAndRun() {
    StartUpDefaults();                // 6
    LoadMapTable();                   // 7
    LoadLatitudeTable();              // 8
    MarkWithX = true;                 // 9
    MarkWithCrosshairs = true;
    ClearLocationSlots();
    kit::SelectWindow(MapWindow);
    kit::WindowSetting(5, 5);
    // 10: the star file opens here once it exists.
    InitClock();                      // 11
    MainMenu();                       // 12
}

}  // namespace vespra
