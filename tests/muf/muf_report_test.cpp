// "Calculate MUF" and the MUF report: the dialogs it asks through, the
// refusal of equal points, and the report's texts, places and order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "muf/muf.hpp"
#include "muf_inputs.hpp"
#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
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
using testing_support::TimesDrawn;
using testing_support::WasDrawn;

// Drives MufReport and MufCommand with keys queued in advance, then checks the texts recorded in
// DrawnTexts and, for the colours, the pixels. The keys have to be queued before the call, because
// the report ends on a prompt for Esc. Place helpers turn an hour into scaled screen coordinates,
// so a value is found by where it was drawn. The command tests share the report's fixture and type
// the answers to the dialogs first.
const std::string& F9 = testing_support::F9Key;
const std::string& Esc = testing_support::EscKey;

using testing_support::LondonToNewYork;
using testing_support::MufExample;

// The report of a worked example, the ends named as given.
void ShowReport(const MufExample& e, const std::string& transmitter, const std::string& receiver) {
    MufReport(muf_inputs::Ends(e, transmitter, receiver), muf_inputs::DateOf(e), muf_inputs::SolarOf(e));
}

using testing_support::At;
using testing_support::TextAfter;

// Where the hour and the MUF of an hour end on the right.
std::pair<int, int> HourPlace(int hour) { return {ScaleX(30 + 105 * (hour / 8)), ScaleY(120 + 9 * (hour % 8))}; }
// Eight hours go to a column, 105 base units apart. Hour 13 is in column 13 / 8 = 1 and row 13 % 8
// = 5, so its MUF ends at base x 195, y 165, and the hour itself at x 135.
std::pair<int, int> MufPlace(int hour) { return {ScaleX(90 + 105 * (hour / 8)), ScaleY(120 + 9 * (hour % 8))}; }

// The hours in the order they were drawn in their places.
std::vector<std::string> HoursInDrawingOrder() {
    std::vector<std::string> hours;
    // The outer loop runs over the recorded texts, so the result keeps the drawing order;
    // MufColumn nests its loops the other way round and gives hour order however the table was
    // drawn.
    for (const Drawn& d : DrawnTexts)
        for (int hour = 0; hour < 24; ++hour)
            if (std::pair{d.x, d.y} == HourPlace(hour)) hours.push_back(d.text);
    return hours;
}

// The MUF texts of hours 00 to 23, read from their places.
std::vector<std::string> MufColumn() {
    std::vector<std::string> shown;
    // An hour without a text leaves no gap, it shortens the list, and one drawn twice lengthens
    // it, so comparing with a list of 24 catches both.
    for (int hour = 0; hour < 24; ++hour)
        for (const Drawn& d : DrawnTexts)
            if (std::pair{d.x, d.y} == MufPlace(hour)) shown.push_back(d.text);
    return shown;
}

bool ReportDrawn() { return WasDrawn({ScreenRect().right / 2, 35, "MUF REPORT"}); }

// Lookups by place cannot tell one report from another, so a test that shows several clears
// DrawnTexts or starts the screen again before each.
class MufReportTest : public testing::Test {
protected:
    void SetUp() override { testing_support::StartRecordedScreen(0x0220); }
    void TearDown() override { testing_support::EndRecordedScreen(); }
};

TEST_F(MufReportTest, LayoutAndDrawingOrderOnBothLayouts) {
    std::vector<std::string> order;
    // The report fills its table row by row across the three columns: 00, 08, 16, 01, 09, 17 and
    // so on to 23.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c) order.push_back(TwoDigitText(8 * c + r));
    for (const std::uint16_t device : {std::uint16_t{0x0220}, std::uint16_t{0x0200}}) {
        SCOPED_TRACE(device);
        testing_support::StartRecordedScreen(device);
        bios::TypeAhead(Esc);
        ShowReport(LondonToNewYork, "UNIQUE", "Location 2");
        EXPECT_TRUE(ReportDrawn());
        EXPECT_TRUE(WasDrawn(At(10, 50, "ON:")));
        EXPECT_EQ(TextAfter(10, 50), LondonToNewYork.date);
        EXPECT_TRUE(WasDrawn(At(110, 50, "SUNSPOT #:")));
        EXPECT_EQ(TextAfter(110, 50), "100");
        EXPECT_TRUE(WasDrawn(At(235, 50, "MUF in MHZ")));
        EXPECT_TRUE(WasDrawn(At(10, 60, "TRANSMITER:  ")));
        EXPECT_EQ(TextAfter(10, 60), "UNIQUE");
        EXPECT_TRUE(WasDrawn(At(100, 70, "( 52N,   0W )")));
        EXPECT_TRUE(WasDrawn(At(10, 80, "  RECEIVER:  ")));
        EXPECT_EQ(TextAfter(10, 80), "Location 2");
        EXPECT_TRUE(WasDrawn(At(100, 90, "( 41N,  74W )")));
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(WasDrawn(At(40 + 105 * c, 110, "GMT")));
            EXPECT_TRUE(WasDrawn(At(90 + 105 * c, 110, "MUF")));
        }
        EXPECT_EQ(HoursInDrawingOrder(), order);
        EXPECT_EQ(MufColumn(), LondonToNewYork.MufColumn());
        // The report has returned by now, so this also shows that nothing more is drawn once the
        // prompt is up.
        EXPECT_EQ(DrawnTexts.back().text, "press <ESC> to continue");
    }
}

