// Positioning the curve through the Position menu: TURN, PLACE, sunrise and
// sunset at a place, cancelling, and the clock under LINKAGE.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "sun/curve_fixture.hpp"
#include "sun/sun.hpp"
#include "world/map_cells.hpp"
#include "world/records.hpp"

namespace vespra {
namespace {

using curve_test::CurveTest;
using curve_test::Esc;
using curve_test::F9;

class PositionTest : public CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        dos::SetTimeOfDayForTest(10 * 3600);
        owners::CurveState.loaded = true;
        owners::CurveState.fileDate = 105;     // APR 15
        owners::CurveState.enteredDate = 110;  // APR 20
        owners::CurveState.dateLabel = "APR 20";
    }
    // Runs the command with the keys typed ahead; every key must be used.
    static void Position(const std::string& keys) {
        SetDoneFlag(false);
        SetCancelFlag(false);
        SetDisplayRequested(false);
        Type(keys);
        PositionCommand();
        EXPECT_FALSE(KeysLeft()) << "keys left over from " << keys;
    }
    // Slot 1 at a place, for the Where menu.
    static void MarkSlot1(double latitude, double longitude) {
        owners::LocationSlots[1] = {true, "HOME", latitude, longitude};
    }
};

TEST_F(PositionTest, TurnAndPlaceSetTheOffsetAndTheShift) {
    struct Case {
        const char* what;
        double startOffset;
        std::int32_t zoneSeconds;
        std::string keys;
        double offset;
        int shift;
    };
    const Case cases[] = {
        {"TURN 1:30", 0, 0, "T1\r30\r", -1.5, 199},
        {"TURN 0:00", 2, 0, "T0\r0\r", 2, 18},
        {"TURN 12:00 twice, the second", -12, 0, "T12\r0\r", -24, 212},
        {"PLACE 12:00 at GMT", 3, 0, "P12\r0\r", -24, 212},
        {"PLACE 18:00 five hours behind", 0, -5 * 3600, "P18\r0\r", -35, HoursToColumn(-11)},
        {"PLACE 06:00 at GMT", 0, 0, "P6\r0\r", -18, HoursToColumn(6)},
    };
    for (const Case& c : cases) {
        owners::CurveState.offsetHours = c.startOffset;
        owners::CurveState.shiftColumns = HoursToColumn(c.startOffset);
        owners::ClockState.zoneSeconds = c.zoneSeconds;
        Position(c.keys);
        EXPECT_FALSE(CancelFlag()) << c.what;
        EXPECT_TRUE(DisplayRequested()) << c.what;
        EXPECT_DOUBLE_EQ(CurveState.offsetHours, c.offset) << c.what;
        EXPECT_EQ(CurveState.shiftColumns, c.shift) << c.what;
        EXPECT_EQ(CommandTitle(), "POSITION");
    }
    EXPECT_TRUE(Drew("POSITION-ENTER DISTANCE"));
    EXPECT_TRUE(Drew("POSITION-ENTER TIME"));
}

TEST_F(PositionTest, TwoTurnsOfTwelveHoursBringTheCurveBack) {
    owners::CurveState.offsetHours = 0.75;
    owners::CurveState.shiftColumns = HoursToColumn(0.75);
    const int start = CurveState.shiftColumns;
    Position("T12\r0\r");
    EXPECT_EQ(wrap212(CurveState.shiftColumns), wrap212(start + 106));
    Position("T12\r0\r");
    EXPECT_DOUBLE_EQ(CurveState.offsetHours, 0.75 - 24);
    EXPECT_EQ(wrap212(CurveState.shiftColumns), wrap212(start));
}

TEST_F(PositionTest, SunriseAndSunsetFollowTheEventOnTheFileDate) {
    MarkSlot1(40.7, -74);
    owners::ClockState.zoneSeconds = -5 * 3600;
    for (SunEventKind kind : {SunEventKind::Rise, SunEventKind::Set}) {
        const bool rise = kind == SunEventKind::Rise;
        testing_support::DrawnTexts.clear();
        Position(std::string(rise ? "R" : "S") + "1" + Esc);
        EXPECT_FALSE(CancelFlag());
        EXPECT_TRUE(DisplayRequested());
        // The event of the file's date, not of the entered date.
        const SunEventTimes event = SunEvent(kind, 40.7, -74, 105, -5 * 3600);
        ASSERT_TRUE(event.found);
        EXPECT_DOUBLE_EQ(CurveState.offsetHours, (43200 - event.gmtSeconds) / 3600);
        EXPECT_EQ(CurveState.shiftColumns, HoursToColumn(CurveState.offsetHours));
        // The report between them is for the entered date and the place.
        EXPECT_TRUE(Drew(rise ? "SUNRISE Where Menu" : "SUNSET Where Menu"));
        EXPECT_TRUE(Drew("SOLUTION REPORT"));
        EXPECT_TRUE(Drew("APR 20"));
        EXPECT_TRUE(Drew("Location 1"));
    }
}

