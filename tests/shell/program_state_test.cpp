// Putting the program's state back: every part's record and the menu's
// flags as start-up leaves them.
#include <gtest/gtest.h>

#include "clock/clock.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "shell/shell.hpp"
#include "sun/sun.hpp"
#include "support/with.hpp"

namespace vespra {
namespace {

using testing_support::With;

TEST(ProgramState, ResetPutsEveryRecordAndFlagBack) {
    ResetProgramState();
    const ClockStateRecord clock = ClockState();
    SetWorldOptions({5, false, "ON", false, "ON", false, false});
    SetClockState(With(ClockState(), [](ClockStateRecord& c) {
        c.linkageOn = true;
        c.clockCorrection = 99;
        c.lastShiftTime = 7;
    }));
    SetCurveState(With(CurveState(), [](CurveStateRecord& c) {
        c.loaded = true;
        c.pointCount = 3;
    }));
    StoreSlot(2, 1, 2, "HOME");
    MoveMagnifier('7');  // the magnifier one cell up and left, in the 320 layout
    ASSERT_EQ(ZoomCentre().column, 105);
    SetDoneFlag();
    SetCancelFlag();
    SetQuitFlag();
    SetDisplayRequested();
    SetCommandTitle("MUF");
    bios::TypeAhead("Q");
    WaitForKey();

    ResetProgramState();

    const WorldOptionsRecord& options = WorldOptions();
    EXPECT_EQ(options.globeRotation, 0);
    EXPECT_TRUE(options.showEquator && options.nightInvert && options.markWithX && options.markWithCrosshairs);
    EXPECT_EQ(options.equatorText, "OFF");
    EXPECT_EQ(options.invertText, "OFF");
    EXPECT_EQ(ClockState().linkageOn, clock.linkageOn);
    EXPECT_EQ(ClockState().clockCorrection, clock.clockCorrection);
    EXPECT_EQ(ClockState().lastShiftTime, 0);
    EXPECT_FALSE(CurveState().loaded);
    EXPECT_EQ(CurveState().pointCount, 0);
    EXPECT_FALSE(LocationSlots()[2].inUse);
    EXPECT_EQ(LocationSlots()[2].name, "");
    EXPECT_EQ(ZoomCentre().column, 106);  // the map's centre
    EXPECT_EQ(ZoomCentre().row, 78);
    EXPECT_FALSE(DoneFlag() || CancelFlag() || QuitFlag() || DisplayRequested());
    EXPECT_EQ(CommandTitle(), "");
    EXPECT_EQ(MenuKey(), 0);
}

}  // namespace
}  // namespace vespra