TEST_F(MufReportTest, EachHoursMufFollowsItsHour) {
    // A value is drawn as soon as it is computed: right after its own hour.
    bios::TypeAhead(Esc);
    ShowReport(LondonToNewYork, "A", "B");
    // The bound is written as i + 1 because size() is unsigned: size() - 1 would wrap round on an
    // empty list. The last text has no follower to compare.
    for (std::size_t i = 0; i + 1 < DrawnTexts.size(); ++i)
        for (int hour = 0; hour < 24; ++hour)
            if (std::pair{DrawnTexts[i].x, DrawnTexts[i].y} == HourPlace(hour)) {
                EXPECT_EQ(std::pair(DrawnTexts[i + 1].x, DrawnTexts[i + 1].y), MufPlace(hour)) << hour;
                EXPECT_EQ(DrawnTexts[i + 1].text, LondonToNewYork.mufs[static_cast<std::size_t>(hour)]);
            }
}

TEST_F(MufReportTest, LabelsAndValuesInTheirColours) {
    bios::TypeAhead(Esc);
    ShowReport(LondonToNewYork, "UNIQUE", "UNIQUE");
    // Base boxes: the left-aligned labels stand right of their x, the
    // right-aligned texts left of it.
    const auto count = [](int left, int top, int right, int colour) {
        return testing_support::CountColour(ScaleX(left), ScaleY(top), ScaleX(right), ScaleY(top + 8), colour);
    };
    const int title = ColourTable()[WindowTitle], text = ColourTable()[WindowText];
    struct Box {
        const char* what;
        int left, top, right, colour, other;
    };
    const Box boxes[] = {
        {"ON:", 10, 50, 20, title, text},          {"SUNSPOT #:", 110, 50, 130, title, text},
        {"MUF in MHZ", 235, 50, 255, title, text}, {"GMT heading", 20, 110, 40, text, title},
        {"hour 00", 16, 120, 30, text, title},     {"MUF of 00", 70, 120, 90, text, title},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        EXPECT_GT(count(b.left, b.top, b.right, b.colour), 0);
        EXPECT_EQ(count(b.left, b.top, b.right, b.other), 0);
    }
}

TEST_F(MufReportTest, SunspotNumberIsRoundedToAWholeNumber) {
    // 35.5 goes up to 36 and 35.49 down to 35, so the number is rounded; cutting off the fraction
    // would show 35 for both.
    const std::pair<double, const char*> cases[] = {{0, "0"}, {35.5, "36"}, {35.49, "35"}, {250, "250"}};
    for (const auto& [sunspot, shown] : cases) {
        SCOPED_TRACE(shown);
        DrawnTexts.clear();
        bios::TypeAhead(Esc);
        MufReport(muf_inputs::Ends(48.9, 2.3, 41.9, 12.5, "A", "B"), {3, 15}, {sunspot});
        EXPECT_EQ(TextAfter(110, 50), shown);
    }
}

TEST_F(MufReportTest, PathsWithoutABearingShowPlaceholdersAndFinish) {
    struct Case {
        const char* what;
        double latT, lonT, latR, lonR;
    };
    const Case cases[] = {
        {"antipodes on the equator", 0, 0, 0, 180},
        {"antipodes of New York", 40, -74, -40, 106},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnTexts.clear();
        bios::TypeAhead(Esc);
        MufReport(muf_inputs::Ends(c.latT, c.lonT, c.latR, c.lonR, "A", "B"), {6, 15}, {100});
        // All 24 hours need the placeholder in their own place, so a path without a value still
        // fills the whole table.
        EXPECT_EQ(MufColumn(), std::vector<std::string>(24, std::string(MufPlaceholder)));
        EXPECT_EQ(DrawnTexts.back().text, "press <ESC> to continue");
        // Every recorded text is searched, headings and positions included, not just the MUF
        // column.
        for (const Drawn& d : DrawnTexts) {
            EXPECT_EQ(d.text.find("NAN"), std::string::npos) << d;
            EXPECT_EQ(d.text.find("INF"), std::string::npos) << d;
        }
    }
}

// ---- the command

class MufCommandTest : public MufReportTest {};

