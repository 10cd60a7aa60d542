// The second half of start-up: the defaults of every part, the data tables,
// the star files, the clock, and the Main Menu.
#include <cctype>
#include <optional>
#include <string>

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

namespace {

// The settings' home in slot 1: its place, or what the star prompt finds
// for it; a home that finds nothing leaves the slot as it is.
void MarkHome(const LiveStart& live) {
    if (live.home.empty()) return;
    if (live.homePlace) {
        StoreSlot(1, live.homePlace->latitude, live.homePlace->longitude, live.home);
        return;
    }
    // As the star prompt's field takes it: in capitals.
    std::string typed = live.home;
    for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const std::optional<Place> place = ResolveStarText(typed).place)
        StoreSlot(1, place->latitude, place->longitude, place->name);
}

}  // namespace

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
    if (live.dashboard) {
        MarkHome(live);
        StartDashboard(*live.dashboard);
    }
    LivePending = live.on;
    KeysAfterSetUp = live.keysAfterSetUp;
    if (LiveDisplayDue()) Display();
    MainMenu();
}

}  // namespace vespra
