// The Clock Options Menu, the time-zone menus and SET CLOCK, run in process
// with the keys typed ahead.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clock/clock.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"
#include "support/with.hpp"

namespace vespra {
namespace {

using testing_support::DrawnTexts;
using testing_support::RecordText;
using testing_support::TimesDrawn;

// Drives the clock menus from the outside: keys are queued, the menu function runs until it
// returns, and the tests then look at the shared clock record, the done and cancel flags and the
// recorded texts. The DOS time is set by hand, so the shown times are exact. Run clears the
// recorded texts first, so counts of drawings cover one run. F9 is given with its length because
// it begins with a zero byte, at which a plain string literal would end.
const std::string F9("\0\x43", 2);
const std::string Esc("\x1b");

// Seconds since midnight: Hms(9, 30, 0) is 34200. Tests also subtract two of these to get a clock
// correction, which may be negative.
constexpr long Hms(int h, int m, int s) { return h * 3600L + m * 60L + s; }

class ClockOptionsTest : public testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetKeyboard();
        testing_support::SetUpTestScreen(0x0220);
        testing_support::ResetTestedState();
        dos::SetTimeOfDayForTest(Hms(5, 0, 0));
        InitClock();
        DrawnTexts.clear();
        kit::SetTextHook(RecordText);
    }
    void TearDown() override {
        kit::SetTextHook(nullptr);
        bios::ClearKeyboard();
        testing_support::ResetTestedState();
    }

    // Runs a menu with the keys typed ahead; a menu still waiting when they
    // run out is a failure.
    static void Run(void (*menu)(), const std::string& keys) {
        DrawnTexts.clear();
        bios::TypeAhead(keys);
        try {
            menu();
        } catch (const host::ProgramEnd&) {
            ADD_FAILURE() << "still waiting for a key after the keys typed";
        }
    }

    // The title and the ten rows of the first drawing of the titled menu.
    static std::vector<std::string> MenuDrawn(const std::string& title) {
        // Relies on a menu drawing its title and then its ten rows with no other text between. The
        // bound i + 10 < size() means that a title too near the end is not matched, and the result
        // is then empty.
        for (std::size_t i = 0; i + 10 < DrawnTexts.size(); ++i) {
            if (DrawnTexts[i].text != title) continue;
            std::vector<std::string> rows;
            for (std::size_t k = i; k <= i + 10; ++k) rows.push_back(DrawnTexts[k].text);
            return rows;
        }
        return {};
    }

    static std::string ShownTime() {
        UpdateClock();
        const long s = static_cast<long>(ClockState().clockSeconds);
        auto two = [](long n) { return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; };
        return two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    }
};

const std::string Blank = "    ";  // a cleared row: blank hot key, two blanks, blank text

TEST_F(ClockOptionsTest, MenusShowTheirTitlesAndItems) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> rows;
    };
    // The keys walk down through the menus: in "ZSX", Z opens the zone options, S the standard
    // zones, and X cancels there. The standard and daylight menus have the same title, so each
    // case opens just one of them. The toggles read "ON" because both are off at the start.
    const Case cases[] = {
        {"clock options",
         "X",
         {"Clock Options Menu", "S  SET the System Clock", "Z  select Time ZONE", "A  toggle AUTOSHIFT ON",
          "L  toggle LINKAGE ON", "X  CANCEL", Blank, Blank, Blank, Blank, Blank}},
        {"time-zone options",
         "ZX",
         {"TimeZone Options Menu", "G  show GMT", "S  select a STANDARD Zone", "D  select a DAYLIGHT Zone",
          "R  select a RELATIVE Zone", "X  CANCEL", Blank, Blank, Blank, Blank, Blank}},
        {"standard zones",
         "ZSX",
         {"TimeZone Menu", "A  AST", "E  EST", "C  CST", "M  MST", "P  PST", "H  HST", "X  CANCEL", Blank, Blank,
          Blank}},
        {"daylight zones",
         "ZDX",
         {"TimeZone Menu", "A  ADT", "E  EDT", "C  CDT", "M  MDT", "P  PDT", "H  HDT", "X  CANCEL", Blank, Blank,
          Blank}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(ClockOptionsMenu, c.keys);
        EXPECT_EQ(MenuDrawn(c.rows[0]), c.rows);
    }
}