TEST_F(MufCommandTest, AsksDateSunspotTransmitterAndReceiver) {
    bios::TypeAhead(testing_support::Keys(MufAnswers(LondonToNewYork), "\r") + Esc);
    MufCommand(0);
    EXPECT_FALSE(CancelFlag());
    EXPECT_EQ(CommandTitle(), "MUF");
    const int centre = ScreenRect().right / 2;
    EXPECT_TRUE(WasDrawn({centre, 45, "MUF-ENTER DATE"}));
    EXPECT_TRUE(WasDrawn({centre, 45, "MUF-ENTER SUNSPOT #"}));
    EXPECT_TRUE(WasDrawn({centre, 35, "MUF TRANSMITTER Where Menu"}));
    EXPECT_TRUE(WasDrawn({centre, 35, "MUF RECEIVER Where Menu"}));
    EXPECT_TRUE(ReportDrawn());
    EXPECT_EQ(TextAfter(10, 60), "UNIQUE");
    EXPECT_TRUE(WasDrawn(At(100, 70, "( 52N,   0W )")));
    EXPECT_TRUE(WasDrawn(At(100, 90, "( 41N,  74W )")));
    EXPECT_EQ(MufColumn(), LondonToNewYork.MufColumn());
}

TEST_F(MufCommandTest, OnlyExactlyEqualPointsAreRefused) {
    struct Case {
        const char* what;
        std::string points;  // the keys of both Where menus
        bool refused;
    };
    const Case cases[] = {
        {"the same point typed twice", "U10N\r20E\rU10N\r20E\r", true},
        {"the same slot twice", "11", true},
        {"a slot and its position typed in", "1U40.7N\r74W\r", true},
        {"latitude differs only", "U10N\r20E\rU11N\r20E\r", false},
        {"longitude differs only", "U10N\r20E\rU10N\r21E\r", false},
        {"a hair apart", "U10N\r20E\rU10.0001N\r20E\r", false},
        {"slot 1 and slot 2", "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnTexts.clear();
        SetCancelFlag(false);  // as the Main Menu leaves it
        StoreSlot(1, 40.7, -74, "NEW YORK");
        StoreSlot(2, 51.5, -0.1, "LONDON");
        bios::TypeAhead("6\r15\r100\r" + c.points + Esc);
        MufCommand(0);
        EXPECT_EQ(TimesDrawn("CAN`T: Transmitter=Receiver"), c.refused ? 1 : 0);
        EXPECT_EQ(ReportDrawn(), !c.refused);
        if (!c.refused) {
            EXPECT_EQ(MufColumn().size(), 24u);
            EXPECT_EQ(TimesDrawn(std::string(MufPlaceholder)), 0);
        }
    }
}

TEST_F(MufCommandTest, CancelsEndQuietlyWithoutAReport) {
    testing_support::ExpectEachCancels(
        {
            {"F9 at the month", F9},
            {"F9 at the day", "6\r" + F9},
            {"F9 at the sunspot activity", "6\r15\r" + F9},
            {"X in the transmitter's Where menu", "6\r15\r100\rX"},
            {"F9 at the transmitter's latitude", "6\r15\r100\rU" + F9},
            {"X in the receiver's Where menu", "6\r15\r100\rU10N\r20E\rX"},
            {"an empty slot for the receiver", "6\r15\r100\rU10N\r20E\r3" + Esc},
        },
        [] { MufCommand(0); },
        [] {
            EXPECT_FALSE(ReportDrawn());
            EXPECT_EQ(TimesDrawn("CAN`T: Transmitter=Receiver"), 0);
        });
    EXPECT_EQ(TimesDrawn("CAN`T: no Location 3"), 1);
}

// The shell offers the loaded curve's entered date, or 0 without a curve.
TEST_F(MufCommandTest, DateOffersTheDateItIsGiven) {
    struct Case {
        const char* name;
        bool loaded;
        double enteredDate;
        std::string monthKeys;  // typed at the month before Enter
        const char* monthPrompt;
        const char* date;  // shown in the report; nullptr: no default, refused
    };
    std::vector<Case> cases{{"no curve", false, 0, "", "Month:", nullptr}};
    for (const testing_support::OfferedDate& d : testing_support::OfferedDates)
        cases.push_back(
            {d.name, true, d.curveDate, d.monthTyped ? std::to_string(d.monthTyped) : "", d.monthPrompt, d.shown});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ResetTestedState();
        DrawnTexts.clear();
        SetCancelFlag(false);
        // Enter takes the offered month (or one typed) and day; without them the month is refused.
        bios::TypeAhead(c.date ? c.monthKeys + "\r\r50\rU48.9N\r2.3E\rU41.9N\r12.5E\r" + Esc : "\r" + Esc + F9);
        MufCommand(c.loaded ? c.enteredDate : 0);
        EXPECT_GE(TimesDrawn(c.monthPrompt), 1);
        EXPECT_EQ(ReportDrawn(), c.date != nullptr);
        if (c.date) {
            EXPECT_EQ(TextAfter(10, 50), c.date);
        }
    }
}

}  // namespace
}  // namespace vespra
