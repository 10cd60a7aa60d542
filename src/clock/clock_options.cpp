// The Clock Options Menu and SET CLOCK: setting the program's clock and
// switching AUTOSHIFT and LINKAGE.
#include <string>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "screen/screen.hpp"
#include "world/records.hpp"

namespace vespra {

void ClockOptionsMenu() {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        // Filled on every pass, so the toggle words are always current.
        MenuTable.title = "Clock Options Menu";
        SetMenuItem(1, "SET the System Clock", 'S');
        SetMenuItem(2, "select Time ZONE", 'Z');
        SetMenuItem(3, "toggle AUTOSHIFT " + ClockState.autoshiftWord, 'A');
        SetMenuItem(4, "toggle LINKAGE " + ClockState.linkageWord, 'L');
        SetMenuItem(5, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) {
            SetClockCommand();
        } else if (ItemChosen(2)) {
            TimeZoneOptionsMenu();
        } else if (ItemChosen(3)) {
            ToggleWithWord(ClockState.autoshiftOn, ClockState.autoshiftWord);
            // Either way round, the next 420 seconds count from now.
            LastShiftTime = ReadSystemSeconds();
        } else if (ItemChosen(4)) {
            ToggleWithWord(ClockState.linkageOn, ClockState.linkageWord);
        } else if (ItemChosen(5)) {
            CancelFlag = true;
        }
    } while (!DoneFlag && !CancelFlag);
}

void SetClockCommand() {
    CommandTitle = "SET CLOCK";
    if (ClockState.linkageOn) {
        // The curve operations own the correction while LINKAGE is on.
        ShowMessage("CAN`T: LINKAGE prohibits");
        CancelFlag = true;
        return;
    }
    double seconds = 0;
    AskTime(CommandTitle, seconds);
    if (CancelFlag) return;
    SetClockTo(seconds);
    DoneFlag = true;
}

}  // namespace vespra