TEST_F(PositionTest, AnEventAtSixGmtGivesOffsetSix) {
    // On the equator the day is near twelve hours long: find the longitude
    // whose sunrise falls at 06:00 GMT on the file date.
    double longitude = 0;
    for (int i = 0; i < 30; ++i) {
        const SunEventTimes e = SunEvent(SunEventKind::Rise, 0, longitude, 105, 0);
        longitude += (e.gmtSeconds - 21600) / 240;  // 4 minutes of time a degree
    }
    EXPECT_TRUE(PlaceCurveForEvent(0, longitude, SunEventKind::Rise));
    EXPECT_NEAR(CurveState.offsetHours, 6, 1e-6);
    EXPECT_EQ(CurveState.shiftColumns, 53);
}

TEST_F(PositionTest, NoEventThatDayKeepsTheOffsetButStillShowsTheDisplay) {
    owners::CurveState.fileDate = 166;     // JUN 15: no sunset at 70 north
    owners::CurveState.enteredDate = 172;  // nor on the date the report shows
    owners::CurveState.offsetHours = 2.5;
    owners::CurveState.shiftColumns = HoursToColumn(2.5);
    MarkSlot1(70, 20);
    Position("S1" + Esc);
    EXPECT_TRUE(DisplayRequested());
    EXPECT_TRUE(Drew("PHENOMENON"));
    EXPECT_EQ(CurveState.offsetHours, 2.5);
    EXPECT_EQ(CurveState.shiftColumns, HoursToColumn(2.5));
}

TEST_F(PositionTest, CancelledOrRefusedPositionsChangeNothing) {
    owners::CurveState.offsetHours = 1.25;
    owners::CurveState.shiftColumns = HoursToColumn(1.25);
    owners::ClockState.linkageOn = true;
    owners::ClockState.clockCorrection = 99;
    struct Case {
        const char* what;
        std::string keys;
    };
    const Case cases[] = {
        {"CANCEL", "X"},
        {"F9 in the menu", F9},
        {"other keys, then CANCEL", "Q\r" + Esc + "X"},
        {"F9 in the distance", "T1\r" + F9},
        {"F9 in the time", "P" + F9},
        {"the Where menu cancelled", "RX"},
        {"an empty slot", "S2" + Esc},
    };
    for (const Case& c : cases) {
        Position(c.keys);
        EXPECT_TRUE(CancelFlag()) << c.what;
        EXPECT_FALSE(DisplayRequested()) << c.what;
        EXPECT_EQ(CurveState.offsetHours, 1.25) << c.what;
        EXPECT_EQ(CurveState.shiftColumns, HoursToColumn(1.25)) << c.what;
        EXPECT_EQ(ClockState.clockCorrection, 99) << c.what;
    }
}

TEST_F(PositionTest, WithoutALoadedCurveTheCommandRefuses) {
    owners::CurveState = CurveStateRecord{};
    Position(Esc);
    EXPECT_FALSE(DisplayRequested());
    EXPECT_TRUE(Drew("CAN`T: no Loaded curve"));
    EXPECT_FALSE(Drew("Position Menu"));
    EXPECT_EQ(CurveState.offsetHours, 0);
    EXPECT_EQ(CurveState.shiftColumns, 0);
}

// Under LINKAGE the clock shows the moment the curve now stands for; without
// it no positioning touches the clock.
TEST_F(PositionTest, LinkageMovesTheClockAlong) {
    MarkSlot1(51.5, 0);
    const SunEventTimes sunset = SunEvent(SunEventKind::Set, 51.5, 0, 105, 3600);
    struct Case {
        const char* what;
        std::string keys;
        double correctionWithLinkage;  // with the DOS clock at 10:00:00, zone one hour ahead
    };
    const Case cases[] = {
        {"TURN 2:15", "T2\r15\r", 500 + 2.25 * 3600},
        {"PLACE 18:00", "P18\r0\r", 18 * 3600 - 3600 - 36000},
        {"sunset", "S1" + Esc, sunset.gmtSeconds - 36000},
    };
    for (bool linkage : {false, true}) {
        for (const Case& c : cases) {
            owners::ClockState.linkageOn = linkage;
            owners::ClockState.zoneSeconds = 3600;
            owners::ClockState.systemSeconds = 0;  // an old reading: PLACE and events read the clock again
            owners::ClockState.clockCorrection = 500;
            Position(c.keys);
            EXPECT_DOUBLE_EQ(ClockState.clockCorrection, linkage ? c.correctionWithLinkage : 500)
                << c.what << (linkage ? " with LINKAGE" : " without LINKAGE");
        }
    }
}

}  // namespace
}  // namespace vespra
