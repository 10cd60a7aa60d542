#include "clock/clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/screen_setup.hpp"
#include "support/with.hpp"
#include "world/map_cells.hpp"

namespace vespra {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

constexpr long Hms(int h, int m, int s) { return h * 3600L + m * 60L + s; }

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::RecordText;

// Each of these numbers stands once in the colour table that StartScreen sets, while 12 and 15
// stand there twice, so a pixel counted in one of them points to a single table entry.
constexpr kit::Colour ValueColour = 14, LabelColour = 11, BackColour = 1;

class ClockTest : public testing::Test {
protected:
    void SetUp() override { StartScreen(0x0220); }

    void TearDown() override {
        kit::SetTextHook(nullptr);
        ResetClockState();
        SetDoneFlag(false);
    }

    static void StartScreen(std::uint16_t deviceCode) {
        kit::SetTextHook(nullptr);
        testing_support::StartTestScreen(deviceCode);
        testing_support::SetColourTable({13, 12, 9, 15, ValueColour, LabelColour, BackColour, 2, 12, 3, 7, 15, 4});
        CreateDisplayWindows();
        kit::SelectWindow(*ScreenWindow());
        ResetClockState();
        SetDoneFlag(false);
        DrawnTexts.clear();
        kit::SetTextHook(RecordText);
    }

    // The time text of one DrawClockTime.
    static std::string ShownTime() {
        DrawnTexts.clear();
        // Drawing also takes a new DOS reading and leaves the result in clockSeconds, which
        // ShownTimeIsBroughtIntoTheDay reads after this call.
        DrawClockTime();
        // Unless exactly one text was drawn, the count is returned in place of a time, so a failed
        // comparison tells how many there were.
        return DrawnTexts.size() == 1 ? DrawnTexts[0].text : "<" + std::to_string(DrawnTexts.size()) + " texts>";
    }

    static constexpr auto CountColour = &testing_support::CountColour;
};

// Where the panel's texts stand on each layout, in screen pixels.
struct PanelLayout {
    std::uint16_t device;
    int originX;
    // zoneX is where the zone label ends, not where it begins: with zoneX 632, the three 8-pixel
    // letters of GMT fill 608 to 631.
    int left, timeY, flagY, zoneX, dateY;
    int fontHeight;
};
constexpr PanelLayout Layouts[] = {
    {0x0220, 492, 502, 3, 19, 632, 35, 14},
    {0x0200, 246, 251, 2, 11, 316, 20, 8},
};

TEST_F(ClockTest, StartUpPanelShowsDosTimeAsGmtWithNoFlags) {
    for (const PanelLayout& l : Layouts) {
        SCOPED_TRACE("device " + std::to_string(l.device));
        StartScreen(l.device);
        dos::SetTimeOfDayForTest(Hms(14, 30, 0));
        InitClock();
        DrawClockPanel(std::nullopt);
        const std::vector<Drawn> expected{{l.left, l.timeY, "14:30:00"}, {l.zoneX, l.flagY, "GMT"}};
        EXPECT_EQ(DrawnTexts, expected);

        // The panel was cleared to its background; the time is in the value
        // colour; the label is in the label colour and ends left of its pen.
        EXPECT_EQ(kit::PixelAt(l.originX + 1, 1), BackColour);
        const int timeBottom = l.timeY + l.fontHeight - 1;
        EXPECT_GT(CountColour(l.left, l.timeY, l.left + 63, timeBottom, ValueColour), 0);
        const int zoneBottom = l.flagY + l.fontHeight - 1;
        EXPECT_GT(CountColour(l.zoneX - 24, l.flagY, l.zoneX - 1, zoneBottom, LabelColour), 0);
        EXPECT_EQ(CountColour(l.zoneX, l.flagY, l.zoneX + 8, zoneBottom, LabelColour), 0);
        EXPECT_EQ(CountColour(l.left, l.flagY, l.left + 15, zoneBottom, LabelColour), 0);

        // A loaded curve adds its date below, in the value colour.
        DrawnTexts.clear();
        DrawClockPanel("MAR15");
        ASSERT_EQ(DrawnTexts.size(), 3u);
        EXPECT_EQ(DrawnTexts[2], (Drawn{l.left, l.dateY, "MAR15"}));
        EXPECT_GT(CountColour(l.left, l.dateY, l.left + 39, l.dateY + l.fontHeight - 1, ValueColour), 0);
    }
}

TEST_F(ClockTest, FlagLettersShareOnePlace) {
    struct Case {
        bool autoshift, linkage;
        std::vector<Drawn> flags;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {{502, 19, "A"}}},
        {false, true, {{502, 19, "L"}}},
        {true, true, {{502, 19, "A"}, {510, 19, "L"}}},
    };
    dos::SetTimeOfDayForTest(Hms(1, 2, 3));
    InitClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("autoshift ") + (c.autoshift ? "on" : "off") + ", linkage " +
                     (c.linkage ? "on" : "off"));
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
            r.autoshiftOn = c.autoshift;
            r.linkageOn = c.linkage;
        }));
        DrawnTexts.clear();
        DrawClockPanel(std::nullopt);
        std::vector<Drawn> expected{{502, 3, "01:02:03"}};
        expected.insert(expected.end(), c.flags.begin(), c.flags.end());
        expected.push_back({632, 19, "GMT"});
        EXPECT_EQ(DrawnTexts, expected);
    }
}

