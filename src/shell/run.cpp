// The second half of start-up: the defaults of every part, the data tables,
// the star files, the clock, and the Main Menu.
#include "clock/clock.hpp"
#include "display/display.hpp"
#include "platform/kit.hpp"
#include "shell/shell.hpp"
#include "stars/stars.hpp"
#include "world/records.hpp"

namespace vespra {

void StartUpDefaults() {
    SetRecordDefaults();  // also the mark style and the empty location slots
    ReserveMapImage();
}

void LoadDataAndRun() {
    StartUpDefaults();
    LoadMapTable();
    LoadLatitudeTable();
    kit::SelectWindow(MapWindow);  // the map window selected, with its fixed setting
    kit::WindowSetting(5, 5);
    OpenStarFiles();
    InitClock();
    MainMenu();
}

}  // namespace vespra
