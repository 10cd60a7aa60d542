// SOLVE for sunrise/set: the date and place it asks for, and the solution
// report's texts and places.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "clock/clock.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"
#include "support/with.hpp"
#include "support/worked_examples.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::RecordText;
using testing_support::TimesDrawn;
using testing_support::WasDrawn;

const std::string& F9 = testing_support::F9Key;
const std::string& Esc = testing_support::EscKey;

void StartScreen(std::uint16_t deviceCode) { testing_support::StartRecordedScreen(deviceCode); }

void SetZone(const std::string& label, int hours) {
    SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) {
        r.zoneLabel = label;
        r.zoneSeconds = hours * 3600;
    }));
}

using testing_support::At;
using testing_support::TextAfter;

// The two columns as they read: rise GMT, rise local, set GMT, set local.
std::vector<std::string> Columns() {
    std::vector<std::string> shown;
    for (auto [x, y] : {std::pair{60, 120}, {60, 130}, {180, 120}, {180, 130}})
        for (const Drawn& d : DrawnTexts)
            if (d.x == ScaleX(x) && d.y == ScaleY(y)) shown.push_back(d.text);
    return shown;
}

class SolveTest : public testing::Test {
protected:
    void SetUp() override { StartScreen(0x0220); }
    void TearDown() override { testing_support::EndRecordedScreen(); }
};

// The sunrise table, read off the report: every row to the minute.
TEST_F(SolveTest, ReportShowsTheSunriseTable) {
    for (const testing_support::SolveExample& e : testing_support::SolveExamples) {
        SCOPED_TRACE(e.name);
        DrawnTexts.clear();
        SetZone(e.zoneHours ? "EST" : "GMT", e.zoneHours);
        bios::TypeAhead(Esc);
        SolutionReport({e.latitude, e.longitude, "UNIQUE"}, DayOfYear(e.month, e.day));
        const auto or_ = [](const char* text, const char* none) { return std::string(text ? text : none); };
        EXPECT_EQ(Columns(), (std::vector<std::string>{or_(e.riseGmt, "NO"), or_(e.riseZone, "PHENOMENON"),
                                                       or_(e.setGmt, "NO"), or_(e.setZone, "PHENOMENON")}));
    }
}

// New York as slot 1 through the whole command, on both layouts.
TEST_F(SolveTest, NewYorkAsSlotOneOnJanuaryFirst) {
    for (const std::uint16_t device : {std::uint16_t{0x0220}, std::uint16_t{0x0200}}) {
        SCOPED_TRACE(device);
        StartScreen(device);
        SetZone("EST", -5);
        StoreSlot(1, 40.7, -74, "NEW YORK");
        bios::TypeAhead("1\r1\r1" + Esc);
        SolveCommand();
        EXPECT_FALSE(CancelFlag());
        EXPECT_EQ(CommandTitle(), "SOLUTION");
        EXPECT_TRUE(WasDrawn({ScreenRect().right / 2, 35, "SOLUTION Where Menu"}));
        EXPECT_TRUE(WasDrawn({ScreenRect().right / 2, 35, "SOLUTION REPORT"}));
        EXPECT_TRUE(WasDrawn(At(10, 50, "ON:  ")));
        EXPECT_EQ(TextAfter(10, 50), "JAN 01");
        EXPECT_TRUE(WasDrawn(At(10, 70, "AT:  ")));
        EXPECT_EQ(TextAfter(10, 70), "Location 1");
        EXPECT_TRUE(WasDrawn(At(100, 80, "( 41N,  74W )")));
        EXPECT_TRUE(WasDrawn(At(60, 100, "Rise:")));
        EXPECT_TRUE(WasDrawn(At(180, 100, "Set:")));
        EXPECT_EQ(Columns(), (std::vector<std::string>{"12:20", "07:20", "21:39", "16:39"}));
        EXPECT_TRUE(WasDrawn(At(280, 120, "GMT")));
        EXPECT_TRUE(WasDrawn(At(280, 130, "EST")));
        EXPECT_EQ(DrawnTexts.back().text, "press <ESC> to continue");
    }
    // The report changed nothing.
    EXPECT_EQ(LocationSlots()[1].name, "NEW YORK");
    EXPECT_FALSE(CurveState().loaded);
}

TEST_F(SolveTest, ColoursOfTheLabelsAndTheValues) {
    bios::TypeAhead(Esc);
    SolutionReport({40.7, -74, "UNIQUE"}, 1);
    // The report is on the screen until it is redrawn: look at the pixels of
    // the label and of a value in the pen colours of their roles.
    const auto count = [](int x, int y, int colour) {
        return testing_support::CountColour(ScaleX(x), ScaleY(y), ScaleX(x + 12), ScaleY(y + 8), colour);
    };
    EXPECT_GT(count(10, 50, ColourTable()[WindowTitle]), 0);
    EXPECT_EQ(count(10, 50, ColourTable()[WindowText]), 0);
    EXPECT_GT(count(60, 120, ColourTable()[WindowText]), 0);
    EXPECT_EQ(count(60, 120, ColourTable()[WindowTitle]), 0);
}

TEST_F(SolveTest, DateOffersTheLoadedCurvesDate) {
    struct Case {
        const char* name;
        bool loaded;
        double enteredDate;
        std::string monthKeys;  // typed at the month before Enter
        const char* monthPrompt;
        const char* date;
    };
    std::vector<Case> cases{{"no curve", false, 0, "", "Month:", nullptr}};
    for (const testing_support::OfferedDate& d : testing_support::OfferedDates)
        cases.push_back(
            {d.name, true, d.curveDate, d.monthTyped ? std::to_string(d.monthTyped) : "", d.monthPrompt, d.shown});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ResetTestedState();
        DrawnTexts.clear();
        SetCancelFlag(false);  // as the Main Menu leaves it
        SetCurveState(testing_support::With(CurveState(), [&](CurveStateRecord& r) {
            r.loaded = c.loaded;
            r.enteredDate = c.enteredDate;
        }));
        // Enter takes the offered month (or one typed) and day; without them the month is refused.
        bios::TypeAhead(c.date ? c.monthKeys + "\r\rU10N\r10E\r" + Esc : "\r" + Esc + F9);
        SolveCommand();
        EXPECT_TRUE(WasDrawn({ScreenRect().right / 2, 45, "SOLUTION-ENTER DATE"}));
        EXPECT_GE(TimesDrawn(c.monthPrompt), 1);
        if (c.date) {
            EXPECT_FALSE(CancelFlag());
            EXPECT_EQ(TextAfter(10, 50), c.date);
            EXPECT_EQ(TextAfter(10, 70), "UNIQUE");
        } else {
            EXPECT_FALSE(WasDrawn({ScreenRect().right / 2, 35, "SOLUTION REPORT"}));
        }
    }
}

TEST_F(SolveTest, CancelsAndAnEmptySlotEndWithoutAReport) {
    testing_support::ExpectEachCancels(
        {
            {"F9 at the month", F9},
            {"F9 at the day", "1\r" + F9},
            {"X in the Where menu", "1\r1\rX"},
            {"F9 at the star", "1\r1\rS" + F9},
            {"an empty slot", "1\r1\r2" + Esc},
        },
        SolveCommand, [] {
            EXPECT_FALSE(WasDrawn({ScreenRect().right / 2, 35, "SOLUTION REPORT"}));
        });
    EXPECT_EQ(TimesDrawn("CAN`T: no Location 2"), 1);
}

}  // namespace
}  // namespace vespra
