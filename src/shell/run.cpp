// Start-up steps 6 to 12: the defaults of every part, the data tables, the
// clock, and the main menu.
#include "clock/clock.hpp"
#include "display/display.hpp"
#include "platform/kit.hpp"
#include "shell/shell.hpp"
#include "stars/stars.hpp"
#include "world/records.hpp"

namespace vespra {

void StartUpDefaults() {
    SetRecordDefaults();  // also the mark style and the empty slots of step 9
    ReserveMapImage();
}

void LoadDataAndRun() {
    StartUpDefaults();                // 6
    LoadMapTable();                   // 7
    LoadLatitudeTable();              // 8
    kit::SelectWindow(MapWindow);     // 9
    kit::WindowSetting(5, 5);
    OpenStarFiles();                  // 10
    InitClock();                      // 11
    MainMenu();                       // 12
}

}  // namespace vespra
