// Positioning the curve through the Position menu: TURN, PLACE, sunrise and
// sunset at a place, cancelling, and the clock under LINKAGE.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "clock/clock.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "sun/curve_fixture.hpp"
#include "sun/sun.hpp"
#include "support/with.hpp"
#include "world/map_cells.hpp"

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
        SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
            r.loaded = true;
            r.fileDate = 105;     // APR 15
            r.enteredDate = 110;  // APR 20
            r.dateLabel = "APR 20";
        }));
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
    static void MarkSlot1(double latitude, double longitude) { StoreSlot(1, latitude, longitude, "HOME"); }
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
        SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
            r.offsetHours = c.startOffset;
            r.shiftColumns = HoursToColumn(c.startOffset);
        }));
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.zoneSeconds = c.zoneSeconds; }));
        Position(c.keys);
        EXPECT_FALSE(CancelFlag()) << c.what;
        EXPECT_TRUE(DisplayRequested()) << c.what;
        EXPECT_DOUBLE_EQ(CurveState().offsetHours, c.offset) << c.what;
        EXPECT_EQ(CurveState().shiftColumns, c.shift) << c.what;
        EXPECT_EQ(CommandTitle(), "POSITION");
    }
    EXPECT_TRUE(Drew("POSITION-ENTER DISTANCE"));
    EXPECT_TRUE(Drew("POSITION-ENTER TIME"));
}

TEST_F(PositionTest, TwoTurnsOfTwelveHoursBringTheCurveBack) {
    SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
        r.offsetHours = 0.75;
        r.shiftColumns = HoursToColumn(0.75);
    }));
    const int start = CurveState().shiftColumns;
    Position("T12\r0\r");
    EXPECT_EQ(wrap212(CurveState().shiftColumns), wrap212(start + 106));
    Position("T12\r0\r");
    EXPECT_DOUBLE_EQ(CurveState().offsetHours, 0.75 - 24);
    EXPECT_EQ(wrap212(CurveState().shiftColumns), wrap212(start));
}

TEST_F(PositionTest, SunriseAndSunsetFollowTheEventOnTheFileDate) {
    MarkSlot1(40.7, -74);
    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.zoneSeconds = -5 * 3600; }));
    for (SunEventKind kind : {SunEventKind::Rise, SunEventKind::Set}) {
        const bool rise = kind == SunEventKind::Rise;
        testing_support::DrawnTexts.clear();
        Position(std::string(rise ? "R" : "S") + "1" + Esc);
        EXPECT_FALSE(CancelFlag());
        EXPECT_TRUE(DisplayRequested());
        // The event of the file's date, not of the entered date.
        const SunEventTimes event = SunEvent(kind, 40.7, -74, 105, -5 * 3600);
        ASSERT_TRUE(event.found);
        EXPECT_DOUBLE_EQ(CurveState().offsetHours, (43200 - event.gmtSeconds) / 3600);
        EXPECT_EQ(CurveState().shiftColumns, HoursToColumn(CurveState().offsetHours));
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
    EXPECT_NEAR(CurveState().offsetHours, 6, 1e-6);
    EXPECT_EQ(CurveState().shiftColumns, 53);
}

TEST_F(PositionTest, NoEventThatDayKeepsTheOffsetButStillShowsTheDisplay) {
    SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
        r.fileDate = 166;     // JUN 15: no sunset at 70 north
        r.enteredDate = 172;  // nor on the date the report shows
        r.offsetHours = 2.5;
        r.shiftColumns = HoursToColumn(2.5);
    }));
    MarkSlot1(70, 20);
    Position("S1" + Esc);
    EXPECT_TRUE(DisplayRequested());
    EXPECT_TRUE(Drew("PHENOMENON"));
    EXPECT_EQ(CurveState().offsetHours, 2.5);
    EXPECT_EQ(CurveState().shiftColumns, HoursToColumn(2.5));
}

TEST_F(PositionTest, CancelledOrRefusedPositionsChangeNothing) {
    SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
        r.offsetHours = 1.25;
        r.shiftColumns = HoursToColumn(1.25);
    }));
    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
        r.linkageOn = true;
        r.clockCorrection = 99;
    }));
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
        EXPECT_EQ(CurveState().offsetHours, 1.25) << c.what;
        EXPECT_EQ(CurveState().shiftColumns, HoursToColumn(1.25)) << c.what;
        EXPECT_EQ(ClockState().clockCorrection, 99) << c.what;
    }
}

TEST_F(PositionTest, WithoutALoadedCurveTheCommandRefuses) {
    SetCurveState({});
    Position(Esc);
    EXPECT_FALSE(DisplayRequested());
    EXPECT_TRUE(Drew("CAN`T: no Loaded curve"));
    EXPECT_FALSE(Drew("Position Menu"));
    EXPECT_EQ(CurveState().offsetHours, 0);
    EXPECT_EQ(CurveState().shiftColumns, 0);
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
            SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
                r.linkageOn = linkage;
                r.zoneSeconds = 3600;
                r.systemSeconds = 0;  // an old reading: PLACE and events read the clock again
                r.clockCorrection = 500;
            }));
            Position(c.keys);
            EXPECT_DOUBLE_EQ(ClockState().clockCorrection, linkage ? c.correctionWithLinkage : 500)
                << c.what << (linkage ? " with LINKAGE" : " without LINKAGE");
        }
    }
}

}  // namespace
}  // namespace vespra
