// Putting the program's state back: every record and flag as start-up
// leaves them.
#include <gtest/gtest.h>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "world/records.hpp"

namespace vespra {
namespace {

TEST(ProgramState, ResetPutsEveryRecordAndFlagBack) {
    ResetProgramState();
    const ClockStateRecord clock = ClockState;
    owners::GlobeRotation = 5;
    owners::ShowEquator = owners::NightInvert = owners::MarkWithX = owners::MarkWithCrosshairs = false;
    owners::EquatorText = owners::InvertText = "ON";
    owners::ClockState.linkageOn = true;
    owners::ClockState.clockCorrection = 99;
    owners::LastShiftTime = 7;
    owners::CurveState.loaded = true;
    owners::CurveState.pointCount = 3;
    owners::LocationSlots[2] = {true, "HOME", 1, 2};
    owners::ZoomCentre = {3, 150};
    SetDoneFlag();
    SetCancelFlag();
    SetQuitFlag();
    SetDisplayRequested();
    SetCommandTitle("MUF");
    bios::TypeAhead("Q");
    WaitForKey();

    ResetProgramState();

    EXPECT_EQ(GlobeRotation, 0);
    EXPECT_TRUE(ShowEquator && NightInvert && MarkWithX && MarkWithCrosshairs);
    EXPECT_EQ(EquatorText, "OFF");
    EXPECT_EQ(InvertText, "OFF");
    EXPECT_EQ(ClockState.linkageOn, clock.linkageOn);
    EXPECT_EQ(ClockState.clockCorrection, clock.clockCorrection);
    EXPECT_EQ(LastShiftTime, 0);
    EXPECT_FALSE(CurveState.loaded);
    EXPECT_EQ(CurveState.pointCount, 0);
    EXPECT_FALSE(LocationSlots[2].inUse);
    EXPECT_EQ(LocationSlots[2].name, "");
    EXPECT_EQ(ZoomCentre.column, 106);  // the map's centre
    EXPECT_EQ(ZoomCentre.row, 78);
    EXPECT_FALSE(DoneFlag() || CancelFlag() || QuitFlag() || DisplayRequested());
    EXPECT_EQ(CommandTitle(), "");
    EXPECT_EQ(MenuKey(), 0);
}

}  // namespace
}  // namespace vespra