// Each toggle flips its flag and word and closes the menus; AUTOSHIFT also
// restarts its 420 seconds, LINKAGE leaves the correction alone.
TEST_F(ClockOptionsTest, TogglesFlipFlagAndWordAndCloseTheMenu) {
    struct Step {
        long dos;
        char key;
        bool autoshift, linkage;
        std::string autoshiftWord, linkageWord;
        double lastShift;
        std::string itemsDrawnBefore;  // the row of the key's item as drawn before it was pressed
    };
    const Step steps[] = {
        {Hms(10, 0, 0), 'A', true, false, "OFF", "ON", Hms(10, 0, 0), "A  toggle AUTOSHIFT ON"},
        {Hms(10, 5, 0), 'L', true, true, "OFF", "OFF", Hms(10, 0, 0), "L  toggle LINKAGE ON"},
        {Hms(10, 9, 0), 'A', false, true, "ON", "OFF", Hms(10, 9, 0), "A  toggle AUTOSHIFT OFF"},
        {Hms(10, 9, 30), 'L', false, false, "ON", "ON", Hms(10, 9, 0), "L  toggle LINKAGE OFF"},
    };
    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
        r.clockCorrection = -1234.5;
        r.lastShiftTime = 7;
    }));
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("key ") + s.key + " at " + std::to_string(s.dos));
        dos::SetTimeOfDayForTest(s.dos);
        Run(ClockOptionsMenu, std::string(1, s.key));
        EXPECT_EQ(TimesDrawn(s.itemsDrawnBefore), 1);
        EXPECT_TRUE(DoneFlag());
        EXPECT_FALSE(CancelFlag());
        EXPECT_EQ(ClockState().autoshiftOn, s.autoshift);
        EXPECT_EQ(ClockState().linkageOn, s.linkage);
        EXPECT_EQ(ClockState().autoshiftWord, s.autoshiftWord);
        EXPECT_EQ(ClockState().linkageWord, s.linkageWord);
        EXPECT_EQ(ClockState().lastShiftTime, s.lastShift);
        EXPECT_EQ(ClockState().clockCorrection, -1234.5);
    }
}