TEST_F(ClockTest, ZoneShiftsShownTimeOnNextUpdate) {
    struct Case {
        long dos;
        std::string label;
        int hoursBehind;
        std::string time, shownLabel;
    };
    const Case cases[] = {
        {Hms(5, 0, 0), "HST", 10, "19:00:00", "HST"},   {Hms(5, 0, 0), "U+23", -23, "04:00:00", "U+23"},
        {Hms(5, 0, 0), "U+ 5", -5, "10:00:00", "U+ 5"}, {Hms(12, 0, 0), "PDT", 7, "05:00:00", "PDT"},
        {Hms(12, 0, 0), "GMT", 0, "12:00:00", "GMT"},   {Hms(12, 0, 0), "ZONES", 0, "12:00:00", "ZONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dos::SetTimeOfDayForTest(c.dos);
        InitClock();
        SetDoneFlag(false);
        SetZone(c.label, c.hoursBehind);
        EXPECT_TRUE(DoneFlag());
        EXPECT_EQ(ClockState().zoneLabel, c.shownLabel);
        EXPECT_EQ(ClockState().zoneSeconds, -c.hoursBehind * 3600);
        EXPECT_EQ(ClockState().clockSeconds, static_cast<double>(c.dos));  // not until the next update
        DrawnTexts.clear();
        DrawClockPanel(std::nullopt);
        ASSERT_EQ(DrawnTexts.size(), 2u);
        EXPECT_EQ(DrawnTexts[0].text, c.time);
        EXPECT_EQ(DrawnTexts[1].text, c.shownLabel);
    }
}

TEST_F(ClockTest, SetClockInZoneCorrectsGmtAndRunsOn) {
    dos::SetTimeOfDayForTest(Hms(12, 0, 0));
    InitClock();
    SetZone("EST", 5);
    SetClockTo(Hms(10, 0, 0));
    EXPECT_EQ(ClockState().clockCorrection, 3 * 3600.0);
    EXPECT_EQ(ClockState().clockSeconds, Hms(10, 0, 0));
    SetZone("GMT", 0);
    EXPECT_EQ(ShownTime(), "15:00:00");
    dos::SetTimeOfDayForTest(Hms(12, 1, 5));
    EXPECT_EQ(ShownTime(), "15:01:05");
}

TEST_F(ClockTest, ShownTimeIsBroughtIntoTheDay) {
    struct Case {
        double correction;
        double seconds;
        std::string time;
    };
    const Case cases[] = {
        {86400, 86400, "24:00:00"},  // exactly a day stays
        {2 * 86400, 86400, "24:00:00"},
        {86401, 1, "00:00:01"},
        {0, 0, "00:00:00"},
        {-1, 86399, "23:59:59"},
        {-86400, 0, "00:00:00"},
        {-86401, 86399, "23:59:59"},
        {-0.25, 86399.75, "23:59:59"},
        {10 * 86400 + 3661.75, 3661.75, "01:01:01"},
    };
    dos::SetTimeOfDayForTest(0);
    InitClock();
    for (const Case& c : cases) {
        SCOPED_TRACE("correction " + std::to_string(c.correction));
        SetClockState(
            testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.clockCorrection = c.correction; }));
        EXPECT_EQ(ShownTime(), c.time);
        EXPECT_EQ(ClockState().clockSeconds, c.seconds);
    }
}

