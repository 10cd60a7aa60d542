// The Clock Options Menu and SET CLOCK: setting the program's clock and
// switching AUTOSHIFT and LINKAGE.
#include <optional>
#include <string>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"
#include "world/records.hpp"

namespace vespra {

void ClockOptionsMenu() {
    RunMenu(MenuPlan("Clock Options Menu",
                     {{"SET the System Clock", 'S', SetClockCommand},
                      {"select Time ZONE", 'Z', TimeZoneOptionsMenu},
                      // Either way round, the next 420 seconds count from now.
                      ToggleRow("toggle AUTOSHIFT ", 'A', owners::ClockState.autoshiftOn,
                                owners::ClockState.autoshiftWord, [] { owners::LastShiftTime = ReadSystemSeconds(); }),
                      ToggleRow("toggle LINKAGE ", 'L', owners::ClockState.linkageOn, owners::ClockState.linkageWord),
                      CancelRow()}));
}

void SetClockCommand() {
    SetCommandTitle("SET CLOCK");
    if (owners::ClockState.linkageOn) {
        // The curve operations own the correction while LINKAGE is on.
        ShowMessage("CAN`T: LINKAGE prohibits");
        SetCancelFlag();
        return;
    }
    const std::optional<double> seconds = AskTime(CommandTitle());
    EndMenuRow(seconds.has_value());
    if (seconds) SetClockTo(*seconds);
}

}  // namespace vespra