// Zones chosen through the menus, with the DOS clock at 05:00:00.
TEST_F(ClockOptionsTest, ZoneMenusSetTheShownZone) {
    struct Case {
        const char* name;
        std::string keys;
        std::string label;
        std::int32_t zoneSeconds;
        std::string time;
    };
    const Case cases[] = {
        {"Hawaii standard", "ZSH", "HST", -10 * 3600, "19:00:00"},
        {"Pacific daylight", "ZDP", "PDT", -7 * 3600, "22:00:00"},
        {"Atlantic standard", "ZSA", "AST", -4 * 3600, "01:00:00"},
        {"Atlantic daylight", "ZDA", "ADT", -3 * 3600, "02:00:00"},
        {"Central standard", "zsc", "CST", -6 * 3600, "23:00:00"},
        {"Mountain daylight", "ZDM", "MDT", -6 * 3600, "23:00:00"},
        {"Hawaii daylight", "ZDH", "HDT", -9 * 3600, "20:00:00"},
        {"relative 3", "ZR3\r", "U+ 3", 3 * 3600, "08:00:00"},
        {"relative 23", "ZR23\r", "U+23", 23 * 3600, "04:00:00"},
        {"relative 0", "ZR0\r", "U+ 0", 0, "05:00:00"},
        {"relative 24 refused, then 5", "ZR24\r" + Esc + "5\r", "U+ 5", 5 * 3600, "10:00:00"},
        {"back to GMT", "ZG", "GMT", 0, "05:00:00"},
        {"other keys and Esc redraw each menu", "Q" + Esc + "ZQ" + Esc + "SQ" + Esc + "E", "EST", -5 * 3600,
         "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetZone("U+ 9", -9);
        Run(ClockOptionsMenu, c.keys);
        EXPECT_TRUE(DoneFlag());
        EXPECT_FALSE(CancelFlag());
        EXPECT_EQ(ClockState().zoneLabel, c.label);
        EXPECT_EQ(ClockState().zoneSeconds, c.zoneSeconds);
        EXPECT_EQ(ShownTime(), c.time);
    }
    // Three keys that are no item's in each menu: each menu drawn three times.
    EXPECT_EQ(TimesDrawn("Clock Options Menu"), 3);
    EXPECT_EQ(TimesDrawn("TimeZone Options Menu"), 3);
    EXPECT_EQ(TimesDrawn("TimeZone Menu"), 3);
}

TEST_F(ClockOptionsTest, CancelAnywhereLeavesTheZone) {
    struct Case {
        const char* name;
        std::string keys;
    };
    const Case cases[] = {
        {"X in the clock options", "X"},        {"F9 in the clock options", F9},
        {"X in the zone options", "ZX"},        {"F9 in the zone options", "Z" + F9},
        {"X in the standard zones", "ZSX"},     {"F9 in the daylight zones", "ZD" + F9},
        {"F9 in the relative zone", "ZR" + F9}, {"F9 after typing hours", "ZR12" + F9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetZone("EST", 5);
        SetDoneFlag(false);
        Run(ClockOptionsMenu, c.keys);
        EXPECT_TRUE(CancelFlag());
        EXPECT_FALSE(DoneFlag());
        EXPECT_EQ(ClockState().zoneLabel, "EST");
        EXPECT_EQ(ClockState().zoneSeconds, -5 * 3600);
    }
}

TEST_F(ClockOptionsTest, SetClockMakesTheShownZoneReadTheTime) {
    struct Case {
        const char* name;
        std::string zone;
        int hoursBehind;
        std::string keys;
        bool done;
        double correction;
        std::string time;
    };
    const Case cases[] = {
        {"9:30 at GMT", "GMT", 0, "S9\r30\r", true, Hms(9, 30, 0) - Hms(12, 0, 0), "09:30:00"},
        {"10:00 in EST is three hours ahead of GMT", "EST", 5, "S10\r0\r", true, 3 * 3600, "10:00:00"},
        {"midnight", "U+ 3", -3, "S0\r0\r", true, -Hms(15, 0, 0), "00:00:00"},
        {"cancelled at the minutes", "GMT", 0, "S9\r" + F9, false, 0, "12:00:00"},
        {"cancelled at the hours", "GMT", 0, "S" + F9, false, 0, "12:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dos::SetTimeOfDayForTest(Hms(12, 0, 0));
        InitClock();
        SetZone(c.zone, c.hoursBehind);
        Run(ClockOptionsMenu, c.keys);
        EXPECT_EQ(DoneFlag(), c.done);
        EXPECT_EQ(CancelFlag(), !c.done);
        EXPECT_EQ(ClockState().clockCorrection, c.correction);
        EXPECT_EQ(ShownTime(), c.time);
        EXPECT_EQ(TimesDrawn("SET CLOCK-ENTER TIME"), 1);
        EXPECT_EQ(TimesDrawn("  <current time zone is: " + ClockState().zoneLabel.substr(0, 4) + " >"), 1);
    }
    // The DOS clock runs on and the program's clock with it; DOS is never set.
    dos::SetTimeOfDayForTest(Hms(12, 0, 0));
    InitClock();
    Run(ClockOptionsMenu, "S9\r30\r");
    dos::SetTimeOfDayForTest(Hms(12, 1, 5));
    EXPECT_EQ(ShownTime(), "09:31:05");
    EXPECT_EQ(dos::TimeOfDay(), Hms(12, 1, 5));
}

TEST_F(ClockOptionsTest, SetClockIsRefusedUnderLinkage) {
    dos::SetTimeOfDayForTest(Hms(12, 0, 0));
    InitClock();
    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
        r.linkageOn = true;
        r.linkageWord = "OFF";
        r.clockCorrection = 600;
    }));
    // The message stays until Esc: the 9 before it asks nothing.
    Run(ClockOptionsMenu, "S9" + Esc);
    EXPECT_EQ(TimesDrawn("CAN`T: LINKAGE prohibits"), 1);
    EXPECT_EQ(TimesDrawn("SET CLOCK-ENTER TIME"), 0);
    EXPECT_TRUE(CancelFlag());
    EXPECT_FALSE(DoneFlag());
    EXPECT_TRUE(ClockState().linkageOn);
    EXPECT_EQ(ClockState().clockCorrection, 600);
    EXPECT_EQ(ShownTime(), "12:10:00");
}

}  // namespace
}  // namespace vespra