TEST_F(ClockTest, GarbageCorrectionStillDrawsATime) {
    const double corrections[] = {NaN, Inf, -Inf, 1e300, -1e300, 1e18, -3e17, 2147483648.0 * 3600};
    dos::SetTimeOfDayForTest(Hms(8, 0, 0));
    InitClock();
    for (double c : corrections) {
        SCOPED_TRACE("correction " + std::to_string(c));
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.clockCorrection = c; }));
        const std::string t = ShownTime();
        ASSERT_EQ(t.size(), 8u) << t;
        EXPECT_EQ(t[2], ':');
        EXPECT_EQ(t[5], ':');
        EXPECT_LE(t.substr(0, 2), "24");
        EXPECT_LE(t.substr(3, 2), "59");
        EXPECT_LE(t.substr(6, 2), "59");
    }
    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.clockCorrection = NaN; }));
    EXPECT_EQ(ShownTime(), "00:00:00");
}

TEST_F(ClockTest, LinkageSetsGmtFromLastOrFreshReading) {
    // The DOS clock moves on 5 seconds after the last reading; loading a curve
    // uses the old reading, so the clock then runs those 5 seconds ahead.
    struct Case {
        bool reread;
        double correction;
        std::string after;
    };
    const Case cases[] = {
        {false, 7200, "07:00:05"},
        {true, 7195, "07:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reread ? "re-read" : "last reading");
        dos::SetTimeOfDayForTest(Hms(10, 0, 0));
        InitClock();
        SetZone("EST", 5);
        dos::SetTimeOfDayForTest(Hms(10, 0, 5));
        if (c.reread) {
            LinkClock(43200);
        } else {
            // As the curve loader links it: the shown time at once.
            LinkClockToLastReading(43200);
            EXPECT_EQ(ClockState().clockSeconds, Hms(7, 0, 0));
        }
        EXPECT_EQ(ClockState().clockCorrection, c.correction);
        EXPECT_EQ(ShownTime(), c.after);
        TurnClock(-1.5);
        EXPECT_EQ(ClockState().clockCorrection, c.correction - 5400);
    }
}

TEST_F(ClockTest, AutoshiftIsDueOnlyAfterMoreThan420Seconds) {
    struct Case {
        double last;
        long now;
        bool turns;
    };
    const Case cases[] = {
        {1000, 1420, false},          {1000, 1421, true},
        {Hms(23, 53, 20), 20, false},  // across midnight: 420 seconds
        {Hms(23, 53, 20), 21, true},  {Hms(23, 59, 59), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("last " + std::to_string(c.last) + ", now " + std::to_string(c.now));
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
            r.autoshiftOn = true;
            r.lastShiftTime = c.last;
        }));
        dos::SetTimeOfDayForTest(c.now);
        // The clock only says that a turn is due; the curve is the display loop's to turn.
        EXPECT_EQ(AutoshiftDue(), c.turns);
        if (c.turns) {
            EXPECT_EQ(ClockState().lastShiftTime, c.now);
            EXPECT_FALSE(AutoshiftDue());  // the next 420 seconds start now
        } else {
            EXPECT_EQ(ClockState().lastShiftTime, c.last);
        }
    }

    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
        r.autoshiftOn = false;
        r.lastShiftTime = 0;
    }));
    dos::SetTimeOfDayForTest(Hms(12, 0, 0));
    EXPECT_FALSE(AutoshiftDue());
    EXPECT_EQ(ClockState().lastShiftTime, 0);
}

}  // namespace
}  // namespace vespra
