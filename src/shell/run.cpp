// The second half of start-up: the defaults of every part, the data tables,
// the star files, the clock, and the Main Menu.
#include "clock/clock.hpp"
#include "display/display.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "shell/shell.hpp"
#include "stars/stars.hpp"

namespace vespra {

namespace {

bool LivePending = false;        // the live start waits for the set-up script to be played
std::size_t KeysAfterSetUp = 0;  // bytes of the key script that follow the set-up script's keys

}  // namespace

void StartUpDefaults() {
    ResetRecords();  // also the mark style and the empty location slots
    ReserveMapImage();
    StopFollowingToday();
    LivePending = false;
}

bool LiveDisplayDue() {
    if (!LivePending || !host::ScriptLeftAtMost(KeysAfterSetUp)) return false;
    LivePending = false;
    StartLiveDisplay();
    return true;
}

void LoadDataAndRun(const LiveStart& live) {
    StartUpDefaults();
    LoadMapTable();
    LoadLatitudeTable();
    SelectDisplayWindow(MapWindow());  // the map window selected, with its fixed setting
    kit::WindowSetting(5, 5);
    OpenStarFiles();
    InitClock();
    // The live start: the set-up script is typed at the Main Menu, and the
    // live display follows it (at once without one).
    if (live.dashboard) StartDashboard(*live.dashboard);
    LivePending = live.on;
    KeysAfterSetUp = live.keysAfterSetUp;
    if (LiveDisplayDue()) Display();
    MainMenu();
}

}  // namespace vespra
