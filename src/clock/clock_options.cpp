// The Clock Options Menu and SET CLOCK: setting the program's clock and
// switching AUTOSHIFT and LINKAGE.
#include <optional>
#include <string>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"

namespace vespra {

void ClockOptionsMenu() {
    RunMenu(
        MenuPlan("Clock Options Menu", {{"SET the System Clock", 'S', SetClockCommand},
                                        {"select Time ZONE", 'Z', TimeZoneOptionsMenu},
                                        WordRow("toggle AUTOSHIFT ", 'A', ClockState().autoshiftWord, ToggleAutoshift),
                                        WordRow("toggle LINKAGE ", 'L', ClockState().linkageWord, ToggleLinkage),
                                        CancelRow()}));
}

void SetClockCommand() {
    SetCommandTitle("SET CLOCK");
    if (ClockState().linkageOn) {
        // The curve operations own the correction while LINKAGE is on.
        ShowMessage("CAN`T: LINKAGE prohibits");
        SetCancelFlag();
        return;
    }
    const std::optional<double> seconds = AskTime(CommandTitle(), ClockState().zoneLabel);
    EndMenuRow(seconds.has_value());
    if (seconds) SetClockTo(*seconds);
}

}  // namespace vespra
